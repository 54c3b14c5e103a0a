// The audit windows the main window opens for a started audit, and what it does when they close.
#include "Tmain.h"

#include "AuditWindowLauncher.h"
#include "ChecklistFile.h"
#include "ConfigFile.h"
#include "ModalResult.h"
#include "TCustomAuditsScreen.h"
#include "Tsingleobservationauditscreen.h"
#include "Utils.h"

#include <QFileInfo>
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
    // When the window finishes, PhoneAuditClosed runs first and the screen is only deleted later;
    // its destroyed signal then reaches AuditWindowClosed.
    connect(screen, &Tsingleobservationauditscreen::finished, this, [this, screen](int result) {
        PhoneAuditClosed(result);
        screen->deleteLater();
    });
    fPhoneAuditScreen = screen;
    connect(screen, &QObject::destroyed, this, &Tmain::AuditWindowClosed);
    Q_EMIT auditWindowOpenChanged();
    // If the window cannot be opened, the cancelled close saves the settings and clears the audit.
    // The direct delete still emits destroyed, so AuditWindowClosed runs as well.
    if (!ShowAuditWindow(screen, QString::fromLatin1(Tsingleobservationauditscreen::ViewUrl))) {
        PhoneAuditClosed(mrCancel);
        delete screen;
    }
}

void Tmain::OpenCustomAuditWindow()
{
    auto *screen = new TCustomAuditsScreen(this);
    screen->Init(fCustomAuditObj.get());
    // Only deletion follows the finish. The destroyed connections below then drop the custom audit
    // and run AuditWindowClosed.
    connect(screen, &TCustomAuditsScreen::finished, screen, &QObject::deleteLater);
    connect(screen, &TCustomAuditsScreen::saved, this, [this](const QString &path) {
        AddLog(u"New Custom Audit "_s + QFileInfo(path).completeBaseName() + u" completed."_s);
    });
    // The custom audit goes with its window, whatever the result.
    connect(screen, &QObject::destroyed, this, [this] { fCustomAuditObj.reset(); });
    fCustomAuditScreen = screen;
    connect(screen, &QObject::destroyed, this, &Tmain::AuditWindowClosed);
    Q_EMIT auditWindowOpenChanged();
    // Deleting here also fires the destroyed handlers, so the custom audit is dropped even though
    // no window was shown.
    if (!ShowAuditWindow(screen, QString::fromLatin1(TCustomAuditsScreen::ViewUrl)))
        delete screen;
}

void Tmain::ResumeChecklist(const QString &autosavePath)
{
    TChecklist checklist;
    QString error;
    // On a read failure nothing is changed, and no window opens.
    if (!LoadChecklistFile(autosavePath, &checklist, &error)) {
        ShowMessage(u"The checklist could not be read again: "_s + error +
                    u". Its autosave stays in the data folder."_s);
        return;
    }
    AddLog(u"Interrupted Custom Audit "_s + checklist.SessionName + u" resumed"_s);
    // Set before the window opens, because OpenCustomAuditWindow hands fCustomAuditObj to the
    // screen's Init.
    fCustomAuditObj = CustomAuditOf(checklist);
    FStartedAuditWindow = awCustom;
    OpenCustomAuditWindow();
}

void Tmain::OpenTabletAuditWindow()
{
    auto *screen = new Tnuboauditscreen(this);
    screen->Init(fAuditObj.get(), FLastVisiblePage);
    // The saved session is completed at once; the window stays until its result has been read.
    connect(screen, &Tnuboauditscreen::completed, this, [this] { TabletAuditClosed(mrOk); });
    connect(screen, &Tnuboauditscreen::finished, screen, &QObject::deleteLater);
    fTabletAuditScreen = screen;
    connect(screen, &QObject::destroyed, this, &Tmain::AuditWindowClosed);
    Q_EMIT auditWindowOpenChanged();
    if (!ShowAuditWindow(screen, QString::fromLatin1(Tnuboauditscreen::ViewUrl)))
        delete screen;
}

void Tmain::AuditWindowClosed()
{
    // The window and its controller are gone: what they held goes back to the system.
    ReleaseFreedHeap();
    Q_EMIT auditWindowOpenChanged();
    // Recovery is offered only when the drawers are enabled and no audit window remains open.
    if (FDrawersEnabled && !auditWindowOpen())
        fRecovery->Offer();
}

void Tmain::ResumeAudit(const QString &sessionName, bool singleObservation)
{
    // Cleared so that a completion flag left from an earlier phone audit cannot keep
    // PhoneAuditClosed from logging this session.
    fPhoneAuditCompleted = false;
    if (singleObservation) {
        AddLog(u"Interrupted Phone Audit "_s + sessionName + u" resumed"_s);
        FStartedAuditWindow = awPhone;
        OpenPhoneAuditWindow();
        return;
    }
    AddLog(u"Interrupted Tablet Audit "_s + sessionName + u" resumed"_s);
    // Every page that holds an observation is shown, also beyond the configured number.
    FLastVisiblePage = ConfigFile::ReadPages();
    // For example, with 3 configured pages, AuditPages of 8 and data only on page 6, the loop ends
    // with FLastVisiblePage at 6. Pages without data never lower it.
    for (qint32 page = FLastVisiblePage + 1; page <= AuditPages; ++page)
        if (fAuditObj->DataOnPage(page))
            FLastVisiblePage = page;
    FStartedAuditWindow = awTablet;
    OpenTabletAuditWindow();
}
