// The audits-to-sync list of the main window: its items, the summary of a saved session and taking
// a session out of the sync list, against real session files in a private data folder.
#include "AuditSummary.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "SessionBuilder.h"
#include "SessionStream.h"
#include "TestSupport.h"
#include "Tmain.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QDateTime Start(QDate(2026, 3, 6), QTime(14, 15, 0));

// Records a session through the setters and saves it as the audit window's Stop does: the
// session file and its "Audit Headers" entry. Returns the session name.
QString SaveSession(FixedClock &clock, const QDateTime &when,
                    const QList<Observation> &observations, qint32 auditor = 0)
{
    TAuditObj audit;
    StartSession(audit, auditor, when);
    Record(audit, clock, observations);
    audit.SaveAudit(u".nubo"_s);
    return audit.StoredSessionName();
}

// Two passes and a miss: (2/3).
const QList<Observation> TwoOfThree = {{.item = 1, .hcp = 1, .moments = {1}, .rub = true},
                                       {.item = 2, .moments = {4}, .wash = true},
                                       {.item = 3, .moments = {1}}};

// A session file whose header claims more passes than observations.
QByteArray ImpossibleFigures()
{
    TSessionStream out;
    out.WriteString(u"oxlet"_s);
    out.WriteString(u"1.1"_s);
    out.WriteBoolean(false);
    out.WriteString(u"H0012-Impossible"_s);
    out.WriteString(QString());
    out.WriteInteger(0);
    out.WriteString(u"Ward"_s);
    out.WriteInteger(0);
    out.WriteInteger(0);
    const double day = DateTimeToFloat(Start);
    for (const double value : {0.0, 0.0, day, day, day, day})
        out.WriteDouble(value);
    out.WriteByte(mmFive_Moments_Method);
    out.WriteBoolean(false);
    out.WriteInteger(5); // passed
    out.WriteInteger(3); // opportunities
    out.WriteInteger(1); // one observation block
    for (const qint32 value : {1, 1, 1, 65})
        out.WriteInteger(value);
    for (int flag = 0; flag < 11; ++flag)
        out.WriteBoolean(flag == 0 || flag == 5);
    out.WriteDouble(0);
    out.WriteDouble(0);
    out.WriteString(QString());
    out.WriteString(QString());
    out.WriteDouble(day);
    out.WriteInteger(1); // one transaction
    out.WriteInteger(aaRub);
    out.WriteString(u"1"_s);
    out.WriteDouble(day);
    out.WriteInteger(1);
    out.WriteInteger(1);
    return out.Data();
}

QStringList ItemNames(Tmain &main)
{
    QStringList names;
    TAuditsToSyncModel *list = main.auditstosynclist();
    for (int row = 0; row < list->count(); ++row)
        names.append(list->At(row)->SessionName);
    return names;
}

QString HeaderPath(const QString &name)
{
    return ConfigFile::Read().ReadString(u"Audit Headers"_s, name);
}

} // namespace

class TestSavedAudits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyIndexHidesTheList();
    void itemShowsTheSession();
    void dateText_data();
    void dateText();
    void listShowsTimeOrMonth_data();
    void listShowsTimeOrMonth();
    void complianceText_data();
    void complianceText();
    void impossibleFiguresShowDashes();
    void unreadableSessionsAreListedWithWhy();
    void orphansAreListedAgainAtStart();
    void summaryOfTheSelectedSession();
    void summaryNeedsASelection();
    void loadingSessionsWritesNoSettings();
    void backFromHelpWithoutSummary();
    void restoreSetsTheSessionAside();
    void restoreNeedsASelection();
    void restoreWithBackupInTheWay();
    void swipeDeletionFollowsAllowDelete();
    void swipeDeletionSetsTheSessionAside();

private:
    std::unique_ptr<TempHome> FHome;
    std::unique_ptr<FixedClock> FClock;
};

void TestSavedAudits::init()
{
    FHome = std::make_unique<TempHome>();
    FClock = std::make_unique<FixedClock>(Start);
    QVERIFY(InstallSummaryConfiguration(FiveMoments()));
}

void TestSavedAudits::cleanup()
{
    FClock.reset();
    FHome.reset();
}

