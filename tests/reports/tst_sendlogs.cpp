/*
 * Tests the sending of the log mail against a local SMTP test server that records each message as
 * parsed JSON and as raw bytes. Each case sets up a temporary home, often a fixed clock and an
 * installed configuration, builds a TLogMailInput either from a TAuditObj or from a bare log, and
 * sends it through a TSmtpServer pointed at the test server. The checks cover the body's line
 * layout, subject and header encoding, how the configuration file is read in several encodings,
 * TLS and AUTH negotiation, bounded failures with a reason, and sending from a worker while the
 * log grows.
 */
#include "AuditObj.h"
#include "BuildConfig.h"
#include "Constants.h"
#include "IniDocument.h"
#include "PasswordHash.h"
#include "SendLogs.h"
#include "SmtpTestServer.h"
#include "TestSupport.h"
#include "Utils.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using TestSupport::SmtpTestServer;

namespace {
const QString SupportAddress = u"support@mail.test"_s;
const QString SupportPassword = u"Mailbox-Pw-0426"_s;
// Never sent as typed: the tests below require that only its hash appears, and that neither the
// parsed nor the raw message contains it.
const QString AuditorPassword = u"N0t-In-The-Mail!"_s;
const QDateTime SendTime(QDate(2026, 3, 7), QTime(14, 5, 9));
// A mail server as the client needs one: STARTTLS offered, no AUTH.
const SmtpTestServer::Options WithStartTls{true, {}, false, {}, {}};

// Written with CRLF line ends and a non-ASCII auditor name; the mail's tail must equal this text
// split into lines, so any re-encoding or line-end change shows up.
const QString Configuration = u"[Appliance]\r\n"
                              "Company=General Hospital\r\n"
                              "RemoteURL=https://veltrane.hospital.example\r\n"
                              "\r\n"
                              "[Options]\r\n"
                              "EnableSyncLogs=1\r\n"
                              "\r\n"
                              "[Auditors]\r\n"
                              "1=Zoë Ångström\r\n"
                              "\r\n"_s;

// Points the client at the loopback test server and trusts that server's own certificate file, so
// TLS verification succeeds without a public CA; the sender and recipient are both the support
// address.
TSmtpServer clientFor(const SmtpTestServer &smtp)
{
    TSmtpServer server;
    server.Host = u"127.0.0.1"_s;
    server.Port = smtp.Port();
    server.UserName = SupportAddress;
    server.Password = SupportPassword;
    server.CaFile = smtp.CertificateFile();
    server.ConnectTimeoutMs = 5000;
    server.TotalTimeoutMs = 20000;
    return server;
}

// Runs the send on a worker thread, as the program does, and waits for it at most boundMs
// (without sleeping past its end); true when it returned in that time.
bool sendOnWorker(const TLogMailInput &input, const TSmtpServer &server, int boundMs, bool *sent,
                  QString *error)
{
    // Atomic because the worker writes it while this thread polls it.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        *sent = SendLogs(input, server, error);
        done = true;
    });
    // qWaitFor keeps processing events between polls and stops as soon as the flag is set, so a
    // fast send does not wait the full bound.
    const bool inTime = QTest::qWaitFor([&] { return done.load(); }, boundMs);
    // Joined even after a timeout, so the function returns only once the worker has finished and
    // the captured references stay valid.
    worker.join();
    return inTime;
}

QStringList bodyLines(const QJsonObject &message)
{
    // Requiring a final CRLF and chopping it stops split from leaving an empty last element; a
    // missing break yields a marker line that cannot match any expected list.
    QString body = message.value(u"body"_s).toString();
    if (!body.endsWith(u"\r\n"_s))
        return {u"<the body does not end with a line break>"_s};
    body.chop(2);
    return body.split(u"\r\n"_s);
}

