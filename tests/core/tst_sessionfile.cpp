/*
 * Checks how TAuditObj writes and reads audit session files, and how saving keeps its files and
 * the configuration's header index in step. SessionFields writes a session field by field through
 * TSessionStream, with counts and lengths open to tampering, so the loader can be handed files no
 * save would produce. Those bytes are written to the data folder and read back with
 * LoadFromStream, or parsed straight from memory with ParseSessionFile. Before each test, init
 * gives it a fresh temporary home, a fixed clock and an installed configuration, and cleanup drops
 * the clock before the home. On Unix, FileSizeLimit makes writes past a set size fail, so failed
 * saves can be checked for what they leave behind.
 */
#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "SessionFile.h"
#include "SessionSamples.h"
#include "SessionStream.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;
using namespace SessionSamples;

namespace {
// The log line expected when a header count or the observation count is out of range, or when a
// text's length runs past the end of the file.
const QString Corrupted = u"Corrupted Audit Session."_s;
// Logged when the register count is zero or negative, and when an observation block is cut short;
// in every such row the object's register ends up empty.
const QString RegisterDropped =
    u"There is an error in the transaction register. Dropping Transactions."_s;
// Logged when the register ends before its count is reached or a transaction holds an unknown
// action; the rows with it still expect the session to load.
const QString TransactionError = u"Error in Transaction"_s;

// One observation block as SessionFields writes it: its page and item, then the record's fields.
// The defaults put it in the first slot of the first page.
struct Block
{
    qint32 Page = 1;
    qint32 Item = 1;
    TAuditRecord Record;
};

// A session file put together field by field, with every count open to tampering.
struct SessionFields
{
    // The rows show an exact match is needed: "nubo" and "OXLET" in capitals are both reported as
    // not a session.
    QString Signature = u"oxlet"_s;
    // "1.1" is the layout read in full. "1.0" loads the header and observations but not the
    // register, while "1.2" or "10" stop reading after the version and log a line.
    QString Version = u"1.1"_s;
    QString Name = u"Crafted"_s;
    // When set, the name or the comment is written as this bare count of code units.
    std::optional<qint32> NameCount;
    // Because nothing follows such a count, the loader takes the next fields' bytes as the text. A
    // name count past the end of the file is rejected as corrupted, while a comment count of -5
    // still loads.
    std::optional<qint32> CommentCount;
    // Written first of the six doubles, with Date third; damagedNumbersReadAsZero puts the same
    // damaged value in both.
    double Latitude = 1.5;
    double Date = 45356.0;
    // The stored pass count. The rows show that values outside 0 to 160 still load, with the
    // reported pass count then 0.
    qint32 Passed = 1;
    // The stored opportunity count. A value of 0 or above 160 fails the load and leaves the
    // object's register untouched. The one exception in the rows is a file with 0 passes and no
    // blocks.
    qint32 Total = 1;
    std::optional<qint32> RecordCount; // the number of blocks when not set
    // By default a single block at page 1, item 1.
    QList<Block> Blocks = {Block{1, 1, Observation(1, 65, {1}, true, false)}};
    // When set, this is written in place of the list's size, so the register count can disagree
    // with the blocks that follow it.
    std::optional<qint32> TransactionCount;
    // The register read back from a sound file: the "valid" row expects exactly these 3 entries in
    // place of the 2 the object held.
    QList<TAuditTransactionObj> Transactions = {{aaHCP, 1, 1, u"t0"_s, StartDay},
                                                {aaRub, 1, 1, u"t1"_s, StartDay},
                                                {aaNote, 2, 1, u"t2"_s, StartDay}};
    // A negative value writes everything; left() also returns the whole array when CutAt is past
    // its end.
    qsizetype CutAt = -1; // keep only this many bytes

    // Writes the fields in the order the loader reads them. That order is: signature, version, a
    // flag, name, comment, an integer, the ward text, two integers, six doubles, the moment
    // method, a flag, the pass and opportunity counts, then the record count with its blocks and
    // the register count with its transactions.
    QByteArray Bytes() const
    {
        TSessionStream out;
        out.WriteString(Signature);
        out.WriteString(Version);
        // This is the only flag written true, and a loaded file reports Restored() as true, so it
        // carries that setting.
        out.WriteBoolean(true);
        if (NameCount)
            out.WriteInteger(*NameCount);
        else
            out.WriteString(Name);
        if (CommentCount)
            out.WriteInteger(*CommentCount);
        else
            out.WriteString(u"comment"_s);
        out.WriteInteger(0);
        out.WriteString(u"Ward 3A"_s);
        out.WriteInteger(0);
        out.WriteInteger(0);
        for (const double value : {Latitude, 2.5, Date, 0.25, StartDay, StartDay})
            out.WriteDouble(value);
        out.WriteByte(mmFive_Moments_Method);
        out.WriteBoolean(false);
        out.WriteInteger(Passed);
        out.WriteInteger(Total);
        // With RecordCount unset the count matches the blocks, so an empty Blocks list writes 0.
        out.WriteInteger(RecordCount.value_or(static_cast<qint32>(Blocks.size())));
        for (const Block &block : Blocks) {
            const TAuditRecord &r = block.Record;
            out.WriteInteger(block.Page);
            out.WriteInteger(block.Item);
            out.WriteInteger(r.HCP);
            out.WriteInteger(r.HCPLetter);
            // The eleven flags in a fixed order; recordDifference checks them in the same order.
            for (const bool flag : {r.BEFPAT, r.BEFASP, r.AFTBFL, r.AFTPAT, r.AFTTPS, r.RUB, r.WASH,
                                    r.GLOVES, r.BRACELETS, r.NAILS, r.RINGS})
                out.WriteBoolean(flag);
            out.WriteDouble(r.TimerStart);
            out.WriteDouble(r.TimerEnd);
            out.WriteString(r.Notes);
            out.WriteString(r.ScratchPad);
            out.WriteDouble(r.LastModified);
        }
        // Same default rule as the record count: unset means the list's own size.
        out.WriteInteger(TransactionCount.value_or(static_cast<qint32>(Transactions.size())));
        for (const TAuditTransactionObj &t : Transactions) {
            out.WriteInteger(t.Action);
            out.WriteString(t.Setting);
            out.WriteDouble(t.Time);
            out.WriteInteger(t.Page);
            out.WriteInteger(t.Item);
        }
        return CutAt < 0 ? out.Data() : out.Data().left(CutAt);
    }

