/*
 * Runs a background loop that reports the device state whenever the clock is more than Interval
 * days past the last report. The loop thread does not read the audit object itself. requestValues
 * emits a queued signal and blocks on FChanged until captureValues, run by the owning thread's
 * event loop, stores a snapshot in FValues under FMutex. Stop sets FStopRequested and FCancel and
 * wakes every waiter, which ends both the loop's pause and a pending value request; the destructor
 * then joins the thread.
 */
#include "CallHomeThread.h"

#include "AuditObj.h"
#include "ServerEndpoints.h"
#include "ServerKeys.h"
#include "SyncClients.h"

using namespace Qt::StringLiterals;

namespace {
// An empty Clock falls back to CurrentDateTime, so the loop never calls an empty std::function.
TCallHomeTiming WithProgramClock(TCallHomeTiming timing)
{
    if (!timing.Clock)
        timing.Clock = &CurrentDateTime;
    return timing;
}
} // namespace

TCallHomeThread::TCallHomeThread(TAuditObj *AuditObj, QObject *parent)
    : TCallHomeThread(AuditObj, TCallHomeTiming(), parent)
{}

TCallHomeThread::TCallHomeThread(TAuditObj *AuditObj, TCallHomeTiming Timing, QObject *parent)
    : QObject(parent), fAuditObj(AuditObj), FTiming(WithProgramClock(std::move(Timing)))
{
    // A queued signal without arguments: the values travel under the mutex, not in the event.
    connect(this, &TCallHomeThread::valuesRequested, this, &TCallHomeThread::captureValues,
            Qt::QueuedConnection);
    // The thread starts last, after the connection and FTiming are in place, because run uses both
    // at once.
    FThread = std::thread([this] { run(); });
}

TCallHomeThread::~TCallHomeThread()
{
    Stop();
    // After Stop, the loop leaves its pause or requestValues leaves its wait, run returns and join
    // completes.
    FThread.join();
}

void TCallHomeThread::Stop()
{
    {
        const std::lock_guard lock(FMutex);
        FStopRequested = true;
    }
    FCancel = true;
    FChanged.notify_all();
}

bool TCallHomeThread::WaitForEnd(int msecs)
{
    std::unique_lock lock(FMutex);
    return FChanged.wait_for(lock, std::chrono::milliseconds(msecs), [this] { return FEnded; });
}

void TCallHomeThread::run()
{
    std::unique_lock lock(FMutex);
    while (!FStopRequested) {
        lock.unlock();
        ++FClockLooks;
        // fLastUpdate starts at 0, so with a current clock the first look reports; with the
        // default 1 s Pause about 900 looks pass between reports.
        if (DateTimeToFloat(FTiming.Clock()) > fLastUpdate + Interval) {
            CallHome();
            // The clock is read again after CallHome, so the time a slow report takes does not
            // shorten the next interval.
            fLastUpdate = DateTimeToFloat(FTiming.Clock());
            ++FReports;
        }
        lock.lock();
        // Notifications from captureValues also wake this wait, but the predicate sends it back to
        // sleep unless a stop was requested.
        FChanged.wait_for(lock, FTiming.Pause, [this] { return FStopRequested; });
    }
    FEnded = true;
    lock.unlock();
    FChanged.notify_all();
}

std::optional<TCallHomeThread::TValues> TCallHomeThread::requestValues()
{
    std::unique_lock lock(FMutex);
    FValues.reset();
    if (FStopRequested)
        return std::nullopt;
    // Emitted while the lock is held: the destructor cannot have begun before the post.
    Q_EMIT valuesRequested(QPrivateSignal());
    // Ends with nullopt when Stop comes first, so shutdown does not wait for the UI thread.
    FChanged.wait(lock, [this] { return FValues.has_value() || FStopRequested; });
    return std::exchange(FValues, std::nullopt);
}

void TCallHomeThread::captureValues()
{
    TValues values;
    values.Account = fAuditObj->Account();
    // Status values and pins are captured only for a configured host with the sync method that
    // sends; otherwise only Account comes back.
    const bool sends =
        values.Account.HostName != QStringView(ServerEndpoints::UnconfiguredAddress) &&
        values.Account.SyncMethod == smVeltrane;
    if (sends) {
        values.Status = CaptureStatusValues(*fAuditObj);
        values.Pins = ServerKeys::Read();
    }
    {
        const std::lock_guard lock(FMutex);
        FValues = std::move(values);
    }
    FChanged.notify_all();
}

void TCallHomeThread::CallHome()
{
    if (!fAuditObj)
        return;
    const std::optional<TValues> values = requestValues();
    if (!values || values->Account.HostName == QStringView(ServerEndpoints::UnconfiguredAddress))
        return;
    THttpClient client = MakeCallHomeClient();
    client.setCancelFlag(&FCancel);
    // A server whose key is not the pinned one gets nothing.
    client.Trust().setPins(values->Pins);
    // For any other sync method the client is built but nothing is posted.
    if (values->Account.SyncMethod == smVeltrane) {
        client.setUserAgent(ServerEndpoints::LibraryUserAgent());
        client.setHeader("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
        const QString url = ServerEndpoints::CallHomeUrl(
            values->Account.HostName, EncodeURL(BuildStatusQuery(values->Status)));
        client.Post(url, QByteArray());
    }
}