QStringList textLines(const QString &text)
{
    // Accepts CRLF, lone CR or lone LF; a final break leaves one empty element, removed below. For
    // example "a\r\nb\r\n" gives a, b and an empty string, then just a and b; an empty text gives
    // one empty string and then an empty list.
    QStringList lines = text.split(QRegularExpression(u"\r\n|\r|\n"_s));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList afterOSVersion(const QStringList &lines)
{
    const qsizetype at = lines.indexOf(u"[OS Version]"_s);
    // Skips the header, the OS description line and the blank after it: with [OS Version] at index
    // 12, the configuration lines start at 15.
    return at < 0 ? QStringList{u"<no [OS Version]>"_s} : lines.mid(at + 3);
}

TLogMailInput inputWithLog(const QStringList &logLines)
{
    // A fresh shared log holds only the given lines, unlike a TAuditObj's log, which the object
    // fills itself.
    auto log = std::make_shared<TLogList>();
    for (const QString &line : logLines)
        log->Add(line);
    return TLogMailInput{u"jdoe"_s, AuditorPassword, u"General Hospital"_s,
                         u"https://veltrane.hospital.example"_s, log};
}
} // namespace

class TestSendLogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mailCarriesTheLinesSupportReads();
    void subjectAndUserName_data();
    void subjectAndUserName();
    void emptyLogLeavesOnlyTheSeparators();
    void configurationInItsOwnEncoding_data();
    void configurationInItsOwnEncoding();
    void transport_data();
    void transport();
    void failuresAreBoundedAndSayWhy_data();
    void failuresAreBoundedAndSayWhy();
    void sendsFromWorkerWhileTheLogGrows();
    void defaultServerIsTheBuildConfiguration();
};

void TestSendLogs::mailCarriesTheLinesSupportReads()
{
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(SendTime);
    QVERIFY(TestSupport::InstallConfiguration(Configuration));
    TAuditObj audit;
    audit.Log().Add(u"03/07/2026 02:01:00 PM Veltrane Startup"_s);
    audit.Log().Add(u"03/07/2026 02:02:00 PM User jdoe logged in."_s);
    // The object has added its own keys; the mail carries the file as it now stands.
    QVERIFY(TestSupport::InstallConfiguration(Configuration));

    SmtpTestServer smtp;
    QString error;
    QVERIFY2(smtp.Start(WithStartTls, &error), qPrintable(error));
    // Both sides use one configuration: what the object added, reinstalled just above.
    SendLogs(LogMailInput(audit, u"jdoe"_s, AuditorPassword), clientFor(smtp));

    const QList<QJsonObject> messages = smtp.Messages();
    QCOMPARE(messages.size(), 1);
    const QJsonObject mail = messages.first();
    QCOMPARE(mail.value(u"mail_from"_s).toString(), SupportAddress);
    QCOMPARE(mail.value(u"rcpt_tos"_s).toArray(), QJsonArray{SupportAddress});
    const QJsonObject headers = mail.value(u"headers"_s).toObject();
    QCOMPARE(headers.value(u"From"_s).toString(), SupportAddress);
    QCOMPARE(headers.value(u"To"_s).toString(), SupportAddress);
    QCOMPARE(mail.value(u"defects"_s).toArray(), QJsonArray{});
    // The date comes from the fixed clock, so the header must match it exactly.
    QCOMPARE(mail.value(u"date"_s).toString(), SendTime.toString(Qt::ISODate));
    QCOMPARE(mail.value(u"subject"_s).toString(),
             u"oxlet Logs from General Hospital on "_s + GetDeviceModel() + u" device for jdoe"_s);

    // The hash is 32 uppercase hex digits, and the body carries it in place of the password.
    const QString hash = HashPassword(AuditorPassword);
    QVERIFY(QRegularExpression(u"^[0-9A-F]{32}$"_s).match(hash).hasMatch());
    // Order and spacing are exact, including the two spaces after Device Model; the Date line is
    // the fixed clock in month/day/year with a 12-hour time.
    QStringList expected{
        u"[oxlet User]"_s,
        u"UserName : jdoe"_s,
        u"Password : "_s + hash,
        u"URL : https://veltrane.hospital.example"_s,
        u"Date : 03/07/2026 02:05:09 PM"_s,
        u"Auditing Mode : Desktop"_s,
        u"Device Model  : "_s + GetDeviceModel(),
        u"Device Manufacturer : "_s + GetDeviceManufacturer(),
        QString(),
        u"[oxlet Logs]"_s,
    };
    // Whatever the object logged by itself plus the two lines added above, in order.
    expected += audit.Log().Lines();
    expected << QString() << u"[OS Version]"_s;
    const QStringList lines = bodyLines(mail);
    QCOMPARE(lines.mid(0, expected.size()), expected);
    const QString osLine = lines.value(expected.size());
    // The OS description varies per machine, so only its name and kernel version are required in
    // it.
    QVERIFY2(osLine.contains(QSysInfo::prettyProductName()) &&
                 osLine.contains(QSysInfo::kernelVersion()),
             qPrintable(osLine));
    // After the OS line and a blank line comes the configuration file, line by line.
    QCOMPARE(lines.value(expected.size() + 1), QString());
    QCOMPARE(lines.mid(expected.size() + 2), textLines(Configuration));

    // The password itself is nowhere in the mail, neither decoded nor raw.
    QVERIFY(!mail.value(u"body"_s).toString().contains(AuditorPassword));
    QVERIFY(!mail.value(u"subject"_s).toString().contains(AuditorPassword));
    QCOMPARE(smtp.RawMessages().size(), 1);
    QVERIFY(!smtp.RawMessages().first().contains(AuditorPassword.toUtf8()));
}