    // The size of everything before the transaction count.
    qsizetype SizeBeforeRegister() const
    {
        // Works on a copy, so the caller's fields, including its cut, stay as they are.
        SessionFields header = *this;
        header.Transactions.clear();
        header.TransactionCount.reset();
        header.CutAt = -1;
        // With no transactions and the count reset, the bytes end with a register count of 0.
        // Taking off its 4 bytes leaves the offset at which the register count is written.
        return header.Bytes().size() - 4;
    }
};

// The bytes of a fixture written as hex pairs, each line commented after "#".
QByteArray hexFixture(const QString &name)
{
    // Drops everything after "#" on each line and joins the rest. QByteArray::fromHex skips
    // characters that are not hex digits, so spaces between pairs do no harm. A missing or empty
    // fixture gives an empty array, which smallSessionByteForByte rejects.
    QByteArray hex;
    const QList<QByteArray> lines = TestSupport::ReadFile(TestSupport::DataFile(name)).split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype comment = line.indexOf('#');
        hex += comment < 0 ? line : line.left(comment);
    }
    return QByteArray::fromHex(hex);
}

// The name of the first field in which two records differ; empty when they are equal.
QString recordDifference(const TAuditRecord &a, const TAuditRecord &b)
{
    // Every comparison is made while the array is built. The loop then returns the first false one
    // in list order, so the name reported is the earliest differing field even when several
    // differ. Doubles compare with ==, so a NaN never equals itself.
    const std::pair<const char16_t *, bool> fields[] = {
        {u"HCP", a.HCP == b.HCP},
        {u"HCPLetter", a.HCPLetter == b.HCPLetter},
        {u"BEFPAT", a.BEFPAT == b.BEFPAT},
        {u"BEFASP", a.BEFASP == b.BEFASP},
        {u"AFTBFL", a.AFTBFL == b.AFTBFL},
        {u"AFTPAT", a.AFTPAT == b.AFTPAT},
        {u"AFTTPS", a.AFTTPS == b.AFTTPS},
        {u"RUB", a.RUB == b.RUB},
        {u"WASH", a.WASH == b.WASH},
        {u"GLOVES", a.GLOVES == b.GLOVES},
        {u"BRACELETS", a.BRACELETS == b.BRACELETS},
        {u"NAILS", a.NAILS == b.NAILS},
        {u"RINGS", a.RINGS == b.RINGS},
        {u"TimerStart", a.TimerStart == b.TimerStart},
        {u"TimerEnd", a.TimerEnd == b.TimerEnd},
        {u"Notes", a.Notes == b.Notes},
        {u"ScratchPad", a.ScratchPad == b.ScratchPad},
        {u"LastModified", a.LastModified == b.LastModified},
    };
    for (const auto &[name, equal] : fields)
        if (!equal)
            return QString::fromUtf16(name);
    return QString();
}

// A text of the given length with line breaks and a character outside the 8-bit range.
QString longNote(qsizetype units, int seed)
{
    // Appends the chunk until the text is at least `units` long, then cuts it to exactly that
    // length. The end may therefore fall inside the line break or the accented characters, and 0
    // gives an empty string. Different seeds give different texts of the same length.
    QString text;
    while (text.size() < units)
        text += u"Observation "_s + QString::number(seed) + u" \u00e9\u20ac\r\n"_s;
    text.truncate(units);
    return text;
}

QString savePath(const QString &name, const QString &ext)
{
    // saveAudit confirms this equals the data folder, a separator, the name and the extension.
    return DataFilePath(name + ext);
}

#if defined(Q_OS_UNIX)
// Makes every write beyond `bytes` bytes fail, as a full disk would, for its lifetime.
class FileSizeLimit
{
public:
    // Lowers only the soft limit and keeps the hard one, so the destructor can raise it back.
    // SIGXFSZ is ignored because by default it ends the process when a write passes the limit;
    // once ignored, the write fails with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        // Restores the limit and the previous handler when the object leaves scope, so a check
        // that returns early still leaves later tests without a limit.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    // Copying is deleted so the old limit is restored exactly once.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};
#endif
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestSessionFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void smallSessionByteForByte();
    void fullSessionRoundTrip();
    void validation_data();
    void validation();
    void pageAndItemOutOfRange_data();
    void pageAndItemOutOfRange();
    void oldVersionLoadsHeaderAndObservationsOnly();
    void damagedNumbersReadAsZero_data();
    void damagedNumbersReadAsZero();
    void rejectedCountReadsRegisterRightAfterIt();
    void missingFileIsNotLoaded();
    void firstFaultOffset_data();
    void firstFaultOffset();
    void truncatedAndMutatedFilesNeverCrash();

    void saveAudit_data();
    void saveAudit();
    void deleteAuditAndHeaders();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();
    void finishedSessionNeedsItsIndexEntry();
    void sessionNameOutsideDataFolderIsRefused();

private:
    // Created in init and destroyed in cleanup, so every test starts from a new home and a new
    // clock.
    std::unique_ptr<TestSupport::TempHome> FHome;
    std::unique_ptr<TestSupport::FixedClock> FClock;
};

void TestSessionFile::init()
{
    // The clock starts at Start(), so the times a session records repeat from run to run, which
    // the byte-for-byte fixture needs.
    FHome = std::make_unique<TestSupport::TempHome>();
    FClock = std::make_unique<TestSupport::FixedClock>(Start());
    // A failure here stops the test before its body runs.
    QVERIFY(InstallConfiguration());
}

void TestSessionFile::cleanup()
{
    // Clock first, then home: the reverse of the order they were created in.
    FClock.reset();
    FHome.reset();
}

