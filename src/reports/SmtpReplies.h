// What an SMTP client learns from one session's traffic: which AUTH mechanisms the server offers,
// whether it offers STARTTLS, and how it answered a STARTTLS command. Fed with the text that went
// each way, in order, in chunks of any size.
#pragma once

#include <QByteArray>

class TSmtpReplies
{
public:
    // Text the server sent (reply lines, possibly several or a part of one).
    void Received(const QByteArray &data);
    // Text the client sent (command lines).
    void Sent(const QByteArray &data);

    // Of the last EHLO reply: AUTH offered at all, and with the LOGIN mechanism.
    bool AuthOffered() const { return FAuthOffered; }
    bool LoginOffered() const { return FLoginOffered; }
    // Some EHLO reply offered STARTTLS.
    bool StartTlsOffered() const { return FStartTlsOffered; }
    // The reply to STARTTLS (such as "454 4.7.0 TLS not available"); empty when none came.
    QByteArray StartTlsReply() const { return FStartTlsReply; }

private:
    void replyLine(const QByteArray &line);
    void commandLine(const QByteArray &line);

    QByteArray FPendingIn;
    QByteArray FPendingOut;
    bool FAuthOffered = false;
    bool FLoginOffered = false;
    bool FStartTlsOffered = false;
    bool FAwaitingStartTlsReply = false;
    QByteArray FStartTlsReply;
};