void TestSavedAudits::emptyIndexHidesTheList()
{
    Tmain main;
    main.FormShow();
    QCOMPARE(main.auditstosynclist()->count(), 0);
    QVERIFY(!main.auditstosynclistVisible());
    QCOMPARE(main.auditstosynclistItemIndex(), -1);
    QVERIFY(main.restoreVisible());
}

void TestSavedAudits::itemShowsTheSession()
{
    const QString name = SaveSession(*FClock, Start.addSecs(-3600), TwoOfThree);
    Tmain main;
    main.FormShow();
    QVERIFY(main.auditstosynclistVisible());
    QCOMPARE(main.auditstosynclist()->count(), 1);
    const TAuditsToSyncItem *item = main.auditstosynclist()->At(0);
    QCOMPARE(item->SessionName, name);
    QCOMPARE(item->Key, name);
    QCOMPARE(item->Path, DataFilePath(name + u".nubo"_s));
    QCOMPARE(item->HospitalAndUnit, u"Riverside General | Ward 3 <ICU>"_s);
    QCOMPARE(item->AuditorName, u"jsmith"_s);
    QCOMPARE(item->Date, u"01:15 PM"_s);
    QCOMPARE(item->Compliance, u"(2/3) 66.7 %"_s);

    // The view reads the same texts through the roles named after the item's text objects.
    TAuditsToSyncModel *list = main.auditstosynclist();
    const QHash<int, QByteArray> roles = list->roleNames();
    const QModelIndex index = list->index(0);
    QCOMPARE(list->data(index, roles.key("SessionName")).toString(), name);
    QCOMPARE(list->data(index, roles.key("HospitalAndUnit")).toString(), item->HospitalAndUnit);
    QCOMPARE(list->data(index, roles.key("auditorName")).toString(), u"jsmith"_s);
    QCOMPARE(list->data(index, roles.key("date")).toString(), u"01:15 PM"_s);
    QCOMPARE(list->data(index, roles.key("compliance")).toString(), u"(2/3) 66.7 %"_s);
}

void TestSavedAudits::dateText_data()
{
    QTest::addColumn<QDateTime>("audit");
    QTest::addColumn<QString>("text");
    QTest::newRow("23 hours ago") << Start.addSecs(-23 * 3600) << u"03:15 PM"_s;
    QTest::newRow("25 hours ago") << Start.addSecs(-25 * 3600) << u"03/2026"_s;
    QTest::newRow("just after midnight")
        << QDateTime(QDate(2026, 3, 6), QTime(0, 30)) << u"12:30 AM"_s;
    QTest::newRow("last year") << QDateTime(QDate(2025, 11, 2), QTime(9, 0)) << u"11/2025"_s;
}

void TestSavedAudits::dateText()
{
    QFETCH(QDateTime, audit);
    QFETCH(QString, text);
    // The audit's date and time are kept apart, as the new-audit drawer stores them.
    const TDateTime date = DateTimeToFloat(audit);
    const TDateTime time = DateTimeToFloat(QDateTime(QDate(1899, 12, 30), audit.time()));
    QCOMPARE(AuditDateText(date, time, DateTimeToFloat(Start)), text);
}

void TestSavedAudits::listShowsTimeOrMonth_data()
{
    QTest::addColumn<int>("hoursAgo");
    QTest::addColumn<QString>("text");
    QTest::newRow("23 h") << 23 << u"03:15 PM"_s;
    QTest::newRow("25 h") << 25 << u"03/2026"_s;
}

void TestSavedAudits::listShowsTimeOrMonth()
{
    QFETCH(int, hoursAgo);
    QFETCH(QString, text);
    // The session's date is the day of the audit at midnight, as the drawer stores it; the clock
    // stands at the audit's time of day plus the hours.
    const QDateTime audit = Start.addSecs(-hoursAgo * 3600);
    FClock->Set(audit);
    SaveSession(*FClock, audit, TwoOfThree);
    FClock->Set(QDateTime(audit.date(), QTime(0, 0)).addSecs(hoursAgo * 3600));
    Tmain main;
    main.FormShow();
    QCOMPARE(main.auditstosynclist()->count(), 1);
    QCOMPARE(main.auditstosynclist()->At(0)->Date, text);
}

