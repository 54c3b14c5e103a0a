// Wakes the owner of a background job on its own thread. The worker posts a bare queued call to
// wake(): the call carries nothing, so everything the owner then reads travels under the job's own
// mutex, where ThreadSanitizer and the compiler can see the hand-over.
#pragma once

#include <QObject>

#include <functional>

class TJobWakeup : public QObject
{
    Q_OBJECT

public:
    explicit TJobWakeup(std::function<void()> handler) : FHandler(std::move(handler)) {}

    // From any thread: the handler runs once on this object's thread.
    void post() { QMetaObject::invokeMethod(this, "wake", Qt::QueuedConnection); }

private Q_SLOTS:
    void wake() { FHandler(); }

private:
    std::function<void()> FHandler;
};