void TestSendLogs::subjectAndUserName_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("company");
    // Rows cover encoded words for non-ASCII text, characters needing surrogate pairs, subjects
    // long enough to be split over several encoded words, text that must come back literally
    // though it looks encoded, and CR LF inside values.
    QTest::newRow("ASCII") << u"jdoe"_s << u"General Hospital"_s;
    QTest::newRow("non-ASCII letters") << u"Zoë Ångström-Łukasiewicz"_s << u"Hôpital Saint-Éloi"_s;
    QTest::newRow("outside the basic plane") << u"Nurse 🧼 Ōtani"_s << u"病院 Hospital"_s;
    QTest::newRow("long, encoded in several words")
        << QString(u"Zoë "_s).repeated(120) << QString(u"Ünité "_s).repeated(40);
    QTest::newRow("long ASCII") << QString(u"jdoe "_s).repeated(250) << u"General Hospital"_s;
    QTest::newRow("looks like an encoded word") << u"=?UTF-8?B?SGk=?="_s << u"General"_s;
    QTest::newRow("line break cannot add a header")
        << u"eve\r\nBcc: victim@example.org"_s << u"General\r\nX-Injected: 1"_s;
}

void TestSendLogs::subjectAndUserName()
{
    QFETCH(QString, userName);
    QFETCH(QString, company);
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(SendTime);
    TLogMailInput input = inputWithLog({u"a line"_s});
    input.UserName = userName;
    input.Company = company;

    SmtpTestServer smtp;
    QString error;
    QVERIFY2(smtp.Start(WithStartTls, &error), qPrintable(error));
    SendLogs(input, clientFor(smtp));

    const QList<QJsonObject> messages = smtp.Messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().value(u"subject"_s).toString(), u"oxlet Logs from "_s + company +
                                                                  u" on "_s + GetDeviceModel() +
                                                                  u" device for "_s + userName);
    QVERIFY(messages.first().value(u"body"_s).toString().startsWith(
        u"[oxlet User]\r\nUserName : "_s + userName + u"\r\n"_s));
    QCOMPARE(messages.first().value(u"defects"_s).toArray(), QJsonArray{});
    QCOMPARE(messages.first().value(u"rcpt_tos"_s).toArray(), QJsonArray{SupportAddress});
    const QStringList headerNames = messages.first().value(u"headers"_s).toObject().keys();
    // An injected Bcc or X-Injected header would change this count as well as show up by name.
    QCOMPARE(headerNames.size(), 8);
    QVERIFY(!headerNames.contains(u"Bcc"_s) && !headerNames.contains(u"X-Injected"_s));
    // Every header line stays within the 998 characters mail allows.
    for (const QByteArray &line : smtp.RawMessages().first().split('\n'))
        QVERIFY(line.size() <= 998);
}

