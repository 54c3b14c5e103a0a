// Autosaves of interrupted audits in a private data folder: which are still unfinished, how one
// loads back, how one is set aside, and the autosave written after every change.
#include "AutosaveRecovery.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "SessionBuilder.h"
#include "TestSupport.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Every test's clock starts here, so any time a test reads from the fixed clock, such as timer
// start and end values, is known in advance.
const QDateTime Start(QDate(2024, 3, 5), QTime(14, 7, 9));

// Keeps the given order of the autosaves, so a comparison against a list checks both which
// autosaves were found and in what order.
QStringList Names(const std::vector<TAutosave> &autosaves)
{
    QStringList names;
    for (const TAutosave &autosave : autosaves)
        names << autosave.SessionName;
    return names;
}

} // namespace

class TestAutosaveRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void unfinished_data();
    void unfinished();
    void oldestFirst();
    void loadStopsTimersAtTheLastChange();
    void loadChecksTheSession_data();
    void loadChecksTheSession();
    void setAsideKeepsEveryCopy();
    void autosaveAddsNoRegisterEntry();

private:
    // A session recorded and autosaved as the window does; returns its name.
    QString Autosave(TAuditObj &audit, const QList<Observation> &observations);

    std::unique_ptr<TempHome> FHome;
    std::unique_ptr<FixedClock> FClock;
};

// QTest runs this before every test function and every data row, so each one gets its own
// temporary home, a clock set back to Start and the sample hospital configuration.
void TestAutosaveRecovery::init()
{
    FHome = std::make_unique<TempHome>();
    FClock = std::make_unique<FixedClock>(Start);
    QVERIFY(InstallConfiguration(DataFileText(u"hospital.ini"_s)));
}

// Releases the clock, then the home: the reverse of the order init created them.
void TestAutosaveRecovery::cleanup()
{
    FClock.reset();
    FHome.reset();
}

// Session 0 is started at the fixed clock's current time, and the observations are recorded with
// that same clock. An empty name means the autosave could not be written; callers check for it
// before building paths from the name.
QString TestAutosaveRecovery::Autosave(TAuditObj &audit, const QList<Observation> &observations)
{
    StartSession(audit, 0, FClock->Current());
    Record(audit, *FClock, observations);
    if (!audit.SaveAutosave())
        return QString();
    return audit.StoredSessionName();
}

// An empty finishedAs leaves only the autosave. A suffix writes a file of that name beside it.
// "index" writes only a register header that names a .nubo file that is never created.
void TestAutosaveRecovery::unfinished_data()
{
    QTest::addColumn<QString>("finishedAs"); // how the session of the autosave finished
    QTest::addColumn<bool>("offered");
    QTest::newRow("never finished") << QString() << true;
    QTest::newRow("saved") << u".nubo"_s << false;
    QTest::newRow("uploaded or set aside") << u".bak"_s << false;
    QTest::newRow("listed, its file gone") << u"index"_s << false;
}

// An autosave is offered only while nothing else shows how its session ended. In that case its
// Path must be the autosave file itself, not a sibling file.
void TestAutosaveRecovery::unfinished()
{
    QFETCH(QString, finishedAs);
    QFETCH(bool, offered);
    TAuditObj audit;
    const QString name = Autosave(audit, {{.item = 1, .hcp = 1, .moments = {1}, .rub = true}});
    QVERIFY(!name.isEmpty());
    // The header names the .nubo path, but no file is written there, so the register lists a
    // session whose file is missing.
    if (finishedAs == u"index"_s)
        QVERIFY(audit.WriteAuditHeader(name, DataFilePath(name + u".nubo"_s)));
    else if (!finishedAs.isEmpty())
        QVERIFY(WriteFile(DataFilePath(name + finishedAs), "finished"));
    const std::vector<TAutosave> found = UnfinishedAutosaves();
    QCOMPARE(Names(found), offered ? QStringList{name} : QStringList());
    if (offered)
        QCOMPARE(found.front().Path, DataFilePath(name + u".nuboautosave"_s));
}