// Saves a small session and compares its bytes with a hex fixture, then reads the file back.
void TestSessionFile::smallSessionByteForByte()
{
    TAuditObj audit;
    Identify(audit);
    audit.setPositionRec(TPositionRec{45.5, -73.25, true});
    audit.setMomentMethod(mmFive_Moments_Method);
    audit.setSingleObservationMode(true);
    audit.setSessionName(u"S1"_s);
    audit.setComment(u"Hi"_s);
    TAuditRecord rec = Observation(1, 65, {1, 4}, true, false);
    rec.GLOVES = true;
    rec.TimerStart = StartDay;
    rec.TimerEnd = StartDay + Seconds(12);
    rec.Notes = u"N"_s;
    QVERIFY(audit.AddSingleObservation(rec, Slot(2, 1)));
    audit.AddTransaction(1, 2, aaRub, u"1"_s);

    const QString path = savePath(u"S1"_s, u".nubo"_s);
    QVERIFY(audit.SavetoStream(path));
    const QByteArray expected = hexFixture(u"session/small-session.hex"_s);
    QVERIFY(!expected.isEmpty());
    // Both sides are turned into spaced hex, so a mismatch prints readable byte pairs rather than
    // raw binary.
    QCOMPARE(TestSupport::ReadFile(path).toHex(' '), expected.toHex(' '));
    // The binary copy of the fixture (a seed of the fuzzer) holds the same bytes.
    QCOMPARE(TestSupport::ReadFile(TestSupport::DataFile(u"session/small-session.nubo"_s)),
             expected);

    // And the fixture reads back into the same session.
    TAuditObj loaded;
    const TComplianceObj result = loaded.LoadFromStream(path);
    QVERIFY(result.Loaded);
    // The record comes back at page 2, item 1, equal in every field to the one added.
    QCOMPARE(loaded.Record(2, 1), rec);
    QCOMPARE(loaded.Transactions(), audit.Transactions());
}

void TestSessionFile::fullSessionRoundTrip()
{
    TAuditObj audit;
    Identify(audit);
    audit.setFacility(3);
    audit.setPatientCareArea(5);
    audit.setAuditor(7);
    audit.setRestored(true);
    audit.setPositionRec(TPositionRec{-33.8688, 151.2093, true});
    audit.setMomentMethod(mmTwo_Moments_Method);
    audit.setSessionName(u"H0012-24C05120000-0"_s);
    audit.setComment(longNote(700, 0));

    // Fills every slot with records whose fields vary with n, so each field is seen with both
    // values. For example, n = 13 gives first argument 1, letter 78, GLOVES and NAILS set by bits
    // 1 and 4, and BEFPAT forced on by bit 8.
    for (qint32 n = 1; n <= MaxObservations; ++n) {
        // The letter is 64 + (n % 26) + 1 only when n % 4 is 1. Since such n is never a multiple
        // of 26, the letter stays between 66 and 90; every other record gets 0.
        TAuditRecord rec = Observation(n % 3, n % 4 == 1 ? 64 + (n % 26) + 1 : 0,
                                       {static_cast<int>(n % 5) + 1}, n % 2 == 0, n % 3 == 0);
        rec.BEFPAT = rec.BEFPAT || (n & 8);
        rec.AFTPAT = rec.AFTPAT || (n & 16);
        rec.GLOVES = n & 1;
        rec.BRACELETS = n & 2;
        rec.NAILS = n & 4;
        rec.RINGS = n & 32;
        rec.TimerStart = StartDay + Seconds(n);
        // Every seventh record keeps an end time of 0. The others end an eighth of n seconds after
        // n seconds, so n = 8 ends at 9 s.
        rec.TimerEnd = n % 7 == 0 ? 0 : StartDay + Seconds(n + 0.125 * n);
        // Notes go on odd records only, and scratch pads on records where n % 4 is 1. Each is a
        // few hundred units long, with line breaks and a character outside the 8-bit range.
        rec.Notes = n % 2 ? longNote(250 + n, n) : QString();
        rec.ScratchPad = n % 4 == 1 ? longNote(300 + 3 * n, -n) : QString();
        rec.LastModified = StartDay + Seconds(2 * n);
        QVERIFY(audit.AddSingleObservation(rec, n));
    }
    audit.setSingleObservationMode(false);

    // More changes than the 1,000 a short session makes: a long session keeps its whole trail.
    for (int i = 0; audit.Transactions().size() < 1500; ++i) {
        // The loop runs until the register holds 1500 entries, so entries already there count
        // toward that total. Each change moves the clock 250 ms so the times differ, the action
        // cycles through 0 to 21, and every 50th setting is a 400-unit text.
        FClock->AdvanceMSecs(250);
        const QString setting = i % 50 == 0 ? longNote(400, i) : u"v"_s + QString::number(i);
        audit.AddTransaction(i % 17, i % 10 + 1, static_cast<TAuditAction>(i % 22), setting);
    }
    // The totals before saving, compared below with those the load reports.
    const TComplianceObj before = audit.GetCompliance(-1);
    QCOMPARE(before.total.total, MaxObservations);

    const QString path = savePath(u"full"_s, u".nubo"_s);
    QVERIFY(audit.SavetoStream(path));

    TAuditObj loaded;
    // Loading a sound file must add no log line.
    const qsizetype logLines = loaded.Log().Count();
    const TComplianceObj result = loaded.LoadFromStream(path);
    QVERIFY(result.Loaded);
    QCOMPARE(loaded.Log().Count(), logLines);
    QCOMPARE(result.total.Pass, before.total.Pass);
    QCOMPARE(result.total.total, before.total.total);
    QCOMPARE(result.total.Percentage, before.total.Percentage);

    QCOMPARE(loaded.StoredSessionName(), u"H0012-24C05120000-0"_s);
    QCOMPARE(loaded.Comment(), audit.Comment());
    QCOMPARE(loaded.Comment().size(), 700);
    QCOMPARE(loaded.Restored(), true);
    QCOMPARE(loaded.Facility(), 3);
    QCOMPARE(loaded.PatientCareArea(), 5);
    QCOMPARE(loaded.Auditor(), 7);
    QCOMPARE(loaded.PositionRec().Latitude, -33.8688);
    QCOMPARE(loaded.PositionRec().Longitude, 151.2093);
    QCOMPARE(loaded.Date(), audit.Date());
    QCOMPARE(loaded.Time(), audit.Time());
    QCOMPARE(loaded.LastModified(), audit.LastModified());
    QCOMPARE(loaded.StartTime(), audit.StartTime());
    QCOMPARE(loaded.MomentMethod(), mmTwo_Moments_Method);
    QCOMPARE(loaded.SingleObservationMode(), false);

    // Compares every page and item field by field, so a failure names the slot and the first
    // differing field instead of printing two whole records.
    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            const QString field =
                recordDifference(loaded.Record(page, item), audit.Record(page, item));
            QVERIFY2(field.isEmpty(),
                     qPrintable(u"page %1 item %2: %3"_s.arg(page).arg(item).arg(field)));
        }
    }
    // Cast to size_t because the register's size() has that type, and QCOMPARE needs both sides of
    // the same type.
    QCOMPARE(loaded.Transactions().size(), size_t(1500));
    QCOMPARE(loaded.Transactions(), audit.Transactions());
}

