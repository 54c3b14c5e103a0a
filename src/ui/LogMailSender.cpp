#include "LogMailSender.h"

#include <mutex>

// Shared by the sender and the thread of one mail.
struct TLogMailSender::TTask
{
    std::mutex Mutex;
    bool Abandoned = false;
    bool Sent = false;
    QString Error;
};

TLogMailSender::TLogMailSender(QObject *parent) : QObject(parent)
{
    connect(this, &TLogMailSender::mailEnded, this, &TLogMailSender::onMailEnded,
            Qt::QueuedConnection);
}

TLogMailSender::~TLogMailSender()
{
    if (FTask) {
        const std::lock_guard lock(FTask->Mutex);
        FTask->Abandoned = true;
    }
    if (FThread.joinable())
        FThread.join();
}

bool TLogMailSender::start(const TLogMailInput &input, const TSmtpServer &server)
{
    if (FRunning)
        return false;
    // The previous mail has posted its end; its thread is ending.
    if (FThread.joinable())
        FThread.join();
    FRunning = true;
    auto task = std::make_shared<TTask>();
    FTask = task;
    FThread = std::thread([this, task, input, server] {
        QString error;
        const bool sent = SendLogs(input, server, &error);
        const std::lock_guard lock(task->Mutex);
        task->Sent = sent;
        task->Error = error;
        // Posted while the lock is held: the sender cannot be destroyed before the post.
        if (!task->Abandoned)
            Q_EMIT mailEnded(QPrivateSignal());
    });
    return true;
}

void TLogMailSender::onMailEnded()
{
    bool sent = false;
    QString error;
    {
        const std::lock_guard lock(FTask->Mutex);
        sent = FTask->Sent;
        error = FTask->Error;
    }
    FRunning = false;
    Q_EMIT finished(sent, error);
}
