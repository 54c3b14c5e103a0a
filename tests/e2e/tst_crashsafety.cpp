// The program killed (SIGKILL) in the middle of an audit: what was saved before is still there and
// whole, and the audit in progress is offered back after the next sign-in. The audit runs in a
// child process of this test program (started again with --audit-until-killed or
// --taps-until-killed) over the real window and its QML offscreen, in the test's private home.
#include "AuditObj.h"
#include "AuditWindowLauncher.h"
#include "ChildProcess.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "IniDocument.h"
#include "MainFixture.h"
#include "SessionBuilder.h"
#include "TestSupport.h"
#include "Tnuboauditscreen.h"
#include "Tsingleobservationauditscreen.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

const char *ChildArgument = "--audit-until-killed";
const char *TapsArgument = "--taps-until-killed";
// The observations the child taps, each reported once its autosave is on disk.
constexpr int TappedObservations = 3;
// The items recorded before the child reports its first autosave.
constexpr int ItemsBeforeFirstAutosave = 3;

QString configuration()
{
    return TestSupport::DataFileText(u"hospital.ini"_s);
}

// Starts a session as the main window does before it opens the hand-hygiene window.
void startSession(TAuditObj &audit)
{
    audit.ClearAll(true);
    audit.setFacility(0);
    audit.setPatientCareArea(2);
    audit.setAuditor(0);
    audit.setMomentMethod(MomentMethodFromOrdinal(ConfigFile::ReadAuditMomentMethod()));
    audit.setAutoStopDuration(ConfigFile::ReadAutoStopTimer());
    audit.setStartTime(Now());
    audit.setSessionName(audit.SessionName());
}

// One autosave as the window's backup timer makes it: the tick at the long interval saves, the
// next one re-arms it.
void autosave(Tnuboauditscreen &screen)
{
    screen.backuptimerTimer();
    screen.backuptimerTimer();
}

void report(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child: an audit in the real window, autosaved after each observation and then without end.
int auditUntilKilled(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    UiSetup::ConfigureStyle();
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(15, 30, 0)));
    TAuditObj audit;
    startSession(audit);
    ViewHarness view;
    Tnuboauditscreen screen;
    screen.Init(&audit, ConfigFile::ReadPages());
    QString error;
    QPointer<QQuickWindow> window = OpenAuditWindow(
        view.Engine(), QString::fromLatin1(Tnuboauditscreen::ViewUrl), &screen, nullptr, &error);
    if (!window || !view.Adopt(window)) {
        report(qPrintable(u"failed: "_s + error));
        return 1;
    }
    std::printf("session %s\n", qPrintable(audit.StoredSessionName()));
    // A nurse in group 1; each item gets moment 1 (its indicator action passed over) and a rub.
    if (!view.Click(u"hcptype1"_s) || !view.WaitOpened(u"hcptypepopup"_s) ||
        !view.Click(u"hcplist1"_s) || !view.WaitClosed(u"hcptypepopup"_s)) {
        report("failed: could not choose the provider type");
        return 1;
    }
    for (int item = 1; item <= 4; ++item) {
        clock.AdvanceMSecs(15000);
        const QString n = QString::number(item);
        if (!view.Click(u"m1"_s + n) || !view.WaitOpened(u"IndicatorActionPopUp"_s) ||
            !view.Click(u"IndicatorActionsListBox0"_s) ||
            !view.WaitClosed(u"IndicatorActionPopUp"_s) || !view.Click(u"rub"_s + n)) {
            report("failed: could not record an observation");
            return 1;
        }
        if (item >= ItemsBeforeFirstAutosave) {
            autosave(screen);
            std::printf("autosaved %d\n", item);
            std::fflush(stdout);
        }
    }
    for (;;) {
        clock.AdvanceMSecs(303000);
        autosave(screen);
        QCoreApplication::processEvents();
    }
}

// Taps a control as a person does, once it shows.
bool tap(ViewHarness &view, const QString &name)
{
    return QTest::qWaitFor([&] {
               QQuickItem *item = view.Item(name);
               return item && item->isVisible() && item->isEnabled();
           }) &&
           view.Click(name);
}

// Records one observation in the hand-hygiene window: moment 1 of item n (its indicator action
// passed over) and a rub; the provider type first.
bool tapHandHygiene(ViewHarness &view, int n)
{
    const QString item = QString::number(n);
    return (n > 1 || (tap(view, u"hcptype1"_s) && view.WaitOpened(u"hcptypepopup"_s) &&
                      tap(view, u"hcplist1"_s) && view.WaitClosed(u"hcptypepopup"_s))) &&
           tap(view, u"m1"_s + item) && view.WaitOpened(u"IndicatorActionPopUp"_s) &&
           tap(view, u"IndicatorActionsListBox0"_s) && view.WaitClosed(u"IndicatorActionPopUp"_s) &&
           tap(view, u"rub"_s + item);
}