// Each row gives the file's bytes, whether it loads, the log lines it adds, the register's size
// afterwards, and the reported pass and opportunity counts. The object holds 2 entries first, so a
// size of 0 shows the register cleared and 3 or more shows it filled from the file.
void TestSessionFile::validation_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("registerSize"); // the object holds 2 entries before loading
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("total");

    const SessionFields valid;
    QTest::newRow("valid") << valid.Bytes() << true << QStringList() << 3 << 1 << 1;

    SessionFields fields;
    fields.Passed = 0;
    fields.Total = 0;
    fields.Blocks.clear();
    // A session stopped before its first observation is a session all the same.
    QTest::newRow("observations without moments")
        << fields.Bytes() << true << QStringList() << 3 << 0 << 0;
    // The same empty session, but with 200 opportunities the file is rejected and its register is
    // not read.
    fields.RecordCount = 0;
    fields.Total = 200;
    QTest::newRow("no observations, opportunities beyond 160")
        << fields.Bytes() << false << QStringList{Corrupted} << 2 << 0 << 0;

    fields = SessionFields();
    fields.RecordCount = 0;
    fields.Blocks.clear();
    // Record counts of 0, -7 and 161 all fail. The register count comes right after the record
    // count, and the 3 entries that follow are still read.
    QTest::newRow("record count 0")
        << fields.Bytes() << false << QStringList{Corrupted} << 3 << 1 << 1;
    fields.RecordCount = -7;
    QTest::newRow("negative record count")
        << fields.Bytes() << false << QStringList{Corrupted} << 3 << 1 << 1;
    fields.RecordCount = 161;
    QTest::newRow("record count 161")
        << fields.Bytes() << false << QStringList{Corrupted} << 3 << 1 << 1;

    fields = SessionFields();
    fields.Blocks.clear();
    // Fills all 160 slots in order: n = 17 goes to page 2, item 1, and n = 160 to page 10, item
    // 16.
    for (qint32 n = 1; n <= MaxObservations; ++n)
        fields.Blocks << Block{(n - 1) / 16 + 1, (n - 1) % 16 + 1,
                               Observation(1, 0, {2}, true, false)};
    fields.Passed = 160;
    fields.Total = 160;
    QTest::newRow("160 observations") << fields.Bytes() << true << QStringList() << 3 << 160 << 160;

    fields = SessionFields();
    fields.Total = 0;
    // A rejected opportunity count leaves the register at its 2 entries, unlike a rejected record
    // count.
    QTest::newRow("no opportunities")
        << fields.Bytes() << false << QStringList{Corrupted} << 2 << 1 << 0;
    fields.Total = 161;
    QTest::newRow("opportunities above 160")
        << fields.Bytes() << false << QStringList{Corrupted} << 2 << 1 << 0;
    fields = SessionFields();
    fields.Passed = 200;
    // An out-of-range pass count does not stop loading, but the pass count reported is 0.
    QTest::newRow("passes above 160") << fields.Bytes() << true << QStringList() << 3 << 0 << 1;
    fields.Passed = -3;
    QTest::newRow("negative passes") << fields.Bytes() << true << QStringList() << 3 << 0 << 1;

    fields = SessionFields();
    fields.Transactions.clear();
    // All 1001 entries load: a long register is not cut to any smaller size.
    for (int i = 0; i < 1001; ++i)
        fields.Transactions << TAuditTransactionObj{aaHCP, 1, 1, u"x"_s, StartDay};
    QTest::newRow("1001 transactions") << fields.Bytes() << true << QStringList() << 1001 << 1 << 1;
    // One block fewer than the count says: the blocks there are kept.
    fields.TransactionCount = 1001;
    fields.Transactions.removeLast();
    QTest::newRow("last transaction missing")
        << fields.Bytes() << true << QStringList{TransactionError} << 1000 << 1 << 1;

    fields = SessionFields();
    fields.Transactions.clear();
    // A register count of 0 clears the object's register and logs the drop, while the session
    // itself loads.
    QTest::newRow("no transactions")
        << fields.Bytes() << true << QStringList{RegisterDropped} << 0 << 1 << 1;
    // A count no file could hold: the blocks that are there are kept.
    fields = SessionFields();
    fields.TransactionCount = std::numeric_limits<qint32>::max();
    QTest::newRow("huge transaction count")
        << fields.Bytes() << true << QStringList{TransactionError} << 3 << 1 << 1;
    // A negative count gives the same result as 0.
    fields.TransactionCount = -1;
    QTest::newRow("negative transaction count")
        << fields.Bytes() << true << QStringList{RegisterDropped} << 0 << 1 << 1;

    fields = SessionFields();
    // 22 is one past the last action that fullSessionRoundTrip cycles through.
    fields.Transactions[1].Action = static_cast<TAuditAction>(22);
    QTest::newRow("unknown action")
        << fields.Bytes() << true << QStringList{TransactionError} << 2 << 1 << 1;
    fields = SessionFields();
    // A count of 5 with only 3 blocks present: the 3 blocks that were read are kept.
    fields.TransactionCount = 5;
    QTest::newRow("register cut short")
        << fields.Bytes() << true << QStringList{TransactionError} << 3 << 1 << 1;
    fields = SessionFields();
    // Removes the last 3 bytes, which fall inside the third transaction's final integer.
    fields.CutAt = fields.Bytes().size() - 3;
    QTest::newRow("last transaction cut off")
        << fields.Bytes() << true << QStringList{TransactionError} << 2 << 1 << 1;

    fields = SessionFields();
    fields.Blocks << Block{1, 2, Observation(1, 0, {3}, false, true)};
    fields.Total = 2;
    // The load fails and the register is cleared, yet the pass and opportunity counts of 1 and 2
    // still come from the header.
    fields.CutAt = fields.SizeBeforeRegister() - 10; // inside the second block
    QTest::newRow("observation block cut off")
        << fields.Bytes() << false << QStringList{RegisterDropped} << 0 << 1 << 2;

    fields = SessionFields();
    // Version 1.0 and a version that is not a number both fail without a log line and leave the
    // register as it was.
    fields.Version = u"1.0"_s;
    QTest::newRow("version 1.0") << fields.Bytes() << false << QStringList() << 2 << 1 << 1;
    fields.Version = u"banana"_s;
    QTest::newRow("version not a number")
        << fields.Bytes() << false << QStringList() << 2 << 1 << 1;
    // A later layout may hold anything after the version: nothing of it is read. (<path> stands
    // for the file's path in the log lines.)
    const QString path = u"<path>"_s;
    // A two-part version and a whole number must both count as newer than 1.1. Their rows report 0
    // passes and 0 opportunities.
    for (const QString &later : {u"1.2"_s, u"10"_s}) {
        fields.Version = later;
        QTest::addRow("version %s", qPrintable(later))
            << fields.Bytes() << false
            << QStringList{u"Audit session file "_s + path + u" has layout version "_s + later +
                           u", newer than 1.1; it is not read."_s}
            << 2 << 0 << 0;
    }

    // The same line is expected for a wrong signature, for capitals, and for arbitrary bytes.
    const QStringList notASession{u"Audit session file "_s + path + u" is not an audit session."_s};
    fields = SessionFields();
    fields.Signature = u"nubo"_s;
    QTest::newRow("wrong signature") << fields.Bytes() << false << notASession << 2 << 0 << 0;
    fields.Signature = u"OXLET"_s;
    QTest::newRow("signature in capitals") << fields.Bytes() << false << notASession << 2 << 0 << 0;
    // An empty file gets a message of its own.
    QTest::newRow("empty file") << QByteArray() << false
                                << QStringList{u"Audit session file "_s + path + u" is empty."_s}
                                << 2 << 0 << 0;
    QTest::newRow("garbage") << QByteArray("\x7f\xff\xff\xff garbage", 13) << false << notASession
                             << 2 << 0 << 0;

    fields = SessionFields();
    fields.CommentCount = -5;
    // A negative comment length loads with no log line.
    QTest::newRow("negative text length") << fields.Bytes() << true << QStringList() << 3 << 1 << 1;
    fields = SessionFields();
    fields.NameCount = std::numeric_limits<qint32>::max();
    QTest::newRow("text length beyond the file")
        << fields.Bytes() << false << QStringList{Corrupted} << 2 << 0 << 0;
}

