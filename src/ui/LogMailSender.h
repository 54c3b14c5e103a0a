// Sends the log mail to support on a thread of its own and reports the end on the thread that
// owns the sender (the UI thread). One mail at a time.
#pragma once

#include "SendLogs.h"

#include <QObject>

#include <memory>
#include <thread>

class TLogMailSender : public QObject
{
    Q_OBJECT

public:
    explicit TLogMailSender(QObject *parent = nullptr);
    // Waits for a mail still on its way (bounded by the mail server's time-outs); its end is not
    // reported.
    ~TLogMailSender() override;

    // Starts sending what was taken from the audit object; false, and nothing started, while a
    // mail is on its way.
    bool start(const TLogMailInput &input, const TSmtpServer &server);
    bool running() const { return FRunning; }

Q_SIGNALS:
    // On the owner's thread, once the mail has been sent or has failed; error says why it failed.
    void finished(bool sent, const QString &error);
    // Posted by the mail's thread.
    void mailEnded(QPrivateSignal);

private:
    struct TTask;

    void onMailEnded();

    bool FRunning = false;
    std::shared_ptr<TTask> FTask;
    std::thread FThread;
};
