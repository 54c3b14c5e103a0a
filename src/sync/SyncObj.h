// TSyncObj: the connection check of the sign-in page. The request runs on a short-lived thread
// of its own; the report is delivered on the thread that owns this object (the UI thread) while
// the check thread waits for it.
#pragma once

#include "SyncTypes.h"

#include <QObject>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TSyncObj;

using TOnConnectionCheckCompleteHandler =
    std::function<void(TSyncObj *Sender, const TconnectionStatus &connectionStatus)>;

class TSyncObj : public QObject
{
    Q_OBJECT

public:
    explicit TSyncObj(QObject *parent = nullptr);
    // Cuts a check in progress short and waits for its thread; its report is not delivered.
    ~TSyncObj() override;

    // Starts one check of HostName + "/auth.login.html" and returns at once. The handler is called
    // later on this object's thread: csOK for status 200, csNot_Responding for any other status
    // (its text and code) or for no answer ("No Response", 401), a server key refused because
    // another is pinned among them. The unconfigured address "http://127.0.0.1" is reported as
    // csNot_Configured without a request. False, and nothing started, while a check is
    // outstanding (until its handler has run). Keys met for the first time are not pinned: only
    // a sync does that.
    bool CheckCorvenalConnection(const QString &HostName);
    bool ConnectionCheckRunning() const { return FOutstanding; }

    TconnectionStatus ConnectionStatus() const { return fConnectionStatus; }
    TOnConnectionCheckCompleteHandler OnConnectionCheckCompleteHandler() const
    {
        return fOnConnectionCheckCompleteHandler;
    }
    void setOnConnectionCheckCompleteHandler(TOnConnectionCheckCompleteHandler value)
    {
        fOnConnectionCheckCompleteHandler = std::move(value);
    }

Q_SIGNALS:
    // From a check's thread: its outcome is ready.
    void checkEnded(QPrivateSignal);

private:
    struct Check;

    void report(const TconnectionStatus &status);
    void deliverEndedChecks();
    void reapFinishedChecks();

    TconnectionStatus fConnectionStatus;
    TOnConnectionCheckCompleteHandler fOnConnectionCheckCompleteHandler;
    bool FOutstanding = false;
    std::vector<std::pair<std::thread, std::shared_ptr<Check>>> FChecks;
};