void TestSessionFile::validation()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, loaded);
    QFETCH(QStringList, log);
    QFETCH(int, registerSize);
    QFETCH(int, pass);
    QFETCH(int, total);

    const QString path = savePath(u"crafted"_s, u".nubo"_s);
    QVERIFY(TestSupport::WriteFile(path, file));
    TAuditObj audit;
    // Two entries are added before loading, so each row can tell a register left as it was from
    // one cleared or refilled.
    audit.AddTransaction(1, 1, aaEndAudit, u"before"_s);
    audit.AddTransaction(2, 1, aaEndAudit, u"before"_s);
    const qsizetype logStart = audit.Log().Count();

    QString why;
    const TComplianceObj result = audit.LoadFromStream(path, &why);
    QCOMPARE(result.Loaded, loaded);
    // A file that does not load says why.
    QCOMPARE(why.isEmpty(), loaded);
    // Only the lines added by this load are compared. The "<path>" placeholder in the expected
    // lines is replaced here, where the real path is known.
    QCOMPARE(audit.Log().Lines().mid(logStart).join(u'\n'),
             log.join(u'\n').replace(u"<path>"_s, path));
    QCOMPARE(static_cast<int>(audit.Transactions().size()), registerSize);
    QCOMPARE(result.total.Pass, pass);
    QCOMPARE(result.total.total, total);
    // The expected percentage is 100 × pass / total when both are positive, and 0 otherwise: 160
    // of 160 gives 100, and 0 of 1 gives 0.
    const double percentage = pass > 0 && total > 0 ? 100.0 * pass / total : 0;
    QCOMPARE(result.total.Percentage, percentage);
}

// A page outside 1 to 10 is read as page 1, and an item outside 1 to 16 as item 1, each
// independently. Page 10, item 16 stays where it is.
void TestSessionFile::pageAndItemOutOfRange_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("expectedPage");
    QTest::addColumn<int>("expectedItem");
    QTest::newRow("page 12") << 12 << 5 << 1 << 5;
    QTest::newRow("item 17") << 3 << 17 << 3 << 1;
    QTest::newRow("page 0") << 0 << 9 << 1 << 9;
    QTest::newRow("negative page and item") << -4 << -1 << 1 << 1;
    QTest::newRow("last slot") << 10 << 16 << 10 << 16;
}

void TestSessionFile::pageAndItemOutOfRange()
{
    QFETCH(int, page);
    QFETCH(int, item);
    QFETCH(int, expectedPage);
    QFETCH(int, expectedItem);

    SessionFields fields;
    const TAuditRecord rec = Observation(2, 66, {5}, false, true);
    fields.Blocks = {Block{page, item, rec}};
    const QString path = savePath(u"range"_s, u".nubo"_s);
    QVERIFY(TestSupport::WriteFile(path, fields.Bytes()));

    TAuditObj audit;
    QVERIFY(audit.LoadFromStream(path).Loaded);
    QCOMPARE(audit.Record(expectedPage, expectedItem), rec);
    // Exactly one completed observation: the moved block fills one slot and creates no other.
    QCOMPARE(audit.CompletedObservations(), 1);
}

void TestSessionFile::oldVersionLoadsHeaderAndObservationsOnly()
{
    // A 1.0 file reports failure but still applies its header and observation blocks, while the
    // object's own register is left unchanged.
    SessionFields fields;
    fields.Version = u"1.0"_s;
    fields.Name = u"Old session"_s;
    const TAuditRecord rec = Observation(1, 65, {1, 4}, true, false);
    fields.Blocks = {Block{4, 2, rec}};
    const QString path = savePath(u"old"_s, u".nubo"_s);
    QVERIFY(TestSupport::WriteFile(path, fields.Bytes()));

    TAuditObj audit;
    audit.AddTransaction(3, 1, aaEndAudit, u"kept"_s);
    const TComplianceObj result = audit.LoadFromStream(path);
    QVERIFY(!result.Loaded);
    QCOMPARE(audit.StoredSessionName(), u"Old session"_s);
    QCOMPARE(audit.Comment(), u"comment"_s);
    QCOMPARE(audit.Restored(), true);
    QCOMPARE(audit.PositionRec().Latitude, 1.5);
    QCOMPARE(audit.MomentMethod(), mmFive_Moments_Method);
    QCOMPARE(audit.Record(4, 2), rec);
    QCOMPARE(audit.Transactions().size(), size_t(1));
    QCOMPARE(audit.Transactions().front().Setting, u"kept"_s);
}