// Records one observation in the phone window: a provider, moment 1 and a rub, saved.
bool tapPhone(ViewHarness &view)
{
    return tap(view, u"AddObservation"_s) && tap(view, u"hcp2"_s) && tap(view, u"letterC"_s) &&
           tap(view, u"moment1"_s) && tap(view, u"rublistitem"_s) && tap(view, u"savebutton"_s);
}

// The child: observations tapped in the real window, each reported once the autosave that
// follows it is on disk; then the window waits to be killed.
int tapsUntilKilled(int argc, char **argv, bool phone)
{
    QGuiApplication app(argc, argv);
    UiSetup::ConfigureStyle();
    // The autosave after a change is written at the next turn of the event loop.
    TSessionAutosave::setInterval(0);
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(15, 30, 0)));
    TAuditObj audit;
    startSession(audit);
    ViewHarness view;
    Tnuboauditscreen tablet;
    Tsingleobservationauditscreen single;
    QObject *controller = phone ? static_cast<QObject *>(&single) : &tablet;
    TSessionAutosave &autosave = phone ? single.changeAutosave() : tablet.changeAutosave();
    if (phone)
        single.Init(&audit);
    else
        tablet.Init(&audit, ConfigFile::ReadPages());
    const QString url = QString::fromLatin1(phone ? Tsingleobservationauditscreen::ViewUrl
                                                  : Tnuboauditscreen::ViewUrl);
    QString error;
    QPointer<QQuickWindow> window =
        OpenAuditWindow(view.Engine(), url, controller, nullptr, &error);
    if (!window || !view.Adopt(window, phone ? QSize(360, 740) : QSize(1280, 800))) {
        report(qPrintable(u"failed: "_s + error));
        return 1;
    }
    std::printf("session %s\n", qPrintable(audit.StoredSessionName()));
    int written = 0;
    QObject::connect(&autosave, &TSessionAutosave::written, [&written](bool ok) {
        if (ok)
            ++written;
    });
    for (int n = 1; n <= TappedObservations; ++n) {
        clock.AdvanceMSecs(15000);
        const int before = written;
        if (!(phone ? tapPhone(view) : tapHandHygiene(view, n)) ||
            !QTest::qWaitFor([&] { return !autosave.Pending() && written > before; })) {
            report("failed: could not record an observation");
            return 1;
        }
        std::printf("tapped %d\n", n);
        std::fflush(stdout);
    }
    return app.exec();
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedMidAuditLosesNothingSaved();
    void killedAfterTapsIsOfferedBack_data();
    void killedAfterTapsIsOfferedBack();
};

void TestCrashSafety::killedMidAuditLosesNothingSaved()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(configuration()));

    // An audit saved earlier, waiting in the index to be uploaded.
    QString earlierSession;
    TComplianceObj earlierCompliance;
    {
        TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 10, 0)));
        TAuditObj audit;
        startSession(audit);
        TestSupport::RecordWardAudit(audit, clock);
        QVERIFY(audit.SaveAudit(u".nubo"_s));
        earlierSession = audit.StoredSessionName();
        earlierCompliance = audit.GetCompliance(-1);
    }
    const QString earlierFile = DataFilePath(earlierSession + u".nubo"_s);
    const QByteArray earlierBytes = TestSupport::ReadFile(earlierFile);
    QVERIFY(!earlierBytes.isEmpty());
    const QByteArray configurationBefore = TestSupport::ReadFile(DataFilePath(GetVariable(6)));

    QString session;
    int autosaves = 0;
    {
        RefServer::ChildProcess child;
        QString error;
        QVERIFY2(child.Start(QCoreApplication::applicationFilePath(),
                             {QString::fromLatin1(ChildArgument)}, false, &error),
                 qPrintable(error));
        QByteArray line;
        while (autosaves < 2 && child.ReadLine(&line, 30000)) {
            QVERIFY2(!line.startsWith("failed"), line.constData());
            if (line.startsWith("session "))
                session = QString::fromUtf8(line.mid(8));
            if (line.startsWith("autosaved "))
                ++autosaves;
        }
        QCOMPARE(autosaves, 2);
        // The child is now rewriting its autosave file over and over.
        QTest::qWait(50);
        child.Kill();
        int code = 0;
        QVERIFY2(!child.WaitForExit(10000, &code), "ended by the signal, not by itself");
    }
    QVERIFY(!session.isEmpty());

    // The earlier audit: the same bytes, still listed, still loading with its figures.
    QCOMPARE(TestSupport::ReadFile(earlierFile), earlierBytes);
    TAuditObj after;
    QCOMPARE(after.AuditsToSync(), 1);
    TComplianceObj loaded = after.LoadFromStream(earlierFile);
    QVERIFY(loaded.Loaded);
    QCOMPARE(loaded.total.Pass, earlierCompliance.total.Pass);
    QCOMPARE(loaded.total.total, earlierCompliance.total.total);

    // The configuration: whole, the same organisation and lists, the index entry kept.
    const auto utf16 = IniDocument::Encoding::Utf16LE;
    QString error;
    const IniDocument ini = IniDocument::Load(DataFilePath(GetVariable(6)), utf16, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const IniDocument before = IniDocument::FromBytes(configurationBefore, utf16);
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"Company"_s),
             before.ReadString(u"Appliance"_s, u"Company"_s));
    QVERIFY(!ini.ReadString(u"Appliance"_s, u"Company"_s).isEmpty());
    QCOMPARE(ini.Keys(u"Auditors"_s), before.Keys(u"Auditors"_s));
    QCOMPARE(ini.Keys(u"Audit Headers"_s), before.Keys(u"Audit Headers"_s));
    QVERIFY(after.CanAudit());

    // The audit in progress: its autosave is whole and holds what was recorded before the
    // reported autosaves.
    const QString autosaveFile = DataFilePath(session + u".nuboautosave"_s);
    QVERIFY(QFile::exists(autosaveFile));
    TAuditObj recovered;
    loaded = recovered.LoadFromStream(autosaveFile);
    QVERIFY2(loaded.Loaded, "the autosave file is torn");
    recovered.setActivePage(1);
    for (int item = 1; item <= ItemsBeforeFirstAutosave + 1; ++item) {
        QVERIFY2(recovered.GetMomentState(item, 1), qPrintable(QString::number(item)));
        QVERIFY2(recovered.GetWashState(item, wtRub), qPrintable(QString::number(item)));
    }
    QVERIFY2(!QFile::exists(DataFilePath(session + u".nubo"_s)), "never stopped, never saved");
    QCOMPARE(after.AuditsToSync(), 1);
}