void TestSendLogs::emptyLogLeavesOnlyTheSeparators()
{
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(SendTime);
    // Indices 0 to 8 are the user block and its blank line, so with an empty log the logs header
    // at 9 is followed at once by the blank at 10 and the OS header at 11.
    const QStringList lines = LogMailBody(inputWithLog({}));
    QCOMPARE(lines.value(9), u"[oxlet Logs]"_s);
    QCOMPARE(lines.value(10), QString());
    QCOMPARE(lines.value(11), u"[OS Version]"_s);
}

void TestSendLogs::configurationInItsOwnEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    const QString text = u"[Appliance]\r\nCompany=Hôpital Zoë\r\n\r\n; a comment\r\n"
                         "[Options]\r\nEnableSyncLogs=1\r\n"_s;
    const QStringList lines = textLines(text);
    // mid(2) drops the two-byte byte order mark to test UTF-16 detection without it.
    QByteArray utf16NoMark = TestSupport::Utf16File(text).mid(2);
    QTest::newRow("UTF-16 LE with mark") << TestSupport::Utf16File(text) << lines;
    QTest::newRow("UTF-16 LE without mark") << utf16NoMark << lines;
    // EF BB BF is the UTF-8 byte order mark, which must not appear in the first line.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8()) << lines;
    QTest::newRow("UTF-8") << text.toUtf8() << lines;
    QTest::newRow("Windows-1252") << EncodeWindows1252(text) << lines;
    QTest::newRow("LF line ends, no final break")
        << u"[A]\nx=1\n\n[B]\ny=2"_s.toUtf8()
        << QStringList{u"[A]"_s, u"x=1"_s, QString(), u"[B]"_s, u"y=2"_s};
    // No bytes at all leave nothing after the OS block.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestSendLogs::configurationInItsOwnEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    TestSupport::TempHome home;
    // Raw bytes go straight to the configuration path, so the file keeps exactly the encoding
    // under test.
    QVERIFY(TestSupport::WriteFile(ConfigurationFilePath(), bytes));
    QCOMPARE(afterOSVersion(LogMailBody(inputWithLog({u"x"_s}))), expected);
}

enum class Tls { None, StartTls, RefusedStartTls, Implicit };
Q_DECLARE_METATYPE(Tls)

void TestSendLogs::transport_data()
{
    QTest::addColumn<Tls>("tls");
    QTest::addColumn<QStringList>("mechanisms");
    QTest::addColumn<bool>("requireAuth");
    QTest::addColumn<QString>("expectedMechanism");
    QTest::addColumn<QString>("refusal"); // part of the reason when nothing may be sent
    // With no refusal the mail must arrive over TLS; an empty expected mechanism means no AUTH may
    // be used.
    QTest::newRow("STARTTLS, no AUTH offered")
        << Tls::StartTls << QStringList{} << false << QString() << QString();
    QTest::newRow("STARTTLS, then AUTH LOGIN")
        << Tls::StartTls << QStringList{u"LOGIN"_s} << true << u"LOGIN"_s << QString();
    // LOGIN wins even though the server lists PLAIN first.
    QTest::newRow("LOGIN preferred to PLAIN")
        << Tls::StartTls << QStringList{u"PLAIN"_s, u"LOGIN"_s} << true << u"LOGIN"_s << QString();
    // PLAIN alone is not used: the client sends without logging in, which works only because this
    // server does not require AUTH.
    QTest::newRow("AUTH without LOGIN: sent without credentials")
        << Tls::StartTls << QStringList{u"PLAIN"_s} << false << QString() << QString();
    QTest::newRow("implicit TLS, AUTH LOGIN")
        << Tls::Implicit << QStringList{u"LOGIN"_s} << true << u"LOGIN"_s << QString();
    // The server offers LOGIN, but without encryption the client must neither log in nor send.
    QTest::newRow("no STARTTLS offered: nothing sent")
        << Tls::None << QStringList{u"LOGIN"_s} << false << QString()
        << u"does not offer STARTTLS"_s;
    QTest::newRow("STARTTLS refused: nothing sent")
        << Tls::RefusedStartTls << QStringList{u"LOGIN"_s} << false << QString()
        << u"refused STARTTLS (454 4.7.0 TLS not available due to temporary reason)"_s;
}

