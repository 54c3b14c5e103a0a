// The log mail to support: the signed-in auditor, the device, the application log and the
// configuration file, mailed from the support address to the support address.
#pragma once

#include "AppLog.h"
#include "SmtpClient.h"

#include <QString>
#include <QStringList>

#include <memory>

class TAuditObj;

// What the mail takes from the audit object. Taken on the thread that owns the object, so that the
// send can run on a pool thread while the UI thread goes on changing the object; the log is shared
// and read under its lock when the mail is built.
struct TLogMailInput
{
    QString UserName;
    QString Password;
    QString Company;
    QString HostName;
    std::shared_ptr<const TLogList> Log;
};

TLogMailInput LogMailInput(const TAuditObj &AuditObj, const QString &UserName,
                           const QString &Password);

// The support mailbox of the build configuration: host, port 26, the support address as user
// name and its password. A host written "smtps://host" is reached with implicit TLS, any other
// with STARTTLS.
TSmtpServer SupportMailServer();

QString LogMailSubject(const TLogMailInput &input);
// The body lines in order; the password appears only as its hash.
QStringList LogMailBody(const TLogMailInput &input);

// Builds the mail and sends it to the mailbox, whose user name is also the sender and the only
// recipient, over TLS only. Logs nothing itself: an unreachable server, a server without TLS, a
// refused login or a refused message ends the send, within the server's time-outs, with false
// and *error saying why, for the caller to log and show. Reads only the input, the log (under its
// lock) and files, so it is safe on any thread.
bool SendLogs(const TLogMailInput &input, const TSmtpServer &server = SupportMailServer(),
              QString *error = nullptr);

// Takes the input from the object and sends it to the support mailbox. Call it where the object
// cannot change meanwhile; a pool task takes LogMailInput on the UI thread and sends that.
bool SendLogs(const TAuditObj &AuditObj, const QString &UserName, const QString &Password);