void TestCrashSafety::killedAfterTapsIsOfferedBack_data()
{
    QTest::addColumn<bool>("phone");
    QTest::newRow("hand-hygiene window, resumed") << false;
    QTest::newRow("phone window, saved") << true;
}

// Killed right after the taps: the next sign-in offers the audit, which resumes in its window
// or is saved as Stop saves it, with every tapped observation.
void TestCrashSafety::killedAfterTapsIsOfferedBack()
{
    QFETCH(bool, phone);
    MainFixture f(configuration());
    QString session;
    {
        RefServer::ChildProcess child;
        QString error;
        QVERIFY2(child.Start(QCoreApplication::applicationFilePath(),
                             {QString::fromLatin1(TapsArgument), phone ? u"phone"_s : u"tablet"_s},
                             false, &error),
                 qPrintable(error));
        QByteArray line;
        int tapped = 0;
        while (tapped < TappedObservations && child.ReadLine(&line, 30000)) {
            QVERIFY2(!line.startsWith("failed"), line.constData());
            if (line.startsWith("session "))
                session = QString::fromUtf8(line.mid(8));
            if (line.startsWith("tapped "))
                ++tapped;
        }
        QCOMPARE(tapped, TappedObservations);
        child.Kill();
        int code = 0;
        QVERIFY2(!child.WaitForExit(10000, &code), "ended by the signal, not by itself");
    }
    QVERIFY(QFile::exists(DataFilePath(session + u".nuboautosave"_s)));

    // The program starts again and the auditor signs in.
    f.Show();
    f.Fill(u"mhartley"_s, u"Ward4B!clean"_s, u"http://127.0.0.1"_s);
    f.Main->LoginButtonClick();
    QCOMPARE(f.Main->currentPage(), u"statuspage"_s);
    TRecoveryOffer *offer = f.Main->recovery();
    QVERIFY(offer->visible());
    QCOMPARE(offer->sessionName(), session);
    QVERIFY(offer->details().contains(QString::number(TappedObservations) + u" observations"_s));
    if (phone) {
        offer->saveClick();
    } else {
        offer->resumeClick();
        Tnuboauditscreen *screen = f.Main->TabletAuditScreen();
        QVERIFY(screen);
        QCOMPARE(f.Main->AuditObj().CompletedObservations(), TappedObservations);
        screen->FormShow();
        screen->stopButtonClick();
        screen->DialogResult(true);
    }
    const QString saved = DataFilePath(session + u".nubo"_s);
    TAuditObj loaded;
    const TComplianceObj compliance = loaded.LoadFromStream(saved);
    QVERIFY(compliance.Loaded);
    QCOMPARE(compliance.total.total, TappedObservations);
    QCOMPARE(loaded.SingleObservationMode(), phone);
    QVERIFY(!QFile::exists(DataFilePath(session + u".nuboautosave"_s)));
    QCOMPARE(f.Main->auditstosynclist()->count(), 1);
    QCOMPARE(f.Main->auditstosynclist()->At(0)->SessionName, session);
}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], ChildArgument) == 0)
            return auditUntilKilled(argc, argv);
        if (std::strcmp(argv[i], TapsArgument) == 0)
            return tapsUntilKilled(argc, argv,
                                   i + 1 < argc && std::strcmp(argv[i + 1], "phone") == 0);
    }
    QGuiApplication app(argc, argv);
    TestCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