void TestSessionFile::damagedNumbersReadAsZero_data()
{
    // A value is kept as a date-time only from the first day of year 1 to the last day of year
    // 9999, as the row names give. As a coordinate any finite value is kept, even 1e300. Anything
    // else reads as 0.
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("dateTime");   // kept as a date-time
    QTest::addColumn<bool>("coordinate"); // kept as a coordinate
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << false;
    QTest::newRow("infinity") << infinity << false << false;
    QTest::newRow("minus infinity") << -infinity << false << false;
    QTest::newRow("1e300") << 1e300 << false << true;
    QTest::newRow("year 10000") << 2958466.0 << false << true;
    QTest::newRow("before year 1") << -693594.0 << false << true;
    QTest::newRow("first day of year 1") << -693593.0 << true << true;
    QTest::newRow("last day of year 9999") << 2958465.5 << true << true;
}

void TestSessionFile::damagedNumbersReadAsZero()
{
    QFETCH(double, value);
    QFETCH(bool, dateTime);
    QFETCH(bool, coordinate);

    // One value goes into four doubles read in different places: the header's latitude and date,
    // the first record's end time and the first transaction's time.
    SessionFields fields;
    fields.Latitude = value;
    fields.Date = value;
    fields.Blocks[0].Record.TimerEnd = value;
    fields.Transactions[0].Time = value;
    const QString path = savePath(u"numbers"_s, u".nubo"_s);
    QVERIFY(TestSupport::WriteFile(path, fields.Bytes()));

    TAuditObj audit;
    QVERIFY(audit.LoadFromStream(path).Loaded);
    const double expectedDateTime = dateTime ? value : 0;
    QCOMPARE(audit.Date(), expectedDateTime);
    QCOMPARE(audit.Record(1, 1).TimerEnd, expectedDateTime);
    QCOMPARE(audit.Transactions().front().Time, expectedDateTime);
    QCOMPARE(audit.PositionRec().Latitude, coordinate ? value : 0);
}

void TestSessionFile::rejectedCountReadsRegisterRightAfterIt()
{
    // A count of 161 followed directly by the transaction count: the blocks are not read, and the
    // register is read from the position right after the rejected count.
    SessionFields fields;
    fields.RecordCount = 161;
    fields.Blocks.clear();
    const QString path = savePath(u"rejected"_s, u".nubo"_s);
    QVERIFY(TestSupport::WriteFile(path, fields.Bytes()));

    TAuditObj audit;
    const TComplianceObj result = audit.LoadFromStream(path);
    QVERIFY(!result.Loaded);
    // The third entry matching "t2" shows that the register was read from the right position.
    QCOMPARE(audit.Transactions().size(), size_t(3));
    QCOMPARE(audit.Transactions()[2], (TAuditTransactionObj{aaNote, 2, 1, u"t2"_s, StartDay}));
    QCOMPARE(audit.CompletedObservations(), 0);
}

void TestSessionFile::missingFileIsNotLoaded()
{
    TAuditObj audit;
    QString error;
    // A path with no file behind it must fail with a non-empty error text.
    const TComplianceObj result = audit.LoadFromStream(savePath(u"absent"_s, u".nubo"_s), &error);
    QVERIFY(!result.Loaded);
    QVERIFY(!error.isEmpty());
}

// Each row gives the bytes, the offset at which ParseSessionFile should report the first problem
// (-1 when there is none), and a piece of its message. An empty piece matches any message.
void TestSessionFile::firstFaultOffset_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("offset");
    QTest::addColumn<QString>("message");

    // SessionFields's header takes 155 bytes: the opportunity count at 151, the record count at
    // 155, the first observation block at 159, each block of 92 bytes without notes.
    SessionFields fields;
    QTest::newRow("valid") << fields.Bytes() << qsizetype(-1) << QString();
    QTest::newRow("empty") << QByteArray() << qsizetype(0) << u"empty"_s;
    fields.Signature = u"nubo"_s;
    QTest::newRow("wrong signature") << fields.Bytes() << qsizetype(0) << u"signature"_s;
    fields = SessionFields();
    fields.Version = u"1.0"_s;
    // A 1.0 file is flagged at offset 14 with a message naming the register, even though
    // LoadFromStream logs nothing for it.
    QTest::newRow("version 1.0") << fields.Bytes() << qsizetype(14) << u"register"_s;
    fields = SessionFields();
    fields.CutAt = 50;
    // The cut is at 50, but the offset reported is 46, where the comment's field starts, not where
    // the bytes run out.
    QTest::newRow("cut in the comment") << fields.Bytes() << qsizetype(46) << u"comment"_s;
    fields = SessionFields();
    fields.Total = 0;
    // Reported at 151, the offset of the rejected opportunity count.
    QTest::newRow("no opportunities") << fields.Bytes() << qsizetype(151) << Corrupted;
    fields = SessionFields();
    fields.RecordCount = 161;
    QTest::newRow("record count 161") << fields.Bytes() << qsizetype(155) << u"161"_s;
    fields = SessionFields();
    fields.Blocks << Block{1, 2, Observation(1, 0, {3}, false, true)};
    fields.Total = 2;
    fields.CutAt = fields.SizeBeforeRegister() - 10;
    // The first block, with no notes, spans bytes 159 to 250, so the second starts at 251. The cut
    // falls near the end of the second block, yet the offset reported is the block's start.
    QTest::newRow("second block cut") << fields.Bytes() << qsizetype(159 + 92) << u"block 2"_s;
    fields = SessionFields();
    fields.Transactions.clear();
    // With no transactions, the problem is placed at the register count itself.
    QTest::newRow("no transactions")
        << fields.Bytes() << fields.SizeBeforeRegister() << RegisterDropped;
    // The register's count, then the first transaction ("t0"): 28 bytes.
    fields = SessionFields();
    fields.Transactions[1].Action = static_cast<TAuditAction>(22);
    // Past the 4-byte count and the 28 bytes of "t0", the offset lands on the second transaction,
    // whose action is 22.
    QTest::newRow("unknown action")
        << fields.Bytes() << fields.SizeBeforeRegister() + 4 + 28 << u"transaction 2 of 3"_s;
}

void TestSessionFile::firstFaultOffset()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, offset);
    QFETCH(QString, message);

    // Parses the bytes in memory, so offsets can be checked without writing a file.
    const TSessionFile session = ParseSessionFile(file);
    QCOMPARE(session.Fault.Offset, offset);
    QVERIFY2(session.Fault.Message.contains(message), qPrintable(session.Fault.Message));
    // A fault is reported exactly when the loader rejects the file or logs a problem.
    QCOMPARE(session.Fault.IsSet(), !session.Loaded || !session.LogLines.isEmpty());
}

