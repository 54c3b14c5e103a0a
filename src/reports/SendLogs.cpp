/*
 * Gathers what the support log mail needs and sends it. LogMailInput takes the values from the
 * audit object. LogMailSubject and LogMailBody build the text from that input. SendLogs joins the
 * body lines with CR LF, has ComposeMail turn the result into a message, and passes it to
 * SendSmtpMail. The body holds a user section, the shared log's lines, an OS description and then
 * the configuration file's lines as stored. Those lines are decoded by guessing the file's
 * encoding.
 */
#include "SendLogs.h"

#include "AuditObj.h"
#include "BuildConfig.h"
#include "Constants.h"
#include "DateTimeFloat.h"
#include "IniDocument.h"
#include "MailMessage.h"
#include "PasswordHash.h"
#include "Utils.h"

#include <QFile>
#include <QStringDecoder>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace {

// The product name and edition, then the kernel with its version and build, and the processor.
QString OSVersionDescription()
{
    // The result reads as product name, then kernel type and version and the CPU architecture in
    // parentheses, such as "<product> (<kernel> <version>, <arch>)".
    return QSysInfo::prettyProductName() + u" ("_s + QSysInfo::kernelType() + u' ' +
           QSysInfo::kernelVersion() + u", "_s + QSysInfo::currentCpuArchitecture() + u')';
}

// A text file in its own encoding: the one its byte-order mark names; without a mark UTF-16 LE
// when it plainly is (the configuration file's own), else UTF-8 when the bytes are valid UTF-8,
// else Windows-1252.
QString decodeText(const QByteArray &bytes)
{
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        return decoder(bytes);
    }
    // UTF-16 LE text that starts with an ASCII character has a zero second byte, for example '['
    // stored as 5B 00.
    if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    // A byte that cannot be UTF-8, such as a lone E9 written by a Windows-1252 editor, sends the
    // whole file to the Windows-1252 decoder.
    return utf8.hasError() ? DecodeWindows1252(bytes) : text;
}

// The lines of a text file as stored (CR LF, LF or CR ends); none when it cannot be read.
QStringList textFileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = decodeText(file.readAll());
    QStringList lines;
    qsizetype start = 0;
    // A CR LF pair ends one line, not two. For "a\r\nb\rc\n" the lines are "a", "b" and "c";
    // "a\n\nb" keeps its empty middle line. A final line end adds no empty line after it.
    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != u'\r' && text[pos] != u'\n')
            continue;
        lines.append(text.mid(start, pos - start));
        if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
            ++pos;
        start = pos + 1;
    }
    // A last line without a line end is kept.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

TLogMailInput LogMailInput(const TAuditObj &AuditObj, const QString &UserName,
                           const QString &Password)
{
    return TLogMailInput{UserName, Password, AuditObj.Company(), AuditObj.Account().HostName,
                         AuditObj.SharedLog()};
}

TSmtpServer SupportMailServer()
{
    TSmtpServer server;
    server.Host = GetVariable(16);
    for (const QString &scheme : {u"smtps://"_s, u"smtp://"_s}) {
        if (server.Host.startsWith(scheme, Qt::CaseInsensitive)) {
            server.ImplicitTls = scheme == u"smtps://"_s;
            server.Host = server.Host.mid(scheme.size());
        }
    }
    // The port always comes from the build configuration and is never read from the host text.
    server.Port = oxlet::build::SupportMailPort;
    server.UserName = GetVariable(17);
    server.Password = GetVariable(18);
    return server;
}

QString LogMailSubject(const TLogMailInput &input)
{
    return GetVariable(2) + u" Logs from "_s + input.Company + u" on "_s + GetDeviceModel() +
           u" device for "_s + input.UserName;
}

QStringList LogMailBody(const TLogMailInput &input)
{
    const QString shortName = GetVariable(2);
    QStringList lines{
        u'[' + shortName + u" User]"_s,
        u"UserName : "_s + input.UserName,
        u"Password : "_s + HashPassword(input.Password).toUpper(),
        u"URL : "_s + input.HostName,
        u"Date : "_s + LogStamp12(CurrentDateTime()),
        u"Auditing Mode : "_s + EnumDisplayName(DeviceTypeName(GetDeviceType()), u"_"_s, u" "_s, 2),
        u"Device Model  : "_s + GetDeviceModel(),
        u"Device Manufacturer : "_s + GetDeviceManufacturer(),
        QString(),
        u'[' + shortName + u" Logs]"_s,
    };
    // Without a shared log, the "[… Logs]" heading stays and is followed directly by the OS
    // section.
    if (input.Log)
        lines += input.Log->Lines();
    lines << QString() << u"[OS Version]"_s << OSVersionDescription() << QString();
    // An unreadable configuration file adds no lines, and the body then ends with the empty line
    // after the OS description.
    lines += textFileLines(ConfigurationFilePath());
    return lines;
}

bool SendLogs(const TLogMailInput &input, const TSmtpServer &server, QString *error)
{
    TMailMessage mail;
    mail.From = server.UserName;
    // The support user name serves as sender and recipient alike.
    mail.To = server.UserName;
    mail.Subject = LogMailSubject(input);
    // The trailing CR LF ends the last body line too.
    mail.Body = LogMailBody(input).join(u"\r\n"_s) + u"\r\n"_s;
    mail.Date = CurrentDateTime();
    return SendSmtpMail(server, mail.From, mail.To, ComposeMail(mail), error);
}

bool SendLogs(const TAuditObj &AuditObj, const QString &UserName, const QString &Password)
{
    // Uses the default support server; the reason for a failure is not passed back to the caller,
    // only false.
    return SendLogs(LogMailInput(AuditObj, UserName, Password));
}