void TestSendLogs::transport()
{
    QFETCH(Tls, tls);
    QFETCH(QStringList, mechanisms);
    QFETCH(bool, requireAuth);
    QFETCH(QString, expectedMechanism);
    QFETCH(QString, refusal);
    TestSupport::TempHome home;

    SmtpTestServer smtp;
    QString error;
    // Fields in order: offer STARTTLS, AUTH mechanisms, require AUTH, then the accepted login and
    // password.
    SmtpTestServer::Options options{tls == Tls::StartTls, mechanisms, requireAuth, SupportAddress,
                                    SupportPassword};
    options.RefuseStartTls = tls == Tls::RefusedStartTls;
    options.ImplicitTls = tls == Tls::Implicit;
    QVERIFY2(smtp.Start(options, &error), qPrintable(error));
    TSmtpServer client = clientFor(smtp);
    // Implicit TLS must be set on both ends; the server alone would not make the client start TLS
    // at connect.
    client.ImplicitTls = tls == Tls::Implicit;
    const bool sent = SendLogs(inputWithLog({u"a line"_s}), client, &error);

    const QList<QJsonObject> messages = smtp.Messages();
    if (!refusal.isEmpty()) {
        // Neither the login nor the mail went out in clear, and the reason says so.
        QVERIFY(!sent);
        QCOMPARE(messages.size(), 0);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY2(error.contains(u"only over an encrypted connection"_s), qPrintable(error));
        return;
    }
    QVERIFY2(sent, qPrintable(error));
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().value(u"tls"_s).toBool());
    const QJsonValue auth = messages.first().value(u"auth"_s);
    if (expectedMechanism.isEmpty()) {
        QVERIFY(auth.isNull());
        return;
    }
    QCOMPARE(auth[u"mechanism"_s].toString(), expectedMechanism);
    QCOMPARE(auth[u"login"_s].toString(), SupportAddress);
    QCOMPARE(auth[u"password"_s].toString(), SupportPassword);
    QVERIFY(auth[u"tls"_s].toBool());
}

void TestSendLogs::failuresAreBoundedAndSayWhy_data()
{
    // Each row breaks one step: a wrong password on the server, no trusted certificate, a stopped
    // server, or a server that accepts but never replies.
    QTest::addColumn<bool>("trustCertificate");
    QTest::addColumn<QString>("serverPassword");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("reason"); // part of the reason given
    QTest::newRow("login refused")
        << true << u"another-password"_s << false << false << u"Login denied"_s;
    QTest::newRow("untrusted certificate")
        << false << SupportPassword << false << false << u"certificate"_s;
    QTest::newRow("server down") << true << SupportPassword << false << true << u"connect"_s;
    QTest::newRow("server never answers")
        << true << SupportPassword << true << false << u"imed out"_s;
}

