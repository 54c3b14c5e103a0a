// What the sync tests share: the reference server on loopback (HTTP or HTTPS with a certificate
// made at test time), the demo hospital configuration it publishes, a device configured for that
// server, and saved sessions waiting to be uploaded.
#pragma once

#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "PublishedConfiguration.h"
#include "ReferenceServer.h"
#include "SelfSignedCertificate.h"
#include "ServerEndpoints.h"
#include "SyncClients.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(RefServer::AuthScheme)
Q_DECLARE_METATYPE(RefServer::Failure)

namespace SyncFixture {

using namespace Qt::StringLiterals;

// The demo account of the published configuration: auditor index 0, ID 101.
inline const QString DemoUser = u"demo"_s;
inline const QString DemoPassword = u"demo1234"_s;
inline const QString DemoCompany = u"St. Brigid Regional Health"_s;

// 2024-03-05 12:00:00 local time.
inline QDateTime Start()
{
    return QDateTime(QDate(2024, 3, 5), QTime(12, 0));
}

inline QString DemoConfiguration()
{
    QString text;
    QString error;
    if (!RefServer::ReadConfigurationText(QStringLiteral(OXLET_REFSERVER_DEMO_CONFIG), &text,
                                          &error))
        qWarning("%s", qPrintable(error));
    return text;
}

// The demo configuration as the server publishes it after a change: another organisation name and
// Appliance keys of its own that the device must not take over.
inline const QString ChangedCompany = u"St. Brigid Regional Health Network"_s;
inline QString ChangedConfiguration()
{
    QString text = DemoConfiguration();
    text.replace(u"Company="_s + DemoCompany, u"Company="_s + ChangedCompany);
    text.replace(u"[Appliance]\n"_s, u"[Appliance]\nRemoteURL=http://elsewhere.example\n"_s
                                     u"SyncMethod=1\nDeviceType=1\nLast User=4\nFacility=0\n"_s
                                     u"PatientCareArea=0\n"_s);
    return text;
}

// One certificate for the whole test program.
class Certificate
{
public:
    bool Make()
    {
        QString error;
        if (RefServer::MakeSelfSignedCertificate(FFolder.path(), &FFiles, &error))
            return true;
        qWarning("%s", qPrintable(error));
        return false;
    }
    const RefServer::CertificateFiles &Files() const { return FFiles; }

private:
    QTemporaryDir FFolder;
    RefServer::CertificateFiles FFiles;
};

// A started server publishing the demo configuration; null (with a warning) when it cannot start.
inline std::unique_ptr<RefServer::ReferenceServer> StartServer(bool https,
                                                               const Certificate &certificate)
{
    RefServer::Settings settings;
    settings.Https = https;
    settings.CertificatePath = certificate.Files().CertificatePath;
    settings.KeyPath = certificate.Files().KeyPath;
    auto server = std::make_unique<RefServer::ReferenceServer>(settings);
    QString error;
    if (!server->Start(&error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    server->SetConfigurationText(DemoConfiguration());
    return server;
}

// The configuration of a device that synced with the server at address before: the demo text
// with the device's own Appliance keys, and anything extra appended.
inline bool InstallLocalConfiguration(const QString &address, const QString &extra = QString())
{
    QString text = DemoConfiguration();
    text.replace(u"[Appliance]\n"_s, u"[Appliance]\nRemoteURL="_s + address +
                                         u"\nSyncMethod=0\nDeviceType=0\nLast User=0\n"_s
                                         u"Current User=demo\n"_s);
    return TestSupport::InstallConfiguration(text + u'\n' + extra);
}

// Saves a finished session of the auditor at index auditor (-1: none) and returns the path of
// its session file; empty when it could not be saved.
inline QString SaveSession(const QString &name, qint32 auditor)
{
    TAuditObj audit;
    audit.setFacility(0);
    audit.setPatientCareArea(0);
    audit.setAuditor(auditor);
    audit.setSessionName(name);
    audit.SetHCP(1, 1);
    audit.SetMomentState(1, 1, true);
    audit.SetWashState(1, wtRub, true);
    if (!audit.SaveAudit(u".nubo"_s))
        return QString();
    return DataFilePath(name + u".nubo"_s);
}

// What a sync test works with: a private home, the reference server and the audit object of a
// device that syncs with it.
class Environment
{
public:
    // Once per test program.
    bool MakeCertificate() { return FCertificate.Make(); }
    const Certificate &Certificates() const { return FCertificate; }

    // Around each test function.
    void Begin() { FHome = std::make_unique<TestSupport::TempHome>(); }
    void End()
    {
        FAudit.reset();
        FServer.reset();
        FHome.reset();
    }

    // Starts the server, which asks for the demo account with the scheme, installs the
    // configuration of a device that synced with it before (with extra sections appended), and
    // creates the device's audit object with an empty log.
    bool Start(bool https = false, RefServer::AuthScheme scheme = RefServer::AuthScheme::Digest,
               const QString &extra = QString())
    {
        FServer = StartServer(https, FCertificate);
        if (!FServer || !InstallLocalConfiguration(FServer->Address(), extra))
            return false;
        FServer->SetCredentials(scheme, DemoUser, DemoPassword);
        FAudit = std::make_unique<TAuditObj>();
        FAudit->Log().Clear();
        return FAudit->Account().HostName == FServer->Address() && FAudit->Company() == DemoCompany;
    }

    RefServer::ReferenceServer &Server() const { return *FServer; }
    TAuditObj &Audit() const { return *FAudit; }

private:
    Certificate FCertificate;
    std::unique_ptr<TestSupport::TempHome> FHome;
    std::unique_ptr<RefServer::ReferenceServer> FServer;
    std::unique_ptr<TAuditObj> FAudit;
};

// The client of the full sync as it stands when the upload and the download use it.
inline THttpClient SyncClient(const QString &password = DemoPassword)
{
    THttpClient client = MakeFullSyncClient();
    client.setUserAgent(ServerEndpoints::LibraryUserAgent());
    client.setCredentials(DemoUser, password);
    return client;
}

// Three sessions as the device saves them, in the order they are listed.
inline const QString First = u"H0101-24C05090000-0"_s;
inline const QString Second = u"H0102-24C05100000-0"_s;
inline const QString Third = u"H0103-24C05110000-0"_s;

// Saves the three sessions, by the auditors at indexes 0, secondAuditor and 2; true when all
// three are listed.
inline bool SaveThreeSessions(qint32 secondAuditor = 1)
{
    return !SaveSession(First, 0).isEmpty() && !SaveSession(Second, secondAuditor).isEmpty() &&
           !SaveSession(Third, 2).isEmpty() &&
           ConfigFile::Read().Keys(u"Audit Headers"_s) == QStringList({First, Second, Third});
}

// A session's file with another extension.
inline QString SessionFile(const QString &name, const QString &extension = u".nubo"_s)
{
    return DataFilePath(name + extension);
}

// The data rows "http, digest" and "https, basic" of the columns https and scheme: the client
// answers Basic only over HTTPS.
inline void AddTransportRows()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<RefServer::AuthScheme>("scheme");
    QTest::newRow("http, digest") << false << RefServer::AuthScheme::Digest;
    QTest::newRow("https, basic") << true << RefServer::AuthScheme::Basic;
}

// The names listed in "Audit Headers", in file order.
inline QStringList ListedSessions()
{
    return ConfigFile::Read().Keys(u"Audit Headers"_s);
}

// The log lines with their sync stamp ("mm/dd/yyyy hh:mm:ss ") taken off; other lines dropped.
inline QStringList SyncLines(const TLogList &log)
{
    static const QRegularExpression stamp(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (.*)$"_s);
    QStringList lines;
    for (const QString &line : log.Lines()) {
        const QRegularExpressionMatch match = stamp.match(line);
        if (!match.hasMatch())
            continue;
        const QString text = match.captured(1);
        if (!text.startsWith(u"AM "_s) && !text.startsWith(u"PM "_s))
            lines << text;
    }
    return lines;
}

// The names of a query's keys in order.
inline QStringList QueryKeys(const QByteArray &query)
{
    QStringList keys;
    for (const QByteArray &pair : query.split('&'))
        keys << QString::fromUtf8(pair.left(pair.indexOf('=')));
    return keys;
}

} // namespace SyncFixture
