// The typical audit through the program's own main window, offscreen: the sign-in page against the
// reference server (the first sign-in runs the initial sync, the next one checks the password),
// the new-audit drawer's Start Audit, the hand-hygiene window, stop and save, the audits-to-sync
// drawer with the session's compliance, its summary page, and the sync.
#include "ConfigFile.h"
#include "Constants.h"
#include "ReferenceServer.h"
#include "TestSupport.h"
#include "Tmain.h"
#include "Tnuboauditscreen.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString DemoUser = u"demo"_s;
const QString DemoPassword = u"demo1234"_s;

bool isOpen(const ViewHarness &view, const QString &name)
{
    QObject *popup = view.Find(name);
    return popup && popup->property("opened").toBool();
}

bool isClosed(const ViewHarness &view, const QString &name)
{
    QObject *popup = view.Find(name);
    return popup && !popup->property("visible").toBool();
}

// The window that shows a controller.
QQuickWindow *ControllerWindow(QObject *controller)
{
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->property("controller").value<QObject *>() == controller)
            return qobject_cast<QQuickWindow *>(window);
    return nullptr;
}

} // namespace

class TestTypicalAudit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signInRecordSaveSummariseSync();
};

void TestTypicalAudit::signInRecordSaveSummariseSync()
{
    TestSupport::TempHome home;
    QTemporaryDir uploads;
    RefServer::Settings settings;
    settings.UploadFolder = uploads.path();
    RefServer::ReferenceServer server(settings);
    QString error;
    QVERIFY2(server.Start(&error), qPrintable(error));
    QVERIFY2(server.LoadConfigurationFile(QStringLiteral(OXLET_REFSERVER_DEMO_CONFIG), &error),
             qPrintable(error));
    server.SetCredentials(RefServer::AuthScheme::Digest, DemoUser, DemoPassword);

    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    QPointer<QQuickWindow> mainWindow = view.Window();
    auto *main = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QVERIFY(main);

    // The first sign-in: no organisation yet, so Login runs the initial sync.
    QVERIFY(view.Type(u"loginusername"_s, DemoUser));
    QVERIFY(view.Type(u"loginpassword"_s, DemoPassword));
    QVERIFY(view.Replace(u"loginurl"_s, server.Address()));
    view.Screenshot(u"e2e-signin"_s);
    QVERIFY(view.Click(u"LoginButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(view.Shown(u"statuspage"_s), 20000);
    QCOMPARE(main->AuditObj().Company(), u"St. Brigid Regional Health"_s);
    QVERIFY(!server.Requests(RefServer::Endpoint::ConfigurationDownload).isEmpty());

    // Out, and in again: now the password is checked against the downloaded auditors.
    main->LogoutClick();
    QTRY_VERIFY(view.Item(u"Login"_s)->isVisible());
    QVERIFY(view.Replace(u"loginpassword"_s, DemoPassword));
    QVERIFY(view.Click(u"LoginButton"_s));
    QTRY_VERIFY(view.Shown(u"statuspage"_s));
    QVERIFY(main->AuditObj().Log().Lines().last().contains(u"User demo logged in."_s));

    // A new hand-hygiene audit from the drawer.
    QVERIFY(view.Click(u"quicknew"_s));
    QTRY_VERIFY(isOpen(view, u"newAuditPopup"_s));
    view.Screenshot(u"e2e-newaudit"_s);
    QVERIFY(view.Click(u"startauditbutton"_s));
    QTRY_VERIFY(isClosed(view, u"newAuditPopup"_s));
    QPointer<Tnuboauditscreen> tablet = main->TabletAuditScreen();
    QVERIFY(tablet);
    QPointer<QQuickWindow> auditWindow;
    QTRY_VERIFY(auditWindow = ControllerWindow(tablet));
    const QString session = main->AuditObj().StoredSessionName();

    // Two observations of a provider: a rub before patient contact, a miss after it.
    QVERIFY(view.Adopt(auditWindow));
    QVERIFY(view.Click(u"hcptype1"_s));
    QTRY_VERIFY(isOpen(view, u"hcptypepopup"_s));
    QVERIFY(view.Click(u"hcplist1"_s));
    QTRY_VERIFY(isClosed(view, u"hcptypepopup"_s));
    for (const QString &moment : {u"m11"_s, u"m42"_s}) {
        QVERIFY(view.Click(moment));
        QTRY_VERIFY(isOpen(view, u"IndicatorActionPopUp"_s));
        view.Click(u"auditruntime"_s);
        QTRY_VERIFY(isClosed(view, u"IndicatorActionPopUp"_s));
    }
    QVERIFY(view.Click(u"rub1"_s));
    QCOMPARE(main->AuditObj().CompletedObservations(), 2);

    // Stop and save.
    QVERIFY(view.Click(u"stopButton"_s));
    QTRY_VERIFY(isOpen(view, u"confirmationDialog"_s));
    tablet->DialogResult(true);
    QTRY_VERIFY(isOpen(view, u"sessionResultCard"_s));
    QCOMPARE(view.Find(u"resultOverall"_s)->property("text").toString(),
             u"1 of 2, 50 % (9-91 %)"_s);
    QVERIFY(view.Click(u"resultDoneButton"_s));
    QTRY_VERIFY(auditWindow.isNull());
    QVERIFY(QFile::exists(DataFilePath(session + u".nubo"_s)));

    // The audits-to-sync drawer lists it with one pass out of two; a double tap shows its summary.
    QVERIFY(view.Adopt(mainWindow));
    QVERIFY(view.Click(u"Show"_s));
    QTRY_VERIFY(isOpen(view, u"splitview"_s));
    QTRY_COMPARE(main->auditstosynclist()->rowCount(), 1);
    QCOMPARE(main->auditstosynclist()
                 ->data(main->auditstosynclist()->index(0), TAuditsToSyncModel::ComplianceRole)
                 .toString(),
             u"(1/2) 50 %"_s);
    view.Screenshot(u"e2e-auditstosync"_s);
    main->setAuditstosynclistItemIndex(0);
    main->auditstosynclistDblClick();
    QTRY_VERIFY(view.Item(u"summarypage"_s)->isVisible());
    QTRY_VERIFY(isClosed(view, u"splitview"_s));
    QVERIFY(main->summarytext().contains(u"Audit Summary for "_s + session));
    view.Screenshot(u"e2e-summary"_s);
    QVERIFY(view.Click(u"auditSummaryBackButton"_s));
    QTRY_COMPARE(main->currentPage(), u"statuspage"_s);

    // The sync button uploads it.
    main->syncButtonClick();
    QTRY_VERIFY_WITH_TIMEOUT(server.Uploads().size() == 1 && !main->syncinprogress(), 20000);
    QCOMPARE(server.Uploads().first().SessionName, session);
    QTRY_VERIFY(QFile::exists(DataFilePath(session + u".bak"_s)));
    QCOMPARE(ConfigFile::Read().KeyCount(u"Audit Headers"_s), 0);
    QVERIFY(ConfigFile::ReadLastSync() > 0);
    QTRY_COMPARE(main->auditstosynclist()->rowCount(), 0);
}

QTEST_MAIN(TestTypicalAudit)
#include "tst_typicalaudit.moc"