void TestSavedAudits::complianceText_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("two of three") << 2 << 3 << u"(2/3) 66.7 %"_s;
    QTest::newRow("all") << 4 << 4 << u"(4/4) 100 %"_s;
    QTest::newRow("one of three") << 1 << 3 << u"(1/3) 33.3 %"_s;
    QTest::newRow("one of eighteen") << 1 << 18 << u"(1/18) 5.56 %"_s;
    QTest::newRow("none passed") << 0 << 2 << u"(0/2) 0 %"_s;
    QTest::newRow("nothing observed") << 0 << 0 << u"---/---"_s;
    QTest::newRow("more passes than observations") << 5 << 3 << u"---/---"_s;
}

void TestSavedAudits::complianceText()
{
    QFETCH(int, pass);
    QFETCH(int, total);
    QFETCH(QString, text);
    ComplianceSubRecord figures;
    figures.Pass = pass;
    figures.total = total;
    if (pass > 0 && total > 0)
        figures.Percentage = double(pass) / total * 100;
    QCOMPARE(ComplianceText(figures), text);
}

void TestSavedAudits::impossibleFiguresShowDashes()
{
    const QString path = DataFilePath(u"H0012-Impossible.nubo"_s);
    QVERIFY(WriteFile(path, ImpossibleFigures()));
    TAuditObj writer;
    writer.WriteAuditHeader(u"H0012-Impossible"_s, path);
    Tmain main;
    main.FormShow();
    QCOMPARE(main.auditstosynclist()->count(), 1);
    QCOMPARE(main.auditstosynclist()->At(0)->SessionName, u"H0012-Impossible"_s);
    QCOMPARE(main.auditstosynclist()->At(0)->Compliance, u"---/---"_s);
}

void TestSavedAudits::unreadableSessionsAreListedWithWhy()
{
    const QString first = SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    // Saved before any observation: a session like any other, without figures.
    const QString empty = SaveSession(*FClock, Start.addSecs(-500), {});
    const QString missing = SaveSession(*FClock, Start.addSecs(-400), TwoOfThree);
    QVERIFY(QFile::remove(DataFilePath(missing + u".nubo"_s)));
    const QString corrupt = SaveSession(*FClock, Start.addSecs(-300), TwoOfThree);
    QVERIFY(WriteFile(DataFilePath(corrupt + u".nubo"_s), "not a session file"));
    const QString cut = SaveSession(*FClock, Start.addSecs(-250), TwoOfThree);
    const QString cutPath = DataFilePath(cut + u".nubo"_s);
    QVERIFY(WriteFile(cutPath, ReadFile(cutPath).left(200)));
    const QString last = SaveSession(*FClock, Start.addSecs(-200),
                                     {{.item = 1, .hcp = 2, .moments = {5}, .rub = true}}, 1);
    // An entry naming a file outside the data folder.
    const QString outside = FHome->Path() + u"/elsewhere.nubo"_s;
    QVERIFY(WriteFile(outside, ReadFile(DataFilePath(first + u".nubo"_s))));
    TAuditObj().WriteAuditHeader(u"H0099-Elsewhere"_s, outside);
    QCOMPARE(ConfigFile::Read().KeyCount(u"Audit Headers"_s), 7);

    Tmain main;
    main.FormShow();
    QCOMPARE(ItemNames(main),
             QStringList({first, empty, corrupt, cut, last, u"H0099-Elsewhere"_s}));
    QVERIFY(main.auditstosynclistVisible());
    TAuditsToSyncModel *list = main.auditstosynclist();
    QCOMPARE(list->At(1)->Compliance, u"---/---"_s);
    QVERIFY(!list->At(1)->Unreadable);
    const QHash<int, QByteArray> roles = list->roleNames();
    const QList<std::pair<int, QString>> unreadable = {
        {2, u"The file is not an audit session"_s},
        {3, u"The file is cut short"_s},
        {5, u"Its file lies outside the data folder"_s}};
    for (const auto &[row, why] : unreadable) {
        QVERIFY(list->data(list->index(row), roles.key("unreadable")).toBool());
        QCOMPARE(list->data(list->index(row), roles.key("problem")).toString(), why);
        QVERIFY(list->At(row)->HospitalAndUnit.isEmpty());
    }
    // An item is the session of its own entry, whatever gaps came before it in the index.
    const TAuditsToSyncItem *item = list->At(4);
    QCOMPARE(item->Key, last);
    QCOMPARE(item->Path, DataFilePath(last + u".nubo"_s));
    QCOMPARE(item->AuditorName, u"Ann & <Bob>"_s);
    QCOMPARE(item->Compliance, u"(1/1) 100 %"_s);
    QVERIFY(!item->Unreadable);
    QCOMPARE(ConfigFile::Read().KeyCount(u"Audit Headers"_s), 7);

    // Set aside: renamed, never deleted, out of the index and the list; the file outside the
    // data folder is not touched, only its entry goes.
    const QByteArray corruptBytes = ReadFile(DataFilePath(corrupt + u".nubo"_s));
    main.setasideClick(1); // a readable session is not set aside here
    main.setasideClick(5);
    main.setasideClick(2);
    QCOMPARE(ItemNames(main), QStringList({first, empty, cut, last}));
    QCOMPARE(ReadFile(DataFilePath(corrupt + u".bak"_s)), corruptBytes);
    QVERIFY(!QFileInfo::exists(DataFilePath(corrupt + u".nubo"_s)));
    QVERIFY(QFileInfo::exists(outside));
    const IniDocument index = ConfigFile::Read();
    QCOMPARE(index.Keys(u"Audit Headers"_s), QStringList({first, empty, missing, cut, last}));
}

