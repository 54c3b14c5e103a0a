#include "SyncObj.h"

#include "HttpClient.h"
#include "ServerEndpoints.h"
#include "SyncClients.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

// Shared by the object and one check thread.
struct TSyncObj::Check
{
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Delivered = false;
    bool Abandoned = false;
    bool Finished = false;
    std::atomic<bool> Cancel{false};
};

namespace {

TconnectionStatus StatusFor(const QString &HostName, const THttpResponse &answer)
{
    TconnectionStatus status;
    status.Account.HostName = HostName;
    if (answer.Answered) {
        status.response = answer.StatusCode;
        status.ErrorMessage = answer.StatusText;
    } else {
        status.response = 401;
        status.ErrorMessage = u"No Response"_s;
    }
    status.ConnectedStatus = status.response == 200 && answer.Answered ? csOK : csNot_Responding;
    return status;
}

} // namespace

TSyncObj::TSyncObj(QObject *parent) : QObject(parent) {}

TSyncObj::~TSyncObj()
{
    for (auto &[thread, check] : FChecks) {
        {
            const std::lock_guard lock(check->Mutex);
            check->Abandoned = true;
            check->Cancel = true;
        }
        check->Changed.notify_all();
    }
    for (auto &entry : FChecks)
        entry.first.join();
}

bool TSyncObj::CheckCorvenalConnection(const QString &HostName)
{
    if (FOutstanding)
        return false;
    FOutstanding = true;
    if (HostName == QStringView(ServerEndpoints::UnconfiguredAddress)) {
        TconnectionStatus status;
        status.ConnectedStatus = csNot_Configured;
        status.ErrorMessage = u"Not Configured"_s;
        status.Account.HostName = HostName;
        QMetaObject::invokeMethod(
            this, [this, status] { report(status); }, Qt::QueuedConnection);
        return true;
    }

    reapFinishedChecks();
    auto check = std::make_shared<Check>();
    std::thread thread([this, check, HostName] {
        THttpClient client = MakeConnectionCheckClient();
        client.setCancelFlag(&check->Cancel);
        const TconnectionStatus status =
            StatusFor(HostName, client.Get(ServerEndpoints::ConnectionCheckUrl(HostName)));
        std::unique_lock lock(check->Mutex);
        if (!check->Abandoned) {
            // Posted while the lock is held: the object cannot be destroyed before the post.
            QMetaObject::invokeMethod(
                this, [this, check, status] { deliver(check, status); }, Qt::QueuedConnection);
            check->Changed.wait(lock, [&] { return check->Delivered || check->Abandoned; });
        }
        check->Finished = true;
    });
    FChecks.emplace_back(std::move(thread), std::move(check));
    return true;
}

void TSyncObj::deliver(const std::shared_ptr<Check> &check, const TconnectionStatus &status)
{
    report(status);
    {
        const std::lock_guard lock(check->Mutex);
        check->Delivered = true;
    }
    check->Changed.notify_all();
}

void TSyncObj::report(const TconnectionStatus &status)
{
    fConnectionStatus = status;
    FOutstanding = false;
    if (fOnConnectionCheckCompleteHandler)
        fOnConnectionCheckCompleteHandler(this, fConnectionStatus);
}

void TSyncObj::reapFinishedChecks()
{
    for (auto it = FChecks.begin(); it != FChecks.end();) {
        bool finished = false;
        {
            const std::lock_guard lock(it->second->Mutex);
            finished = it->second->Finished;
        }
        if (finished) {
            it->first.join();
            it = FChecks.erase(it);
        } else {
            ++it;
        }
    }
}
