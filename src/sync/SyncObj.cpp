/*
 * Runs the sign-in connection check on one thread per request and hands its outcome back to the
 * owning thread. Each thread shares a Check record with the object. The thread stores the status
 * and emits checkEnded, then waits until deliverEndedChecks marks it Delivered or the destructor
 * marks it Abandoned, and only then sets Finished. reapFinishedChecks joins and drops finished
 * threads before a new one starts. FOutstanding allows one check at a time, from the call until
 * report runs.
 */
#include "SyncObj.h"

#include "HttpClient.h"
#include "ServerEndpoints.h"
#include "ServerKeys.h"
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
    TconnectionStatus Status;
    bool Ended = false;     // the request is done and Status holds its outcome
    bool Taken = false;     // the UI thread is reporting it
    bool Delivered = false; // the report has been made
    bool Abandoned = false; // the object is being destroyed
    bool Finished = false;  // the thread has nothing left to do
    std::atomic<bool> Cancel{false};
};

namespace {

// With no answer, the status is 401 and "No Response". An answered 404 gives response 404, the
// server's status text, and csNot_Responding. Only an answered 200 gives csOK.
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
    status.ConnectedStatus = answer.Answered && answer.StatusCode == 200 ? csOK : csNot_Responding;
    status.ServerKey = answer.ServerKey;
    return status;
}

} // namespace

TSyncObj::TSyncObj(QObject *parent) : QObject(parent)
{
    // A queued signal without arguments: the outcome travels under the check's mutex.
    connect(this, &TSyncObj::checkEnded, this, &TSyncObj::deliverEndedChecks, Qt::QueuedConnection);
}

TSyncObj::~TSyncObj()
{
    // Abandoned and Cancel are set under the lock, then waiters are woken. A thread waiting for
    // delivery stops waiting, and a request in progress ends soon, so the joins below return.
    for (auto &entry : FChecks) {
        const std::shared_ptr<Check> &check = entry.second;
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
    // The report is queued rather than called, so the handler runs later, as it does for a real
    // check, while FOutstanding stays true until then.
    if (HostName == QStringView(ServerEndpoints::UnconfiguredAddress)) {
        TconnectionStatus status;
        status.ConnectedStatus = csNot_Configured;
        status.ErrorMessage = u"Not Configured"_s;
        status.Account.HostName = HostName;
        QMetaObject::invokeMethod(
            this, [this, status] { report(status); }, Qt::QueuedConnection);
        return true;
    }

    // Threads whose work is done are joined here, so the list does not grow with each check.
    reapFinishedChecks();
    auto check = std::make_shared<Check>();
    // The pins are read on the calling thread and copied into the thread.
    std::thread thread([this, check, HostName, pins = ServerKeys::Read()] {
        THttpClient client = MakeConnectionCheckClient();
        client.setCancelFlag(&check->Cancel);
        // Keys met for the first time stay in this client's own trust, which ends with the thread.
        client.Trust().setPins(pins);
        const TconnectionStatus status =
            StatusFor(HostName, client.Get(ServerEndpoints::ConnectionCheckUrl(HostName)));
        std::unique_lock lock(check->Mutex);
        check->Status = status;
        check->Ended = true;
        if (!check->Abandoned) {
            // Emitted while the lock is held: the object cannot be destroyed before the post.
            Q_EMIT checkEnded(QPrivateSignal());
            // Finished stays false until the report is made. Otherwise reapFinishedChecks, run by
            // a handler that starts the next check, could erase an entry whose outcome has not yet
            // been taken.
            check->Changed.wait(lock, [&] { return check->Delivered || check->Abandoned; });
        }
        check->Finished = true;
    });
    FChecks.emplace_back(std::move(thread), std::move(check));
    return true;
}

void TSyncObj::deliverEndedChecks()
{
    // Collected first: a handler may start the next check, which changes the list.
    std::vector<std::pair<std::shared_ptr<Check>, TconnectionStatus>> ended;
    for (const auto &entry : FChecks) {
        const std::lock_guard lock(entry.second->Mutex);
        // Taken keeps a check from being reported twice when several posts of checkEnded arrive.
        if (entry.second->Ended && !entry.second->Taken) {
            entry.second->Taken = true;
            ended.emplace_back(entry.second, entry.second->Status);
        }
    }
    for (const auto &[check, status] : ended) {
        report(status);
        {
            const std::lock_guard lock(check->Mutex);
            check->Delivered = true;
        }
        check->Changed.notify_all();
    }
}

void TSyncObj::report(const TconnectionStatus &status)
{
    fConnectionStatus = status;
    // Cleared before the handler runs, so the handler can start the next check.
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
            // The join returns quickly, because Finished is the thread's last step.
            it->first.join();
            it = FChecks.erase(it);
        } else {
            ++it;
        }
    }
}
