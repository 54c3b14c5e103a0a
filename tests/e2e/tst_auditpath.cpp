// A typical audit from sign-in to the server: the first sign-in downloads the configuration from
// the reference server (on loopback, asking for the demo account), a normal sign-in checks the
// password against it, an audit is recorded in the real window offscreen (the hand-hygiene window,
// then the phone window) by clicking what an auditor clicks, saved, listed with its compliance,
// summarised, and uploaded by the full sync; the server holds the sync file and the device has
// set the session aside.
#include "AuditObj.h"
#include "AuditWindowLauncher.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "IniDocument.h"
#include "PasswordHash.h"
#include "PublishedConfiguration.h"
#include "ReferenceServer.h"
#include "SyncRunner.h"
#include "TestSupport.h"
#include "Tmain.h"
#include "Tnuboauditscreen.h"
#include "Tsingleobservationauditscreen.h"
#include "ViewHarness.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString DemoUser = u"demo"_s;
const QString DemoPassword = u"demo1234"_s;

// A press on the status line, where nothing reacts, closes the indicator actions offered after
// a moment, as a person passes them over.
bool passOverIndicatorActions(ViewHarness &view)
{
    if (!view.WaitOpened(u"IndicatorActionPopUp"_s))
        return false;
    view.Click(u"auditruntime"_s);
    return view.WaitClosed(u"IndicatorActionPopUp"_s);
}

// Opens the type chooser of a group head, optionally saves what it shows, and picks a row.
bool chooseProviderType(ViewHarness &view, int head, int row, const QString &screenshot = {})
{
    if (!view.Click(u"hcptype"_s + QString::number(head)) || !view.WaitOpened(u"hcptypepopup"_s))
        return false;
    if (!screenshot.isEmpty())
        view.Screenshot(screenshot);
    return view.Click(u"hcplist"_s + QString::number(row)) && view.WaitClosed(u"hcptypepopup"_s);
}

// The Data value of an observation split into its twenty fields.
QStringList fields(const IniDocument &sync, const QString &key)
{
    QStringList values = sync.ReadString(u"Data"_s, key).split(u'|');
    if (!values.isEmpty() && values.last().isEmpty())
        values.removeLast();
    return values;
}

// The device, the server and the main window's controller for one audit's way.
struct AuditPath
{
    AuditPath() : clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
    {
        settings.UploadFolder = uploads.path();
    }

    // Starts the server, then signs in for the first time (the full sync downloads the
    // configuration) and a second time (the password is checked against it).
    void signIn()
    {
        server = std::make_unique<RefServer::ReferenceServer>(settings);
        QString error;
        QVERIFY2(server->Start(&error), qPrintable(error));
        QVERIFY2(server->LoadConfigurationFile(QStringLiteral(OXLET_REFSERVER_DEMO_CONFIG), &error),
                 qPrintable(error));
        server->SetCredentials(RefServer::AuthScheme::Digest, DemoUser, DemoPassword);

        TAuditObj &audit = main.AuditObj();
        QVERIFY2(audit.Company().isEmpty(), "a fresh device knows no organisation");
        QVERIFY(!audit.CanAudit());
        TAccountRec account = audit.Account();
        account.HostName = server->Address();
        account.SyncMethod = smVeltrane;
        QVERIFY(audit.setAccount(account, &error));
        audit.setCurrentLoggedInUser(DemoUser);
        QVERIFY(audit.SaveConfigurationSettings(&error));
        sync(0);
        QCOMPARE(audit.Company(), u"St. Brigid Regional Health"_s);
        QVERIFY(audit.CanAudit());
        QCOMPARE(audit.Account().HostName, server->Address());

        const TObserverObj *auditor = audit.GetAuditorByName(DemoUser);
        QVERIFY(auditor);
        QCOMPARE(HashPassword(DemoPassword).toUpper(), auditor->Password().toUpper());
        QVERIFY(HashPassword(u"demo12345"_s).toUpper() != auditor->Password().toUpper());
        // Signed in: the window's drawers and the pages behind them are the auditor's.
        main.ShowStatusPage();
    }