// A finished session that no index entry lists (killed between the session file and its entry,
// an entry from another machine's folder, an index gone with an unreadable configuration) is
// listed again at start, with a log line; a set-aside session is not.
void TestSavedAudits::orphansAreListedAgainAtStart()
{
    const QString listed = SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    const QString orphan = SaveSession(*FClock, Start.addSecs(-500), TwoOfThree);
    DeleteAuditHeader(orphan);
    const QString moved = SaveSession(*FClock, Start.addSecs(-400), TwoOfThree);
    TAuditObj().WriteAuditHeader(moved,
                                 u"/home/someone-else/Documents/oxlet/"_s + moved + u".nubo"_s);
    QVERIFY(WriteFile(DataFilePath(u"H0012-26C06100000-0.bak"_s), "uploaded before"));
    const auto relistedLines = [](const TLogList &log) {
        QStringList lines;
        for (const QString &line : log.Lines())
            if (line.endsWith(u" had no entry in Audit Headers; listed again."_s))
                lines << line.section(u' ', 5, 5);
        return lines;
    };

    {
        Tmain main;
        QCOMPARE(relistedLines(main.AuditObj().Log()), QStringList({orphan, moved}));
        main.FormShow();
        QCOMPARE(ItemNames(main), QStringList({listed, moved, orphan}));
    }
    const IniDocument index = ConfigFile::Read();
    QCOMPARE(index.Keys(u"Audit Headers"_s), QStringList({listed, moved, orphan}));
    for (const QString &name : {listed, moved, orphan})
        QCOMPARE(index.ReadString(u"Audit Headers"_s, name), DataFilePath(name + u".nubo"_s));
    {
        Tmain again;
        QVERIFY(relistedLines(again.AuditObj().Log()).isEmpty());
    }

    // The configuration lost: kept aside as it was, and every session listed again, in the order
    // of the file names.
    QVERIFY(WriteFile(ConfigurationFilePath(), QByteArray("\x00\x01garbage\xff", 10)));
    Tmain fresh;
    QCOMPARE(relistedLines(fresh.AuditObj().Log()), QStringList({listed, orphan, moved}));
    QCOMPARE(ReadFile(ConfigurationFilePath() + u".unreadable"_s),
             QByteArray("\x00\x01garbage\xff", 10));
    QCOMPARE(ConfigFile::Read().Keys(u"Audit Headers"_s), QStringList({listed, orphan, moved}));
}

