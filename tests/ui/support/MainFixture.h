// A main window controller over a private home with a configuration installed, a fixed clock,
// and the reference server's sample configuration.
#pragma once

#include "ReferenceServer.h"
#include "TestSupport.h"
#include "Tmain.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The sample configuration of the reference server: organisation St. Brigid, auditors demo
// (password demo1234, audits for others) and mtremblay (audits only in his own name), three
// facilities, two custom audits.
QString DemoConfiguration();
// The same with Appliance/RemoteURL set to the address (none when empty).
QString DemoConfiguration(const QString &remoteURL);
// The sample configuration's user name and password.
inline const QString DemoUser = QStringLiteral("demo");
inline const QString DemoPassword = QStringLiteral("demo1234");

struct MainFixture
{
    // The configuration text is installed before the controller reads it; an empty text leaves
    // the home without a configuration file.
    explicit MainFixture(const QString &configuration = QString(),
                         const QDateTime &start = QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));

    // The window's first show at the tablet's width.
    void Show();
    // Types the three fields as a person would.
    void Fill(const QString &user, const QString &password, const QString &url);
    // Fills the fields and presses Login.
    void SignIn(const QString &user, const QString &password);

    TestSupport::TempHome Home;
    TestSupport::FixedClock Clock;
    std::unique_ptr<Tmain> Main;
};

// The reference server on a free loopback port, publishing the sample configuration; with
// credentials the download and upload ask for demo / demo1234. Over HTTPS it presents a
// certificate of its own, made for it.
struct DemoServer
{
    explicit DemoServer(bool withCredentials = false, bool https = false);
    QString Address() const { return Server.Address(); }

    QTemporaryDir CertificateFolder;
    RefServer::ReferenceServer Server;
    bool Started = false;
};

// A loopback address where nothing listens.
QString UnusedAddress();