    // A new audit as the new-audit drawer starts one: the demo auditor, the first facility and
    // unit, now.
    void startAudit()
    {
        TAuditObj &audit = main.AuditObj();
        audit.ClearAll(true);
        audit.setFacility(0);
        audit.setPatientCareArea(0);
        audit.setAuditor(audit.FindAuditorIndexByUsername(DemoUser));
        audit.setMomentMethod(MomentMethodFromOrdinal(ConfigFile::ReadAuditMomentMethod()));
        audit.setAutoStopDuration(ConfigFile::ReadAutoStopTimer());
        audit.setDate(DateTimeToFloat(QDateTime(clock.Current().date(), QTime(0, 0))));
        audit.setTime(DateTimeToFloat(QDateTime(QDate(1899, 12, 30), clock.Current().time())));
        audit.setStartTime(Now());
        audit.setSessionName(audit.SessionName());
        session = audit.StoredSessionName();
        QVERIFY(!session.isEmpty());
    }

    // The full sync as the sync button runs it; uploadsBefore counts the earlier ones.
    void sync(int uploadsBefore)
    {
        QSignalSpy synced(&runner, &TSyncRunner::finished);
        QVERIFY(runner.start(main.AuditObj(), DemoUser, DemoPassword));
        QVERIFY(synced.wait(20000));
        QCOMPARE(synced.first().first().value<TResultCode>(), rcOK);
        QCOMPARE(server->Uploads().size(), uploadsBefore);
    }

    // The saved session in the audits-to-sync list, and its summary naming those texts.
    void checkListedAndSummarised(const QString &compliance, const QStringList &texts)
    {
        QVERIFY(QFile::exists(DataFilePath(session + u".nubo"_s)));
        QVERIFY(!QFile::exists(DataFilePath(session + u".nuboautosave"_s)));
        main.RefreshAuditsToSync();
        TAuditsToSyncModel &list = *main.auditstosynclist();
        QCOMPARE(list.rowCount(), 1);
        const QModelIndex row = list.index(0);
        QCOMPARE(list.data(row, TAuditsToSyncModel::SessionNameRole).toString(), session);
        QCOMPARE(list.data(row, TAuditsToSyncModel::ComplianceRole).toString(), compliance);
        QCOMPARE(list.data(row, TAuditsToSyncModel::AuditorNameRole).toString(), DemoUser);

        // Opened by a double tap on the item.
        main.setAuditstosynclistItemIndex(0);
        main.auditstosynclistDblClick();
        QCOMPARE(main.currentPage(), u"summarypage"_s);
        QVERIFY(main.summarybrowser());
        QVERIFY(main.summarytext().contains(u"Audit Summary for "_s + session));
        for (const QString &text : texts)
            QVERIFY2(main.summarytext().contains(text.toHtmlEscaped()), qPrintable(text));
        main.auditSummaryBackButtonClick();
    }

    // Syncs; the server holds the session's sync file, returned; the device has set the
    // session aside, emptied its list and kept the time of the sync.
    IniDocument uploadAndCheck(int pass, int total)
    {
        IniDocument none;
        const qsizetype before = server->Uploads().size();
        [&] {
            sync(static_cast<int>(before) + 1);
        }();
        if (QTest::currentTestFailed())
            return none;
        const RefServer::StoredUpload received = server->Uploads().last();
        [&] {
            QCOMPARE(received.SessionName, session);
            QVERIFY(QFile::exists(received.FilePath));
            QVERIFY(!QFile::exists(DataFilePath(session + u".nubo"_s)));
            QVERIFY(QFile::exists(DataFilePath(session + u".bak"_s)));
            QCOMPARE(ConfigFile::Read().KeyCount(u"Audit Headers"_s), 0);
            QVERIFY(ConfigFile::ReadLastSync() > 0);
            main.RefreshAuditsToSync();
            QCOMPARE(main.auditstosynclist()->rowCount(), 0);
        }();
        const IniDocument sync =
            IniDocument::FromBytes(received.Body, IniDocument::Encoding::Windows1252);
        [&] {
            QCOMPARE(sync.ReadString(u"Header"_s, u"Name"_s), session);
            QCOMPARE(sync.ReadString(u"Header"_s, u"ObserverID"_s), u"101"_s);
            QCOMPARE(sync.ReadString(u"Header"_s, u"Pass"_s), QString::number(pass));
            QCOMPARE(sync.ReadString(u"Header"_s, u"Total"_s), QString::number(total));
            QCOMPARE(sync.ReadString(u"Header"_s, u"Facility"_s),
                     main.AuditObj().GetFacilityName());
            QVERIFY(sync.KeyCount(u"Transaction"_s) > 0);
            QVERIFY(sync.ReadString(u"Transaction"_s, u"0"_s).endsWith(u'|'));
        }();
        return sync;
    }

