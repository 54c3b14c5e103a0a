#include "UiSetup.h"

#include "InstanceLock.h"
#include "PrimaryScreen.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlApplicationEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickStyle>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Hands every request for a remote address to a scheme no one serves, so that it fails at once
// without a byte on the network.
class TLocalOnlyNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        const QString scheme = request.url().scheme();
        if (scheme == u"qrc"_s || scheme == u"file"_s || scheme.isEmpty())
            return QNetworkAccessManager::createRequest(op, request, outgoingData);
        QNetworkRequest refused(request);
        refused.setUrl(QUrl(u"refused:"_s + request.url().toString()));
        return QNetworkAccessManager::createRequest(op, refused, outgoingData);
    }
};

class TLocalOnlyFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override
    {
        return new TLocalOnlyNetworkAccessManager(parent);
    }
};

// The data folder's lock for as long as the engine, and with it the program, lives.
class InstanceLockHolder : public QObject
{
public:
    explicit InstanceLockHolder(QObject *parent) : QObject(parent) {}
    TInstanceLock Lock;
};
} // namespace

namespace UiSetup {

void ConfigureEngine(QQmlEngine &engine)
{
    // The engine does not own its factory; one serves every engine of the process.
    static TLocalOnlyFactory factory;
    engine.setNetworkAccessManagerFactory(&factory);
}

void ConfigureStyle()
{
    QQuickStyle::setStyle(u"Material"_s);
}

void StartMainWindow(QQmlApplicationEngine &engine)
{
    QGuiApplication::setApplicationName(u"oxlet"_s);
    QGuiApplication::setOrganizationName(u"Astrelle"_s);
    ConfigureStyle();
    // The device type (which audit window opens) follows the screen the program starts on.
    RegisterPrimaryScreen(DescribePrimaryScreen());
    ConfigureEngine(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &engine,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    auto *holder = new InstanceLockHolder(&engine);
    if (!holder->Lock.TryLock()) {
        const QString message = QString::fromUtf16(AlreadyRunningText);
        qCritical("%s", qUtf8Printable(message));
        // Only the window's answer ends this start, with its own exit code.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        engine.setInitialProperties({{u"message"_s, message}});
        engine.load(QUrl(QString::fromLatin1(AlreadyRunningViewUrl)));
        return;
    }
    engine.load(QUrl(QString::fromLatin1(MainViewUrl)));
}
} // namespace UiSetup