void TestSessionFile::truncatedAndMutatedFilesNeverCrash()
{
    SessionFields fields;
    fields.Blocks.clear();
    // Twelve blocks on the diagonal, with notes of 40 to 480 units. Pages 11 and 12 are out of
    // range and go to page 1 by the rule pageAndItemOutOfRange checks, filling items 11 and 12
    // there.
    for (qint32 n = 1; n <= 12; ++n) {
        TAuditRecord rec = Observation(n % 3, 65, {n % 5 + 1}, n % 2, false);
        rec.Notes = longNote(n * 40, n);
        fields.Blocks << Block{n, n, rec};
    }
    fields.Total = 12;
    const QByteArray whole = fields.Bytes();
    // One object takes every load, so whatever a damaged load leaves in it carries into the next.
    TAuditObj audit;
    // Each variant goes to a new file: rewriting one file in place makes the file system flush
    // it every time, which is slow and tests nothing more.
    int variant = 0;
    const auto load = [&](const QByteArray &bytes) {
        const QString path = savePath(u"damaged"_s + QString::number(++variant), u".nubo"_s);
        if (!TestSupport::WriteFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        const TComplianceObj result = audit.LoadFromStream(path);
        QFile::remove(path);
        return result;
    };

    // Every cut before the transaction count loses the file's validity.
    const qsizetype registerStart = fields.SizeBeforeRegister();
    // Tries a cut every 5 bytes, from an empty file up to one byte short of the whole.
    for (qsizetype size = 0; size < whole.size(); size += 5) {
        const TComplianceObj result = load(whole.left(size));
        if (size < registerStart)
            QVERIFY2(!result.Loaded, qPrintable(QString::number(size)));
        // A cut file never leaves more than the three entries the whole file holds.
        QVERIFY(audit.Transactions().size() <= 3);
    }

    // A fixed seed makes every run damage the same bytes, so any failure can be repeated.
    QRandomGenerator random(20240305);
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = whole;
        // Between 1 and 8 changes, since bounded excludes its upper end; each puts a random byte
        // at a random position.
        const int flips = random.bounded(1, 9);
        for (int i = 0; i < flips; ++i)
            damaged[random.bounded(damaged.size())] = static_cast<char>(random.bounded(256));
        load(damaged);
        // No more blocks than the bytes could hold (24 bytes at the least each).
        QVERIFY(audit.Transactions().size() <= size_t(whole.size() / 24));
    }
}

void TestSessionFile::saveAudit_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("finished");
    QTest::newRow("finished session") << u".nubo"_s << true;
    QTest::newRow("autosave") << u".nuboautosave"_s << false;
}

// Saves once as a finished session and once as an autosave, then checks the register entry, the
// timer, the header index and the file's contents.
void TestSessionFile::saveAudit()
{
    QFETCH(QString, ext);
    QFETCH(bool, finished);

    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(u"H0012-24C05060000-0"_s);
    // A timer is started on item 2 of page 3, then the active page is moved to 4 before saving,
    // and the clock moves on 5 s.
    audit.setActivePage(3);
    audit.SetMomentState(2, 1, true);
    audit.SetTimeStart(2);
    audit.setActivePage(4);
    QVERIFY(audit.AuditsToSync() == 0);
    const size_t entries = audit.Transactions().size();
    FClock->AdvanceMSecs(5000);

    QVERIFY(audit.SaveAudit(ext));
    const QString path = savePath(u"H0012-24C05060000-0"_s, ext);
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(path, DataFolder() + QDir::separator() + u"H0012-24C05060000-0"_s + ext);

    // The save adds exactly one entry, recorded with the active page 4, item 0 and the saved
    // file's path as its setting.
    QCOMPARE(audit.Transactions().size(), entries + 1);
    const TAuditTransactionObj &saved = audit.Transactions().back();
    QCOMPARE(saved.Action, aaSaveAudit);
    QCOMPARE(saved.Item, 0);
    QCOMPARE(saved.Page, 4);
    QCOMPARE(saved.Setting, path);

    audit.setActivePage(3);
    // A finished save stops the running timer, while an autosave leaves it running.
    QCOMPARE(audit.IsTimerRunning(2), !finished);
    const IniDocument configuration = ConfigFile::Read();
    // Only a finished save writes a header, keyed by the session name with the file's path as its
    // value, and only then is there one session to sync.
    QCOMPARE(configuration.HasSection(u"Audit Headers"_s), finished);
    QCOMPARE(audit.AuditsToSync(), finished ? 1 : 0);
    if (finished)
        QCOMPARE(configuration.ReadString(u"Audit Headers"_s, u"H0012-24C05060000-0"_s), path);

    // The file holds the entry of its own save, and the timer as it was saved.
    TAuditObj loaded;
    QVERIFY(loaded.LoadFromStream(path).Loaded);
    QCOMPARE(loaded.Transactions(), audit.Transactions());
    // The stored end time is nonzero only in the finished file.
    QCOMPARE(loaded.Record(3, 2).TimerEnd != 0, finished);
}

void TestSessionFile::deleteAuditAndHeaders()
{
    TAuditObj audit;
    Identify(audit);
    audit.SetMomentState(1, 1, true);
    // Each name is saved both finished and as an autosave, which gives two headers.
    for (const QString &name : {u"first"_s, u"second"_s}) {
        audit.setSessionName(name);
        QVERIFY(audit.SaveAudit(u".nubo"_s));
        QVERIFY(audit.SaveAudit(u".nuboautosave"_s));
    }
    QCOMPARE(audit.AuditsToSync(), 2);

    // Removes only the current session's autosave, the one named "second"; its finished file
    // stays.
    audit.DeleteAudit(u".nuboautosave"_s);
    QVERIFY(!QFile::exists(savePath(u"second"_s, u".nuboautosave"_s)));
    QVERIFY(QFile::exists(savePath(u"second"_s, u".nubo"_s)));
    const qsizetype logLines = audit.Log().Count();
    audit.DeleteAudit(u".nuboautosave"_s); // already gone: no failure
    QCOMPARE(audit.Log().Count(), logLines);

    // Names match regardless of case: "FIRST" removes "first", and later "Third" removes "third".
    // Unknown names change nothing.
    DeleteAuditHeader(u"FIRST"_s);
    QCOMPARE(audit.AuditsToSync(), 1);
    QCOMPARE(ConfigFile::Read().Keys(u"Audit Headers"_s), QStringList{u"second"_s});
    DeleteAuditHeader(u"unknown"_s);
    QCOMPARE(audit.AuditsToSync(), 1);
    for (const QString &name : {u"third"_s, u"fourth"_s}) {
        audit.setSessionName(name);
        QVERIFY(audit.SaveAudit(u".nubo"_s));
    }
    DeleteAuditHeaders({u"Third"_s, u"unknown"_s, u"second"_s});
    QCOMPARE(ConfigFile::Read().Keys(u"Audit Headers"_s), QStringList{u"fourth"_s});
    // The rest of the configuration is untouched.
    QCOMPARE(ConfigFile::Read().ReadString(u"HCP Types"_s, u"9"_s), u"Physician"_s);
}