void TestSavedAudits::summaryOfTheSelectedSession()
{
    SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    const QString missing = SaveSession(*FClock, Start.addSecs(-500), TwoOfThree);
    QVERIFY(QFile::remove(DataFilePath(missing + u".nubo"_s)));
    const QString last = SaveSession(*FClock, Start.addSecs(-400),
                                     {{.item = 1, .hcp = 2, .moments = {5}, .rub = true}}, 1);
    Tmain main;
    main.FormShow();
    main.ShowStatusPage(); // signed in: summaries are for the signed-in auditor only
    QSignalSpy closed(&main, &Tmain::closeDrawer);
    main.auditstosynclistDblClick();
    QCOMPARE(main.currentPage(), u"statuspage"_s); // nothing selected: nothing happens

    main.setAuditstosynclistItemIndex(1);
    main.auditstosynclistDblClick();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toString(), u"splitview"_s);
    QCOMPARE(main.currentPage(), u"summarypage"_s);
    QVERIFY(main.summarybrowser());

    // The summary of the session shown at that position, not of the index entry there.
    TAuditObj expected;
    QVERIFY(expected.LoadFromStream(DataFilePath(last + u".nubo"_s)).Loaded);
    const QString html = BuildAuditSummary(&expected);
    QCOMPARE(main.summarytext(), html);
    QVERIFY(main.summarytext().contains(u"Audit Summary for "_s + last));
    QVERIFY(main.AuditObj().Log().Lines().last().endsWith(u" Audit Session "_s + last +
                                                          u" viewed by "_s));
    QCOMPARE(QString::fromUtf8(ReadFile(DataFilePath(u"auditsummary.htm"_s))).remove(QChar(0xFEFF)),
             html);

    main.auditSummaryBackButtonClick();
    QVERIFY(!main.summarybrowser());
    QVERIFY(main.summarytext().isEmpty());
    QCOMPARE(main.currentPage(), u"statuspage"_s);
}

void TestSavedAudits::loadingSessionsWritesNoSettings()
{
    SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    Tmain main;
    main.FormShow();
    main.ShowStatusPage();
    // A device type chosen in the settings, not the detected one, is what the file holds.
    TAccountRec account = main.AuditObj().Account();
    account.AuditDeviceType = dtPhone;
    QVERIFY(main.AuditObj().setAccount(account));
    const QByteArray before = ReadFile(ConfigFile::Path());

    main.RefreshAuditsToSync();
    main.AddAuditToSyncItem(main.auditstosynclist()->At(0)->Key,
                            main.auditstosynclist()->At(0)->Path);
    main.setAuditstosynclistItemIndex(0);
    main.auditstosynclistDblClick();
    QVERIFY(main.summarytext().contains(u"Riverside General"_s));
    QCOMPARE(main.auditstosynclist()->count(), 2);
    QCOMPARE(ReadFile(ConfigFile::Path()), before);
}

void TestSavedAudits::summaryNeedsASelection()
{
    SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    Tmain main;
    main.FormShow();
    // Without the summary view nothing is shown, and a position outside the list shows nothing.
    main.ShowAuditSummary(0);
    QVERIFY(main.summarytext().isEmpty());
    main.SetSummaryBrowser(true);
    main.ShowAuditSummary(-1);
    main.ShowAuditSummary(1);
    QVERIFY(main.summarytext().isEmpty());
    main.ShowAuditSummary(0);
    QVERIFY(main.summarytext().contains(u"Audit Summary for "_s));

    // A file that went missing after the list was filled shows a message, not an empty page.
    QVERIFY(QFile::remove(main.auditstosynclist()->At(0)->Path));
    main.ShowAuditSummary(0);
    QVERIFY(main.summarytext().contains(u"could not be read"_s));
}

void TestSavedAudits::backFromHelpWithoutSummary()
{
    Tmain main;
    main.FormShow();
    main.ShowStatusPage();
    main.helpButtonClick();
    QSignalSpy summary(&main, &Tmain::summarybrowserChanged);
    main.auditSummaryBackButtonClick();
    QCOMPARE(summary.size(), 0);
    QCOMPARE(main.currentPage(), u"statuspage"_s);
}

