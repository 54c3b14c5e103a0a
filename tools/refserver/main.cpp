// oxlet-refserver: the reference server as a program, for the demo and for trying the client by
// hand. Serves on 127.0.0.1 until it receives SIGINT or SIGTERM.
#include "ReferenceServer.h"
#include "SelfSignedCertificate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <pthread.h>

using namespace Qt::StringLiterals;

namespace {

// Returns 1 so that main can end with "return fail(...)" as its exit status.
int fail(const QString &message)
{
    std::fprintf(stderr, "oxlet-refserver: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The signals that end the server are taken by sigwait below. They are blocked before any
    // thread starts, so that every thread inherits the mask and none is interrupted by them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"oxlet-refserver"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Reference server standing in for the Veltrane server, on 127.0.0.1."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on (0: any free port)."_s,
                                        u"port"_s, u"0"_s);
    const QCommandLineOption httpsOption(
        u"https"_s, u"Serve HTTPS (a self-signed certificate is made when none is given)."_s);
    const QCommandLineOption certOption(u"cert"_s, u"PEM certificate for HTTPS."_s, u"file"_s);
    const QCommandLineOption keyOption(u"key"_s, u"PEM private key for HTTPS."_s, u"file"_s);
    const QCommandLineOption configOption(
        u"config"_s, u"Configuration file to publish (UTF-16 LE or UTF-8)."_s, u"file"_s);
    const QCommandLineOption dataOption(u"data"_s, u"Folder where uploads are stored."_s,
                                        u"folder"_s);
    const QCommandLineOption userOption(u"user"_s, u"User name for HTTP authentication."_s,
                                        u"name"_s);
    const QCommandLineOption passwordOption(u"password"_s, u"Password for HTTP authentication."_s,
                                            u"password"_s);
    const QCommandLineOption authOption(u"auth"_s, u"HTTP authentication: basic or digest."_s,
                                        u"scheme"_s, u"basic"_s);
    const QCommandLineOption printPortOption(u"print-port"_s,
                                             u"Print the port on standard output once serving."_s);
    parser.addOptions({portOption, httpsOption, certOption, keyOption, configOption, dataOption,
                       userOption, passwordOption, authOption, printPortOption});
    // QCommandLineParser::process prints help or an unknown-option error and exits the program
    // itself.
    parser.process(app);

    RefServer::Settings settings;
    bool portOk = false;
    // The text is checked before it is narrowed to quint16, so "70000" is refused instead of
    // wrapping to 4464; "-1" and non-numbers fail toUInt.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535)
        return fail(u"--port takes a number from 0 to 65535."_s);
    settings.Port = static_cast<quint16>(port);
    settings.UploadFolder = parser.value(dataOption);
    // The program always logs one line per request on standard error.
    settings.LogRequests = true;

    RefServer::AuthScheme scheme = RefServer::AuthScheme::None;
    // --auth is read only when --user is set, so without --user there is no authentication, and a
    // bad --auth or a lone --password is ignored.
    if (parser.isSet(userOption)) {
        const QString auth = parser.value(authOption).toLower();
        if (auth == u"basic"_s)
            scheme = RefServer::AuthScheme::Basic;
        else if (auth == u"digest"_s)
            scheme = RefServer::AuthScheme::Digest;
        else
            return fail(u"--auth takes basic or digest."_s);
    }

    // The temporary folder is declared before the server, so it outlives it; its destructor
    // deletes any generated certificate only after the server is gone.
    QTemporaryDir certificateFolder;
    settings.Https = parser.isSet(httpsOption);
    if (settings.Https) {
        settings.CertificatePath = parser.value(certOption);
        settings.KeyPath = parser.value(keyOption);
        // Exactly one of --cert and --key is an error; when both are missing, a certificate is
        // generated.
        if (settings.CertificatePath.isEmpty() != settings.KeyPath.isEmpty())
            return fail(u"--cert and --key go together."_s);
        if (settings.CertificatePath.isEmpty()) {
            RefServer::CertificateFiles files;
            QString error;
            // An empty error means the temporary folder failed, since MakeSelfSignedCertificate
            // fills *error whenever it returns false.
            if (!certificateFolder.isValid() ||
                !RefServer::MakeSelfSignedCertificate(certificateFolder.path(), &files, &error))
                return fail(error.isEmpty() ? u"Cannot make a temporary folder."_s : error);
            settings.CertificatePath = files.CertificatePath;
            settings.KeyPath = files.KeyPath;
        }
    }

    RefServer::ReferenceServer server(settings);
    server.SetCredentials(scheme, parser.value(userOption), parser.value(passwordOption));
    QString error;
    // The configuration is loaded before Start, so the first download already sees it.
    if (parser.isSet(configOption) &&
        !server.LoadConfigurationFile(parser.value(configOption), &error))
        return fail(error);
    if (!server.Start(&error))
        return fail(error);
    if (parser.isSet(printPortOption)) {
        // The port is printed only after Start, so it is the bound port even with --port 0; the
        // flush lets a parent reading a pipe see it at once.
        std::printf("%u\n", static_cast<unsigned>(server.Port()));
        std::fflush(stdout);
    }

    int received = 0;
    // This works only because the signals were blocked at the start; sigwait takes the signal
    // instead of ending the process, and the signal's number is not used.
    sigwait(&endSignals, &received);
    server.Stop();
    return 0;
}