    TestSupport::TempHome home;
    TestSupport::FixedClock clock;
    QTemporaryDir uploads;
    RefServer::Settings settings;
    std::unique_ptr<RefServer::ReferenceServer> server;
    Tmain main;
    TSyncRunner runner;
    QString session;
};

} // namespace

class TestAuditPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handHygieneAuditFromSignInToServer();
    void phoneAuditFromSignInToServer();
};

void TestAuditPath::handHygieneAuditFromSignInToServer()
{
    AuditPath path;
    path.signIn();
    if (QTest::currentTestFailed())
        return;
    path.startAudit();
    TAuditObj &audit = path.main.AuditObj();
    TestSupport::FixedClock &clock = path.clock;
    QString error;

    ViewHarness view;
    Tnuboauditscreen screen;
    screen.Init(&audit, ConfigFile::ReadPages());
    QSignalSpy completed(&screen, &Tnuboauditscreen::finished);
    QPointer<QQuickWindow> window = OpenAuditWindow(
        view.Engine(), QString::fromLatin1(Tnuboauditscreen::ViewUrl), &screen, nullptr, &error);
    QVERIFY2(window, qPrintable(error));
    QVERIFY(view.Adopt(window));
    // Group 1: one provider type; before patient contact with a rub, after patient contact with
    // soap and water, after the surroundings without hand hygiene and a predefined note; gloves
    // and a scratch pad.
    QVERIFY(chooseProviderType(view, 1, 1, u"e2e-handhygiene-typechooser"_s));
    const QString firstType = view.Find(u"hcptype1"_s)->property("text").toString();
    QVERIFY(view.Click(u"m11"_s));
    QVERIFY(passOverIndicatorActions(view));
    QVERIFY(view.Click(u"rub1"_s));
    clock.AdvanceMSecs(20000);
    QVERIFY(view.Click(u"m42"_s));
    QVERIFY(passOverIndicatorActions(view));
    QVERIFY(view.Click(u"wash2"_s));
    clock.AdvanceMSecs(20000);
    QVERIFY(view.Click(u"m53"_s));
    QVERIFY(passOverIndicatorActions(view));
    QVERIFY(view.Click(u"note3"_s));
    QVERIFY(view.WaitOpened(u"ObservationNotePopup"_s));
    QVERIFY(view.ChooseInComboBox(u"predefinedobservationdropdown"_s, 2));
    const QString note = view.Find(u"observationnote"_s)->property("text").toString();
    QVERIFY(!note.isEmpty());
    view.Screenshot(u"e2e-handhygiene-note"_s);
    QVERIFY(view.Click(u"observationnoteokbutton"_s));
    QVERIFY(view.WaitClosed(u"ObservationNotePopup"_s));
    QVERIFY(view.Click(u"attr1"_s));
    QVERIFY(view.WaitOpened(u"AttributePopup"_s));
    QVERIFY(view.Click(u"Gloves"_s));
    view.Screenshot(u"e2e-handhygiene-attributes"_s);
    QVERIFY(view.Click(u"Done"_s));
    QVERIFY(view.WaitClosed(u"AttributePopup"_s));
    QVERIFY(view.Click(u"scratchpad1"_s));
    for (const QChar c : u"tall"_s)
        QTest::keyClick(window, c.toLatin1());
    QTest::keyClick(window, Qt::Key_Tab);

    // Group 2: another provider type; a rub before patient contact, a miss after it.
    clock.AdvanceMSecs(20000);
    QVERIFY(chooseProviderType(view, 5, 2));
    const QString secondType = view.Find(u"hcptype5"_s)->property("text").toString();
    QVERIFY(firstType != secondType);
    QVERIFY(view.Click(u"m15"_s));
    QVERIFY(passOverIndicatorActions(view));
    QVERIFY(view.Click(u"rub5"_s));
    clock.AdvanceMSecs(20000);
    QVERIFY(view.Click(u"m46"_s));
    QVERIFY(passOverIndicatorActions(view));
    QVERIFY(view.Item(u"miss6"_s)->property("stylePressed").toBool());
    QCOMPARE(audit.CompletedObservations(), 5);
    view.Screenshot(u"e2e-handhygiene-page"_s);

    // Stop, and yes.
    clock.AdvanceMSecs(60000);
    QVERIFY(view.Click(u"stopButton"_s));
    QObject *dialog = view.Find(u"confirmationDialog"_s);
    QTRY_VERIFY(dialog->property("opened").toBool());
    view.Screenshot(u"e2e-handhygiene-stop"_s);
    QQuickItem *yes =
        ViewHarness::ItemWithText(dialog->property("footer").value<QQuickItem *>(), u"Yes"_s);
    QVERIFY(yes);
    QVERIFY(view.Click(yes));
    // The result for the feedback on the spot, then Done closes the window.
    QVERIFY(view.WaitOpened(u"sessionResultCard"_s));
    QCOMPARE(view.Find(u"resultOverall"_s)->property("text").toString(),
             u"3 of 5, 60 % (23-88 %)"_s);
    view.Screenshot(u"e2e-handhygiene-result"_s);
    QVERIFY(view.Click(u"resultDoneButton"_s));
    QTRY_COMPARE(completed.size(), 1);
    QTRY_VERIFY(!window);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));

    // Listed with three passes out of five, summarised, uploaded.
    path.checkListedAndSummarised(u"(3/5) 60 %"_s, {firstType, secondType, note});
    if (QTest::currentTestFailed())
        return;
    const IniDocument sync = path.uploadAndCheck(3, 5);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(sync.Keys(u"Data"_s), (QStringList{u"1:1"_s, u"1:2"_s, u"1:3"_s, u"2:1"_s, u"2:2"_s}));
    // Fields: 1 provider, 3 moment 1, 7 moment 4, 11 moment 5, 12 rub, 13 wash, 14 missed,
    // 15 gloves.
    const QStringList rubbed = fields(sync, u"1:1"_s);
    QCOMPARE(rubbed.size(), 20);
    QCOMPARE(rubbed[2], u"1"_s);
    QCOMPARE(rubbed[11], u"1"_s);
    QCOMPARE(rubbed[13], u"0"_s);
    QCOMPARE(rubbed[14], u"1"_s);
    const QStringList washed = fields(sync, u"1:2"_s);
    QCOMPARE(washed[6], u"1"_s);
    QCOMPARE(washed[12], u"1"_s);
    const QStringList missed = fields(sync, u"1:3"_s);
    QCOMPARE(missed[10], u"1"_s);
    QCOMPARE(missed[13], u"1"_s);
    QCOMPARE(missed[0], rubbed[0]);
    QVERIFY(fields(sync, u"2:1"_s)[0] != rubbed[0]);
    QCOMPARE(fields(sync, u"2:2"_s)[13], u"1"_s);
    QCOMPARE(sync.ReadString(u"Notes1:3"_s, u"0"_s), note);
    QCOMPARE(sync.ReadString(u"ScratchPad1:1"_s, u"0"_s), u"tall"_s);
}