void TestSavedAudits::restoreSetsTheSessionAside()
{
    const QString first = SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    const QString second = SaveSession(*FClock, Start.addSecs(-500), TwoOfThree);
    Tmain main;
    main.FormShow();
    main.ShowStatusPage();
    main.setAuditstosynclistItemIndex(1);
    main.restoreClick();
    QCOMPARE(main.currentPage(), u"statuspage"_s);
    QCOMPARE(ItemNames(main), QStringList{first});
    QCOMPARE(main.auditstosynclistItemIndex(), -1);
    QVERIFY(!QFileInfo::exists(DataFilePath(second + u".nubo"_s)));
    QVERIFY(QFileInfo::exists(DataFilePath(second + u".bak"_s)));
    QVERIFY(HeaderPath(second).isEmpty());
    QCOMPARE(HeaderPath(first), DataFilePath(first + u".nubo"_s));

    // An entry that no longer exists cannot be removed again.
    QVERIFY(!main.RemoveAuditFromSync(second));
    QVERIFY(!main.RemoveAuditFromSync(u"never saved"_s));
}

void TestSavedAudits::restoreNeedsASelection()
{
    const QString name = SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    Tmain main;
    main.FormShow();
    main.restoreClick();
    QCOMPARE(main.currentPage(), u"Login"_s);
    QCOMPARE(main.auditstosynclist()->count(), 1);
    QVERIFY(QFileInfo::exists(DataFilePath(name + u".nubo"_s)));
    // A selection outside the list is no selection.
    main.setAuditstosynclistItemIndex(3);
    QCOMPARE(main.auditstosynclistItemIndex(), -1);
}

void TestSavedAudits::restoreWithBackupInTheWay()
{
    const QString name = SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    const QByteArray session = ReadFile(DataFilePath(name + u".nubo"_s));
    const QByteArray backup = "an older backup";
    QVERIFY(WriteFile(DataFilePath(name + u".bak"_s), backup));
    Tmain main;
    main.FormShow();
    main.ShowStatusPage();
    main.setAuditstosynclistItemIndex(0);
    main.restoreClick();
    // The session is set aside under the next free name; the older backup stays as it was.
    QVERIFY(!QFileInfo::exists(DataFilePath(name + u".nubo"_s)));
    QCOMPARE(ReadFile(DataFilePath(name + u".1.bak"_s)), session);
    QCOMPARE(ReadFile(DataFilePath(name + u".bak"_s)), backup);
    QVERIFY(HeaderPath(name).isEmpty());
    QCOMPARE(main.currentPage(), u"statuspage"_s);
    QCOMPARE(main.auditstosynclist()->count(), 0);
}

void TestSavedAudits::swipeDeletionFollowsAllowDelete()
{
    Tmain forbidden;
    forbidden.FormShow();
    QVERIFY(!forbidden.auditstosynclistCanSwipeDelete());

    QVERIFY(ConfigFile::Update(
        [](IniDocument &ini) { ini.WriteBool(u"Options"_s, u"AllowDelete"_s, true); }));
    Tmain allowed;
    allowed.FormShow();
    QVERIFY(allowed.auditstosynclistCanSwipeDelete());
}

void TestSavedAudits::swipeDeletionSetsTheSessionAside()
{
    const QString first = SaveSession(*FClock, Start.addSecs(-600), TwoOfThree);
    const QString second = SaveSession(*FClock, Start.addSecs(-500), TwoOfThree);
    const QString third = SaveSession(*FClock, Start.addSecs(-400), TwoOfThree);
    Tmain main;
    main.FormShow();
    main.setAuditstosynclistItemIndex(2);
    main.auditstosynclistDeletingItem(1);
    QCOMPARE(ItemNames(main), QStringList({first, third}));
    // The selection follows its item.
    QCOMPARE(main.auditstosynclistItemIndex(), 1);
    QVERIFY(QFileInfo::exists(DataFilePath(second + u".bak"_s)));
    QVERIFY(HeaderPath(second).isEmpty());
    main.RefreshAuditsToSync();
    QCOMPARE(ItemNames(main), QStringList({first, third}));
}

QTEST_MAIN(TestSavedAudits)
#include "tst_savedaudits.moc"