void TestSessionFile::failedSaveKeepsPreviousFile_data()
{
    QTest::addColumn<bool>("fullDisk"); // else the session's path is taken by a folder
    QTest::newRow("disk full") << true;
    QTest::newRow("path is a folder") << false;
}

void TestSessionFile::failedSaveKeepsPreviousFile()
{
    QFETCH(bool, fullDisk);

    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(u"S1"_s);
    audit.SetMomentState(1, 1, true);
    const QString path = savePath(u"S1"_s, u".nubo"_s);
    QByteArray previous;
    // For a full disk, a first save must succeed so there is a previous file to keep. Otherwise a
    // folder is made at the file's own path, so the save cannot write there.
    if (fullDisk) {
        QVERIFY(audit.SaveAudit(u".nubo"_s));
        previous = TestSupport::ReadFile(path);
        QVERIFY(!previous.isEmpty());
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    // A 20000-unit note makes the new file far larger than the old one.
    audit.SetNote(1, longNote(20000, 1));
    const qsizetype logStart = audit.Log().Count();

    bool saved = true;
    if (fullDisk) {
#if defined(Q_OS_UNIX)
        // Allows only 200 bytes beyond the previous file, which the larger session cannot fit in.
        FileSizeLimit limit(static_cast<rlim_t>(previous.size() + 200));
        saved = audit.SaveAudit(u".nubo"_s);
#else
        QSKIP("The file size limit is a Unix facility");
#endif
    } else {
        saved = audit.SaveAudit(u".nubo"_s);
    }
    QVERIFY(!saved);

    const QStringList lines = audit.Log().Lines().mid(logStart);
    // Exactly one log line: the prefix with the path, followed by some reason text.
    QCOMPARE(lines.size(), 1);
    const QString prefix = u"Error Saving Configuration "_s + path + u' ';
    QVERIFY2(lines.front().startsWith(prefix), qPrintable(lines.front()));
    QVERIFY(lines.front().size() > prefix.size());
    if (fullDisk) {
        // The previous file must remain byte for byte as it was.
        QCOMPARE(TestSupport::ReadFile(path), previous);
    } else {
        QVERIFY(QFileInfo(path).isDir());
        // The failed save must not add a header.
        QVERIFY(!ConfigFile::Read().HasSection(u"Audit Headers"_s));
    }
    // No temporary file is left beside it.
    const QStringList files =
        QDir(DataFolder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // Both files and folders are listed. Besides the configuration and the session's own name,
    // whether file or folder, nothing may remain.
    for (const QString &name : files)
        QVERIFY2(name == u"oxlet.ini"_s || name == u"S1.nubo"_s, qPrintable(name));
}

// The disk fills between the session file and the rewrite of the configuration file: a session
// that no index lists would never be shown or uploaded, so the save fails and leaves no file.
void TestSessionFile::finishedSessionNeedsItsIndexEntry()
{
#if defined(Q_OS_UNIX)
    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(u"S2"_s);
    audit.SetMomentState(1, 1, true);
    const QString path = savePath(u"S2"_s, u".nubo"_s);
    // The configuration as it stands before the save, compared after the failed calls.
    const QByteArray configuration = TestSupport::ReadFile(ConfigurationFilePath());
    QVERIFY(audit.SaveAudit(u".nuboautosave"_s));
    const qsizetype logStart = audit.Log().Count();
    bool saved = true;
    bool finished = true;
    {
        // The limit equals the configuration's present size, so a rewrite that adds the session's
        // header cannot fit. Leaving this block restores the limit.
        FileSizeLimit limit(static_cast<rlim_t>(configuration.size()));
        saved = audit.SaveAudit(u".nubo"_s);
        finished = audit.SaveFinishedAudit(true);
    }
    QVERIFY(!saved);
    QVERIFY(!finished);
    // After both calls fail: no finished file, no .corvenal file, the autosave kept, and the
    // configuration unchanged. The log grows by two lines, the last naming the configuration file.
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(savePath(u"S2"_s, u".corvenal"_s)));
    QVERIFY(QFile::exists(savePath(u"S2"_s, u".nuboautosave"_s)));
    QCOMPARE(TestSupport::ReadFile(ConfigurationFilePath()), configuration);
    QCOMPARE(audit.Log().Count(), logStart + 2);
    QVERIFY(audit.Log().Lines().last().startsWith(u"Error Saving Configuration "_s +
                                                  ConfigurationFilePath() + u' '));

    // With room again, Stop saves all three and removes the autosave.
    QVERIFY(audit.SaveFinishedAudit(true));
    QVERIFY(QFile::exists(path));
    QVERIFY(QFile::exists(savePath(u"S2"_s, u".corvenal"_s)));
    QVERIFY(!QFile::exists(savePath(u"S2"_s, u".nuboautosave"_s)));
    // The finished session now has its header, so there is one session to sync.
    QCOMPARE(audit.AuditsToSync(), 1);
#else
    QSKIP("The file size limit is a Unix facility");
#endif
}

// A name that climbs out of the data folder is refused: nothing is written beside the folder, one
// error line is logged and no header is added.
void TestSessionFile::sessionNameOutsideDataFolderIsRefused()
{
    TAuditObj audit;
    audit.setSessionName(u"../escaped"_s);
    audit.SetMomentState(1, 1, true);
    const qsizetype logStart = audit.Log().Count();
    QVERIFY(!audit.SaveAudit(u".nubo"_s));
    QVERIFY(!QFile::exists(QDir(DataFolder()).filePath(u"../escaped.nubo"_s)));
    QCOMPARE(audit.Log().Count(), logStart + 1);
    QVERIFY(audit.Log().Lines().last().startsWith(u"Error Saving Configuration "_s));
    QCOMPARE(audit.AuditsToSync(), 0);
}

// Builds a main that runs the class under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSessionFile)
#include "tst_sessionfile.moc"
