// The audit windows the main window opens for a started audit, and what it does when they close.
#include "Tmain.h"

#include "AuditWindowLauncher.h"
#include "ModalResult.h"
#include "TCustomAuditsScreen.h"
#include "Tsingleobservationauditscreen.h"

#include <QQuickWindow>

using namespace Qt::StringLiterals;

QWindow *Tmain::MainWindow() const
{
    for (QObject *owner = parent(); owner; owner = owner->parent())
        if (auto *window = qobject_cast<QWindow *>(owner))
            return window;
    return nullptr;
}

bool Tmain::ShowAuditWindow(QObject *controller, const QString &url)
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return true;
    QString error;
    if (OpenAuditWindow(*engine, url, controller, MainWindow(), &error))
        return true;
    AddLog(u"The audit window could not be opened. "_s + error);
    return false;
}

void Tmain::OpenPhoneAuditWindow()
{
    auto *screen = new Tsingleobservationauditscreen(this);
    screen->Init(fAuditObj.get());
    connect(screen, &Tsingleobservationauditscreen::fOnCompletedAudit, this,
            &Tmain::CompletePhoneAudit);
    connect(screen, &Tsingleobservationauditscreen::finished, this, [this, screen](int result) {
        PhoneAuditClosed(result);
        screen->deleteLater();
    });
    fPhoneAuditScreen = screen;
    if (!ShowAuditWindow(screen, QString::fromLatin1(Tsingleobservationauditscreen::ViewUrl))) {
        PhoneAuditClosed(mrCancel);
        delete screen;
    }
}

void Tmain::OpenCustomAuditWindow()
{
    auto *screen = new TCustomAuditsScreen(this);
    screen->Init(fCustomAuditObj.get());
    connect(screen, &TCustomAuditsScreen::finished, screen, &QObject::deleteLater);
    // The custom audit goes with its window, whatever the result.
    connect(screen, &QObject::destroyed, this, [this] { fCustomAuditObj.reset(); });
    fCustomAuditScreen = screen;
    if (!ShowAuditWindow(screen, QString::fromLatin1(TCustomAuditsScreen::ViewUrl)))
        delete screen;
}

void Tmain::OpenTabletAuditWindow()
{
    auto *screen = new Tnuboauditscreen(this);
    screen->Init(fAuditObj.get(), FLastVisiblePage);
    // The saved session is completed at once; the window stays until its result has been read.
    connect(screen, &Tnuboauditscreen::completed, this, [this] { TabletAuditClosed(mrOk); });
    connect(screen, &Tnuboauditscreen::finished, screen, &QObject::deleteLater);
    fTabletAuditScreen = screen;
    if (!ShowAuditWindow(screen, QString::fromLatin1(Tnuboauditscreen::ViewUrl)))
        delete screen;
}
