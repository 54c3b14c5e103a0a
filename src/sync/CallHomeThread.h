// TCallHomeThread: reports the device state to the server's "/nubostate.htm" once at start and
// then every 15 minutes, for the whole run. The report is one-way: its answer is not read and its
// failures are silent.
//
// The loop runs on a thread of its own. The values of the report are read from the program's
// audit object on the thread that owns this object (the UI thread), at the moment a report is
// due; the loop waits for them or for the stop request, so shutdown never waits on the UI, nor on
// the server: a stop request abandons a report under way.
#pragma once

#include "DateTimeFloat.h"
#include "StatusQuery.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

class TAuditObj;

// The clock and the pause between looks at it; tests replace both so nothing waits long.
struct TCallHomeTiming
{
    std::function<QDateTime()> Clock; // the program's clock when empty
    std::chrono::milliseconds Pause{1000};
};

class TCallHomeThread : public QObject
{
    Q_OBJECT

public:
    // 15 minutes as a fraction of a day.
    static constexpr double Interval = 15.0 / 1440.0;

    // Stores the audit object (not owned; it must outlive this object) and starts at once.
    explicit TCallHomeThread(TAuditObj *AuditObj, QObject *parent = nullptr);
    TCallHomeThread(TAuditObj *AuditObj, TCallHomeTiming Timing, QObject *parent = nullptr);
    // Asks the loop to stop and waits until it has ended. A report under way is abandoned: a
    // server that does not answer must not hold up the program's shutdown.
    ~TCallHomeThread() override;

    // Asks the loop to stop, abandoning a report under way, and returns at once.
    void Stop();
    // Waits up to msecs for the loop to end; true when it has.
    bool WaitForEnd(int msecs);

    TDateTime LastUpdate() const { return fLastUpdate.load(); }
    // Reports ended (sent or not), and looks at the clock taken so far.
    int Reports() const { return FReports.load(); }
    int ClockLooks() const { return FClockLooks.load(); }

Q_SIGNALS:
    // From the loop's thread: the values of a report are wanted.
    void valuesRequested(QPrivateSignal);

private:
    struct TValues
    {
        TAccountRec Account;
        TStatusValues Status;
        QHash<QString, QByteArray> Pins;
    };

    void run();
    void CallHome();
    std::optional<TValues> requestValues();
    void captureValues();

    std::atomic<TDateTime> fLastUpdate{0};
    TAuditObj *const fAuditObj;
    const TCallHomeTiming FTiming;

    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FStopRequested = false;
    // Read by the transfer of a report while it runs.
    std::atomic<bool> FCancel{false};
    bool FEnded = false;
    std::optional<TValues> FValues;
    std::atomic<int> FReports{0};
    std::atomic<int> FClockLooks{0};
    std::thread FThread;
};