void TestAuditPath::phoneAuditFromSignInToServer()
{
    AuditPath path;
    path.signIn();
    if (QTest::currentTestFailed())
        return;
    path.startAudit();
    TAuditObj &audit = path.main.AuditObj();

    // The controller outlives its view.
    Tsingleobservationauditscreen screen;
    ViewHarness view;
    screen.Init(&audit);
    QSignalSpy completed(&screen, &Tsingleobservationauditscreen::fOnCompletedAudit);
    view.Engine().setInitialProperties({{u"controller"_s, QVariant::fromValue(&screen)}});
    QVERIFY(view.Load(QString::fromLatin1(Tsingleobservationauditscreen::ViewUrl)));
    // A phone's screen, such as 412 x 915.
    QVERIFY(view.Resize(QSize(412, 915)));

    // Each observation: a provider type and letter, moments, what the provider did.
    struct PhoneObservation
    {
        QString hcp;
        QString letter;
        QStringList moments;
        QString action; // rublistitem, washlistitem, or empty for missed
        bool gloves;
        bool comment;
    };
    const QList<PhoneObservation> observations = {
        {u"hcp2"_s, u"letterC"_s, {u"moment1"_s, u"moment4"_s}, u"rublistitem"_s, true, true},
        {u"hcp1"_s, u"letterA"_s, {u"moment2"_s}, u"washlistitem"_s, false, false},
        {u"hcp2"_s, u"letterC"_s, {u"moment5"_s}, QString(), false, false},
    };
    QStringList types;
    QString comment;
    for (const PhoneObservation &o : observations) {
        path.clock.AdvanceMSecs(30000);
        QVERIFY(view.Click(u"AddObservation"_s));
        QTest::qWait(20);
        types << view.Find(o.hcp)->property("caption").toString();
        QVERIFY(view.Click(o.hcp));
        QTest::qWait(20);
        QVERIFY(view.Click(o.letter));
        for (const QString &moment : o.moments)
            QVERIFY2(view.Click(moment), qPrintable(moment));
        if (!o.action.isEmpty())
            QVERIFY(view.Click(o.action));
        QCOMPARE(view.Find(u"Missed"_s)->property("ticked").toBool(), o.action.isEmpty());
        if (o.comment)
            view.Screenshot(u"e2e-phone-observation"_s);
        if (o.gloves) {
            QVERIFY(view.Click(u"attributeslistitem"_s));
            QVERIFY(view.Click(u"gloveslistboxitem"_s));
            QVERIFY(view.Click(u"backbutton"_s));
        }
        if (o.comment) {
            QVERIFY(view.Click(u"observationcommentlistboxitem"_s));
            QVERIFY(view.Click(u"Button1"_s));
            QTest::qWait(250);
            QVERIFY(view.Click(u"note1"_s));
            comment = view.Find(u"Memo1"_s)->property("text").toString();
            QVERIFY(!comment.isEmpty());
            QVERIFY(view.Click(u"backbutton"_s));
        }
        QVERIFY(view.Click(u"savebutton"_s));
    }
    QCOMPARE(view.Find(u"completedlistitem"_s)->property("detail").toString(), u"3"_s);
    QVERIFY(view.Click(u"CloseSession"_s));
    QCOMPARE(completed.count(), 1);
    QVERIFY(view.WaitOpened(u"sessionResultCard"_s));
    QCOMPARE(view.Find(u"resultOverall"_s)->property("text").toString(),
             u"2 of 3, 67 % (21-94 %)"_s);
    QVERIFY(view.Click(u"resultDoneButton"_s));
    QTRY_VERIFY(!view.Window()->isVisible());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));

    path.checkListedAndSummarised(u"(2/3) 66.7 %"_s, {types[0], types[1], comment});
    if (QTest::currentTestFailed())
        return;
    const IniDocument sync = path.uploadAndCheck(2, 3);
    if (QTest::currentTestFailed())
        return;
    // Observation n of the phone is key (n - 1) div 4 + 1 ":" (n - 1) mod 4 + 1; its own letter.
    QCOMPARE(sync.Keys(u"Data"_s), (QStringList{u"1:1"_s, u"1:2"_s, u"1:3"_s}));
    const QStringList first = fields(sync, u"1:1"_s);
    QCOMPARE(first.size(), 20);
    QCOMPARE(first[1], u"67"_s);
    QCOMPARE(first[2], u"1"_s);
    QCOMPARE(first[6], u"1"_s);
    QCOMPARE(first[11], u"1"_s);
    QCOMPARE(first[14], u"1"_s);
    const QStringList second = fields(sync, u"1:2"_s);
    QCOMPARE(second[1], u"65"_s);
    QCOMPARE(second[5], u"1"_s);
    QCOMPARE(second[12], u"1"_s);
    QVERIFY(second[0] != first[0]);
    const QStringList third = fields(sync, u"1:3"_s);
    QCOMPARE(third[10], u"1"_s);
    QCOMPARE(third[13], u"1"_s);
    QCOMPARE(sync.ReadString(u"Notes1:1"_s, u"0"_s), comment.split(u'\n').first());
}

QTEST_MAIN(TestAuditPath)
#include "tst_auditpath.moc"