void TestSendLogs::failuresAreBoundedAndSayWhy()
{
    QFETCH(bool, trustCertificate);
    QFETCH(QString, serverPassword);
    QFETCH(bool, silent);
    QFETCH(bool, stopped);
    QFETCH(QString, reason);
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(Configuration));
    TAuditObj audit;
    const QStringList logBefore = audit.Log().Lines();

    SmtpTestServer smtp;
    QString error;
    SmtpTestServer::Options options{true, {u"LOGIN"_s}, true, SupportAddress, serverPassword};
    options.Silent = silent;
    QVERIFY2(smtp.Start(options, &error), qPrintable(error));
    TSmtpServer client = clientFor(smtp);
    if (!trustCertificate)
        client.CaFile.clear();
    // Short limits keep each failure well under the 30-second bound given to the worker below.
    client.ConnectTimeoutMs = 1000;
    client.TotalTimeoutMs = 1500;
    if (stopped)
        smtp.Stop();

    // Any Qt warning emitted during the send fails the test, so failures must be reported only
    // through the error text.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    bool sent = true;
    QVERIFY(sendOnWorker(LogMailInput(audit, u"jdoe"_s, AuditorPassword), client, 30000, &sent,
                         &error));
    QVERIFY(!sent);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(smtp.Messages().size(), 0);
    // The caller logs the reason; the send itself adds nothing to the log.
    QCOMPARE(audit.Log().Lines(), logBefore);
}

void TestSendLogs::sendsFromWorkerWhileTheLogGrows()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(Configuration));
    auto audit = std::make_unique<TAuditObj>();
    const std::shared_ptr<TLogList> log = audit->SharedLog();
    // The input holds the shared log, so resetting the object below must not end the log the
    // worker reads.
    const TLogMailInput input = LogMailInput(*audit, u"jdoe"_s, AuditorPassword);

    SmtpTestServer smtp;
    QString error;
    QVERIFY2(smtp.Start(WithStartTls, &error), qPrintable(error));
    const TSmtpServer client = clientFor(smtp);

    std::atomic<bool> done{false};
    std::thread worker([&] {
        SendLogs(input, client);
        done = true;
    });
    // The UI thread goes on: it releases its object and writes lines while the mail is built.
    audit.reset();
    int written = 0;
    // Writes until the send finishes; the cap ends the loop if the send is slow, so it cannot grow
    // without limit.
    while (!done && written < 200000)
        log->Add(u"line "_s + QString::number(written++));
    const bool inTime = QTest::qWaitFor([&] { return done.load(); }, 30000);
    worker.join();
    QVERIFY(inTime);

    const QList<QJsonObject> messages = smtp.Messages();
    QCOMPARE(messages.size(), 1);
    const QStringList lines = bodyLines(messages.first());
    const qsizetype osAt = lines.indexOf(u"[OS Version]"_s);
    // At least the ten lines of user block and logs header must come before the OS header.
    QVERIFY(osAt > 10);
    // The mail holds the log as it stood at one moment: whole lines, none lost, in order.
    const QStringList mailed = lines.mid(10, osAt - 11);
    // A prefix of the final log: writes that came after the snapshot may be missing, but none
    // inside it may be.
    QCOMPARE(mailed, log->Lines().mid(0, mailed.size()));
    // The audit object's log begins with its app version line, so that line is mailed first.
    QVERIFY(mailed.value(0).startsWith(u"App Version : "_s));
}

void TestSendLogs::defaultServerIsTheBuildConfiguration()
{
    const TSmtpServer server = SupportMailServer();
    QCOMPARE(server.Host, GetVariable(16));
    QCOMPARE(server.Port, oxlet::build::SupportMailPort);
    QCOMPARE(server.UserName, GetVariable(17));
    QCOMPARE(server.Password, GetVariable(18));
    QCOMPARE(server.Password.size(), 15);
    QVERIFY(server.CaFile.isEmpty());
    // The connect limit must be positive and no larger than the total, and the total at most two
    // minutes.
    QVERIFY(server.ConnectTimeoutMs > 0 && server.ConnectTimeoutMs <= server.TotalTimeoutMs);
    QVERIFY(server.TotalTimeoutMs <= 120000);
}

QTEST_GUILESS_MAIN(TestSendLogs)
#include "tst_sendlogs.moc"