// Sorted by name, ...080000 would come first. Because the ...090000 file is made an hour older,
// the expected order shows that sorting follows modification time, not the name.
void TestAutosaveRecovery::oldestFirst()
{
    for (const QString &name : {u"H0001-24C05090000-0"_s, u"H0001-24C05080000-0"_s})
        QVERIFY(WriteFile(DataFilePath(name + u".nuboautosave"_s), "autosave"));
    QFile older(DataFilePath(u"H0001-24C05090000-0.nuboautosave"_s));
    QVERIFY(older.open(QIODevice::ReadWrite));
    // The real clock is used here, not the fixed one, because file times come from the file
    // system. One hour back puts this file clearly before the one just written.
    QVERIFY(older.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    older.close();
    QCOMPARE(Names(UnfinishedAutosaves()),
             QStringList({u"H0001-24C05090000-0"_s, u"H0001-24C05080000-0"_s}));
}

// The timer runs from started to lastChange, 7 s later. The reload comes an hour after that. A
// stopped timer ending at lastChange, not 3607 s after started, shows that loading takes the last
// saved change as the end.
void TestAutosaveRecovery::loadStopsTimersAtTheLastChange()
{
    TAuditObj audit;
    const QString name = Autosave(audit, {{.item = 1, .hcp = 1, .moments = {1}, .rub = true},
                                          {.item = 2, .moments = {4}, .wash = true}});
    audit.SetTimeStart(2);
    const TDateTime started = Now();
    FClock->AdvanceMSecs(7000);
    audit.SetNote(3, u"last change"_s);
    const TDateTime lastChange = Now();
    QVERIFY(audit.SaveAutosave());
    // The program stopped; it starts again an hour later.
    FClock->AdvanceMSecs(3600 * 1000);

    TAuditObj recovered;
    // This state is set before loading and is checked as cleared afterwards, which shows that
    // loading replaces the whole session and does not merge into it.
    recovered.SetMomentState(9, 1, true); // a session in memory is cleared first
    QVERIFY(LoadAutosave(recovered, {name, DataFilePath(name + u".nuboautosave"_s)}));
    QCOMPARE(recovered.StoredSessionName(), name);
    QCOMPARE(recovered.CompletedObservations(), 2);
    QVERIFY(!recovered.GetMomentState(9, 1));
    QVERIFY(!recovered.IsTimerRunning(2));
    QCOMPARE(recovered.GetTimerStartTime(2), started);
    QCOMPARE(recovered.GetTimerEndTime(2), lastChange);
}

// "begun" is a valid autosave with no observations. "other" is a valid file under the wrong name.
// The remaining rows are not session files at all.
void TestAutosaveRecovery::loadChecksTheSession_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loads");
    QTest::newRow("begun, no observation yet") << u"begun"_s << true;
    QTest::newRow("another session's") << u"other"_s << false;
    QTest::newRow("not a session file") << u"garbage"_s << false;
    QTest::newRow("empty") << u"empty"_s << false;
}

void TestAutosaveRecovery::loadChecksTheSession()
{
    QFETCH(QString, kind);
    QFETCH(bool, loads);
    TAuditObj audit;
    // Only the "begun" row replaces this name. The load below builds its path from name again, so
    // in that row it reads the new session's own autosave rather than path.
    QString name = u"H0001-24C05090000-0"_s;
    const QString path = DataFilePath(name + u".nuboautosave"_s);
    if (kind == u"begun"_s) {
        name = Autosave(audit, {});
        audit.setComment(u"Ward round"_s);
        QVERIFY(audit.SaveAutosave());
    } else if (kind == u"other"_s) {
        const QString other = Autosave(audit, {{.item = 1, .hcp = 1, .moments = {1}}});
        // The other session's autosave moves to this name's path, so the file name and the session
        // stored inside it disagree.
        QVERIFY(QFile::rename(DataFilePath(other + u".nuboautosave"_s), path));
    } else {
        QVERIFY(WriteFile(path, kind == u"garbage"_s ? "garbage" : ""));
    }
    TAuditObj recovered;
    QCOMPARE(LoadAutosave(recovered, {name, DataFilePath(name + u".nuboautosave"_s)}), loads);
    if (loads)
        QCOMPARE(recovered.Comment(), u"Ward round"_s);
}

// The first set-aside takes name.bak. The second finds name.bak present and uses name.1.bak,
// leaving the first copy byte-for-byte intact. A third, with no autosave left, must fail and say
// why.
void TestAutosaveRecovery::setAsideKeepsEveryCopy()
{
    TAuditObj audit;
    const QString name = Autosave(audit, {{.item = 1, .hcp = 1, .moments = {1}}});
    const QByteArray first = ReadFile(DataFilePath(name + u".nuboautosave"_s));
    QVERIFY(SetAutosaveAside(name));
    QCOMPARE(ReadFile(DataFilePath(name + u".bak"_s)), first);
    QVERIFY(!QFile::exists(DataFilePath(name + u".nuboautosave"_s)));

    // The audit keeps its session after the set-aside, so saving again recreates the autosave
    // under the same name.
    Record(audit, *FClock, Observation{.item = 2, .moments = {4}});
    QVERIFY(audit.SaveAutosave());
    const QByteArray second = ReadFile(DataFilePath(name + u".nuboautosave"_s));
    QVERIFY(SetAutosaveAside(name));
    QCOMPARE(ReadFile(DataFilePath(name + u".bak"_s)), first);
    QCOMPARE(ReadFile(DataFilePath(name + u".1.bak"_s)), second);
    QVERIFY(UnfinishedAutosaves().empty());

    QString error;
    QVERIFY(!SetAutosaveAside(name, &error));
    QVERIFY(!error.isEmpty());
}

// The entry count is taken before the extra save. An unchanged count shows that autosaving adds
// nothing to the register. The reloaded copy must carry the same entries and the rub flag, and
// nothing may be queued for sync.
void TestAutosaveRecovery::autosaveAddsNoRegisterEntry()
{
    TAuditObj audit;
    const QString name = Autosave(audit, {{.item = 1, .hcp = 1, .moments = {1}, .rub = true}});
    const size_t entries = audit.Transactions().size();
    QVERIFY(audit.SaveAutosave());
    QCOMPARE(audit.Transactions().size(), entries);
    TAuditObj loaded;
    QVERIFY(loaded.LoadFromStream(DataFilePath(name + u".nuboautosave"_s)).Loaded);
    QCOMPARE(loaded.Transactions(), audit.Transactions());
    QCOMPARE(loaded.Record(1, 1).RUB, true);
    QCOMPARE(audit.AuditsToSync(), 0);
}

QTEST_GUILESS_MAIN(TestAutosaveRecovery)
#include "tst_autosaverecovery.moc"
