/*
 * Builds the main window controller for tests over a private home and a fixed clock, optionally
 * with a configuration installed first. It also starts the reference server with its sample
 * configuration, over HTTP or HTTPS. DemoConfiguration can add a RemoteURL under [Appliance], so
 * the window points at a DemoServer's address. UnusedAddress gives an address where nothing
 * listens.
 */
#include "MainFixture.h"

#include "SelfSignedCertificate.h"

using namespace Qt::StringLiterals;

QString DemoConfiguration()
{
    return QString::fromUtf8(TestSupport::ReadFile(QStringLiteral(OXLET_REFSERVER_DEMO_CONFIG)));
}

QString DemoConfiguration(const QString &remoteURL)
{
    QString text = DemoConfiguration();
    // The line is added only where the text contains "[Appliance]\n" exactly; otherwise the text
    // is returned unchanged.
    if (!remoteURL.isEmpty())
        text.replace(u"[Appliance]\n"_s, u"[Appliance]\nRemoteURL="_s + remoteURL + u'\n');
    return text;
}

MainFixture::MainFixture(const QString &configuration, const QDateTime &start) : Clock(start)
{
    // The configuration is installed before Tmain is constructed.
    if (!configuration.isEmpty())
        TestSupport::InstallConfiguration(configuration);
    Main = std::make_unique<Tmain>();
}

void MainFixture::Show()
{
    Main->FormResize(1280);
    Main->FormShow();
}

void MainFixture::Fill(const QString &user, const QString &password, const QString &url)
{
    Main->setLoginusername(user);
    Main->setLoginpassword(password);
    Main->setLoginurl(url);
}

void MainFixture::SignIn(const QString &user, const QString &password)
{
    Main->setLoginusername(user);
    Main->setLoginpassword(password);
    Main->LoginButtonClick();
}

namespace {
RefServer::Settings DemoServerSettings(const QTemporaryDir &folder, bool https)
{
    RefServer::Settings settings;
    settings.Https = https;
    RefServer::CertificateFiles files;
    QString error;
    // When the certificate cannot be made, Https stays set but no certificate or key path is
    // given.
    if (https && RefServer::MakeSelfSignedCertificate(folder.path(), &files, &error)) {
        settings.CertificatePath = files.CertificatePath;
        settings.KeyPath = files.KeyPath;
    }
    return settings;
}
} // namespace

DemoServer::DemoServer(bool withCredentials, bool https)
    : Server(DemoServerSettings(CertificateFolder, https))
{
    QString error;
    // Started ends up true only when both the configuration load and Start succeed. The && skips
    // Start entirely when loading failed.
    Started = Server.LoadConfigurationFile(QStringLiteral(OXLET_REFSERVER_DEMO_CONFIG), &error);
    if (withCredentials)
        Server.SetCredentials(RefServer::AuthScheme::Digest, DemoUser, DemoPassword);
    Started = Started && Server.Start(&error);
}

QString UnusedAddress()
{
    // A port that was free a moment ago: a server binds it and lets it go again.
    RefServer::ReferenceServer probe;
    QString error;
    probe.Start(&error);
    const QString address = probe.Address();
    // Once the probe stops, the port is free only until something else binds it.
    probe.Stop();
    return address;
}
