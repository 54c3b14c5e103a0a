/*
 * Checks the sync file that TAuditObj::ConvertAuditToSync writes into the data folder: an
 * INI-style document in Windows-1252 with CRLF line ends, read back here through IniDocument.
 * Before each test, init provides a fresh temporary home, a clock fixed at Start() and the
 * installed configuration. Each test builds an audit with the SessionSamples helpers and converts
 * it. The tests check the exact text of a small session, which observations and sections appear
 * and in what order, and how notes and scratch pads split into numbered lines. They also check how
 * a second conversion merges into an existing file, the optional Sync section, the file name taken
 * from the session name, and that a failed conversion leaves the earlier file untouched.
 */
#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "SessionSamples.h"
#include "TestSupport.h"
#include "Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace SessionSamples;

namespace {
const QString SessionName = u"H0012-24C05060000-0"_s;

IniDocument readSyncFile(const QString &path)
{
    // The file is decoded as Windows-1252, the same encoding the expected fixture is built with in
    // smallSessionExactText.
    return IniDocument::FromBytes(TestSupport::ReadFile(path), IniDocument::Encoding::Windows1252);
}

// The twenty fields of a Data value.
QStringList dataFields(const IniDocument &doc, const QString &key)
{
    const QString value = doc.ReadString(u"Data"_s, key);
    // A value without the trailing bar yields an empty list, so field checks fail instead of
    // reading a shortened list.
    if (!value.endsWith(u'|'))
        return {};
    // Dropping the last bar first keeps split from adding an empty final field, so "9|66|…|" with
    // twenty fields gives exactly twenty entries.
    return value.chopped(1).split(u'|');
}

QString convert(TAuditObj &audit, TSyncMethod method = smVeltrane, const QString &email = {},
                TnuboOutputFileFormats format = mfVeltrane)
{
    QString error;
    // On failure the returned path is empty, and the warning prints the error so a failing test
    // shows the cause.
    const QString path = audit.ConvertAuditToSync(method, email, format, &error);
    if (path.isEmpty())
        qWarning("%s", qPrintable(error));
    return path;
}
} // namespace

class TestSyncExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void smallSessionExactText();
    void onlyObservationsWithProviderTypeAreExported();
    void groupLetter_data();
    void groupLetter();
    void noteAndScratchPadLines();
    void secondConversionMergesIntoFirst();
    void syncSection_data();
    void syncSection();
    void fileName_data();
    void fileName();
    void failedConversionKeepsPreviousFile_data();
    void failedConversionKeepsPreviousFile();
    void lineBreaksInValuesStayOnTheirLine();

private:
    std::unique_ptr<TestSupport::TempHome> FHome;
    std::unique_ptr<TestSupport::FixedClock> FClock;
};

void TestSyncExport::init()
{
    // init and cleanup run around every test function, so each one starts with an empty home and
    // the clock at Start().
    FHome = std::make_unique<TestSupport::TempHome>();
    FClock = std::make_unique<TestSupport::FixedClock>(Start());
    QVERIFY(InstallConfiguration());
}

void TestSyncExport::cleanup()
{
    FClock.reset();
    FHome.reset();
}

void TestSyncExport::smallSessionExactText()
{
    TAuditObj audit;
    Identify(audit);
    audit.setID(4711);
    audit.setPositionRec(TPositionRec{45.5017, -73.5673, false});
    audit.setSessionName(SessionName);
    audit.setComment(u"Morning round \u03a9"_s);

    // Page 1: group 1 is a nurse (provider 7, letter A) with a passed and a missed observation;
    // item 5 has no provider type and is not exported. Page 2: group 4 is a physician
    // (provider 9, letter B) whose head carries no moment, its item 16 washes.
    TAuditRecord first = Observation(1, 65, {1, 4}, true, false);
    // The observation timer runs for 12 seconds from the start of the day.
    first.TimerStart = StartDay;
    first.TimerEnd = StartDay + Seconds(12);
    first.Notes = u"Line one\r\nLine two"_s;
    first.ScratchPad = u"Pad \u00e9"_s;
    TAuditRecord missed = Observation(0, 0, {2}, false, false);
    missed.LastModified = StartDay + Seconds(30);
    missed.ScratchPad = u"not a group head"_s;
    TAuditRecord head = Observation(2, 66, {}, false, false);
    head.ScratchPad = u"head without moments"_s;
    TAuditRecord washed = Observation(0, 0, {5}, false, true);
    washed.GLOVES = washed.NAILS = washed.BRACELETS = washed.RINGS = true;
    washed.LastModified = StartDay + Seconds(60);
    // Slot(page, item) gives the slot number, here items 1, 2 and 5 of page 1 and items 13 and 16
    // of page 2.
    QVERIFY(audit.AddSingleObservation(first, Slot(1, 1)));
    QVERIFY(audit.AddSingleObservation(missed, Slot(1, 2)));
    QVERIFY(audit.AddSingleObservation(Observation(0, 0, {1}, false, false), Slot(1, 5)));
    QVERIFY(audit.AddSingleObservation(head, Slot(2, 13)));
    QVERIFY(audit.AddSingleObservation(washed, Slot(2, 16)));
    // False selects the tablet behaviour; groupLetter shows how it differs from the phone
    // behaviour.
    audit.setSingleObservationMode(false);
    audit.AddTransaction(1, 1, aaHCP, u"1"_s);
    // Advancing the clock one second gives the two transactions different times.
    FClock->AdvanceMSecs(1000);
    audit.AddTransaction(0, 1, aaNote, u"Line one\r\nLine two"_s);
    // Setting the clock to 187.5 seconds after the start makes the completion time in the file
    // match the fixture.
    FClock->Set(Start().addMSecs(187500));

    const QString path = convert(audit);
    QCOMPARE(path, DataFolder() + QDir::separator() + SessionName + u".corvenal"_s);

    // The fixture writes floats with a point; this machine writes its regional separator.
    QString expected = DecodeWindows1252(
        TestSupport::ReadFile(TestSupport::DataFile(u"session/small-session.corvenal"_s)));
    QVERIFY(!expected.isEmpty());
    // The fixture holds placeholders for the platform name and the application version, which are
    // filled in at run time before the comparison.
    expected.replace(u"."_s, QLocale::system().decimalPoint());
    expected.replace(u"{OS}"_s, GetPlatformName());
    expected.replace(u"{VERSION}"_s, GetAppVersion());
    const QByteArray actual = TestSupport::ReadFile(path);
    const QByteArray expectedBytes = EncodeWindows1252(expected);
    // Line by line first, for a readable report, then byte for byte.
    QCOMPARE(QString::fromLatin1(actual).split(u"\r\n"_s),
             QString::fromLatin1(expectedBytes).split(u"\r\n"_s));
    QCOMPARE(actual, expectedBytes);
}

void TestSyncExport::onlyObservationsWithProviderTypeAreExported()
{
    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(SessionName);
    // Slots are passed as plain numbers here. The expected document then has no Data section at
    // all, a header Total of 3, and HCP Types keys 7 and 9.
    QVERIFY(audit.AddSingleObservation(Observation(0, 65, {1}, true, false), 1));
    QVERIFY(audit.AddSingleObservation(Observation(3, 65, {1}, true, false), 2));
    QVERIFY(audit.AddSingleObservation(Observation(-1, 65, {1}, true, false), 3));
    QVERIFY(audit.AddSingleObservation(Observation(1, 65, {}, true, false), 4));
    audit.setSingleObservationMode(true);
    audit.AddTransaction(1, 1, aaHCP, u"0"_s);

    const IniDocument doc = readSyncFile(convert(audit));
    QCOMPARE(doc.Sections(),
             (QStringList{u"Transaction"_s, u"Header"_s, u"Position"_s, u"HCP Types"_s}));
    QCOMPARE(doc.ReadString(u"Header"_s, u"Total"_s), u"3"_s);
    QCOMPARE(doc.Keys(u"HCP Types"_s), (QStringList{u"7"_s, u"9"_s}));
}

void TestSyncExport::groupLetter_data()
{
    QTest::addColumn<bool>("phone");
    QTest::addColumn<QString>("letterOf6");
    QTest::addColumn<QString>("letterOf7");
    QTest::newRow("tablet: the group's first item") << false << u"66"_s << u"66"_s;
    QTest::newRow("phone: the item's own") << true << u"0"_s << u"70"_s;
}

void TestSyncExport::groupLetter()
{
    QFETCH(bool, phone);
    QFETCH(QString, letterOf6);
    QFETCH(QString, letterOf7);

    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(SessionName);
    // Slot 5 is a group head with letter 66 and no moments, so it gets no Data key. Slots 6 and 7
    // become keys 2:2 and 2:3.
    QVERIFY(audit.AddSingleObservation(Observation(2, 66, {}, false, false), 5));
    QVERIFY(audit.AddSingleObservation(Observation(2, 0, {1}, true, false), 6));
    QVERIFY(audit.AddSingleObservation(Observation(2, 70, {4}, false, false), 7));
    // On a tablet every item takes the group head's letter, 66. On a phone each item keeps its own
    // letter, 0 and 70.
    audit.setSingleObservationMode(phone);

    const IniDocument doc = readSyncFile(convert(audit));
    QCOMPARE(doc.Keys(u"Data"_s), (QStringList{u"2:2"_s, u"2:3"_s}));
    QCOMPARE(dataFields(doc, u"2:2"_s).value(0), u"9"_s);
    QCOMPARE(dataFields(doc, u"2:2"_s).value(1), letterOf6);
    QCOMPARE(dataFields(doc, u"2:3"_s).value(1), letterOf7);
    // Every Data value carries twenty fields, even in phone mode.
    QCOMPARE(dataFields(doc, u"2:3"_s).size(), 20);
}

void TestSyncExport::noteAndScratchPadLines()
{
    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(SessionName);
    TAuditRecord head = Observation(1, 65, {1}, true, false);
    // Both CR and CRLF end a line, and a trailing break adds no empty line, so the scratch pad has
    // keys 0 and 1 only.
    head.ScratchPad = u"pad one\rpad two\r\n"_s;
    TAuditRecord sixth = Observation(0, 0, {2}, true, false);
    sixth.Notes = u"first\r\nsecond\nthird"_s;
    sixth.ScratchPad = u"only group heads carry a scratch pad"_s;
    QVERIFY(audit.AddSingleObservation(head, Slot(2, 5)));
    QVERIFY(audit.AddSingleObservation(sixth, Slot(2, 6)));
    audit.setSingleObservationMode(false);

    const IniDocument doc = readSyncFile(convert(audit));
    QCOMPARE(doc.Sections().mid(0, 4),
             (QStringList{u"Data"_s, u"ScratchPad6:1"_s, u"Notes6:2"_s, u"Header"_s}));
    QCOMPARE(doc.Keys(u"Notes6:2"_s), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    QCOMPARE(doc.ReadString(u"Notes6:2"_s, u"0"_s), u"first"_s);
    QCOMPARE(doc.ReadString(u"Notes6:2"_s, u"1"_s), u"second"_s);
    QCOMPARE(doc.ReadString(u"Notes6:2"_s, u"2"_s), u"third"_s);
    QCOMPARE(doc.Keys(u"ScratchPad6:1"_s), (QStringList{u"0"_s, u"1"_s}));
    QCOMPARE(doc.ReadString(u"ScratchPad6:1"_s, u"1"_s), u"pad two"_s);
    // A scratch pad is written only for the group head, and notes only for the record that has
    // them.
    QVERIFY(!doc.HasSection(u"ScratchPad6:2"_s));
    QVERIFY(!doc.HasSection(u"Notes6:1"_s));
}

void TestSyncExport::secondConversionMergesIntoFirst()
{
    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(SessionName);
    const QString path = DataFilePath(SessionName + u".corvenal"_s);
    // The file already holds a section this code does not write, plus a Header whose first key is
    // Server. The merge must keep both.
    QVERIFY(TestSupport::WriteFile(path, "[Extra]\r\nkeep=1\r\n\r\n[Header]\r\nServer=x\r\n"));
    audit.SetHCP(1, 1);
    audit.SetMomentState(1, 1, true);
    audit.SetMomentState(2, 4, true);
    const QString firstPath = convert(audit);
    QCOMPARE(firstPath, path);
    const IniDocument first = readSyncFile(path);

    // Observation 2 is reset, and the clock moves one minute before the second conversion.
    audit.ResetObservation(2);
    FClock->AdvanceMSecs(60000);
    QCOMPARE(convert(audit), path);
    const QString text = QString::fromLatin1(TestSupport::ReadFile(path));
    const IniDocument second = IniDocument::FromText(text);

    // Existing sections keep their place and content, and the sections that were not in the file
    // yet follow them.
    QCOMPARE(second.Sections(), (QStringList{u"Extra"_s, u"Header"_s, u"Data"_s, u"Transaction"_s,
                                             u"Position"_s, u"HCP Types"_s}));
    QCOMPARE(second.ReadString(u"Extra"_s, u"keep"_s), u"1"_s);
    QCOMPARE(second.Keys(u"Header"_s).first(), u"Server"_s);
    // Server stays first, and Header holds 17 keys in all; the count below also shows [Header] is
    // not written twice.
    QCOMPARE(second.KeyCount(u"Header"_s), 17);
    // The reset observation's key remains from the first conversion, once.
    QCOMPARE(second.Keys(u"Data"_s), (QStringList{u"1:1"_s, u"1:2"_s}));
    // Key 1:2 keeps the value from the first conversion, while 1:1 is rewritten.
    QCOMPARE(second.ReadString(u"Data"_s, u"1:2"_s), first.ReadString(u"Data"_s, u"1:2"_s));
    QVERIFY(second.ReadString(u"Data"_s, u"1:1"_s) != first.ReadString(u"Data"_s, u"1:1"_s));
    // Counting the raw key line proves 1:1 appears only once after the merge.
    QCOMPARE(text.count(u"\r\n1:1="_s), 1);
    QCOMPARE(text.count(u"[Header]"_s), 1);
    // The Transaction section holds exactly the audit's current transactions, so it is replaced
    // rather than appended to.
    QCOMPARE(second.KeyCount(u"Transaction"_s),
             static_cast<qsizetype>(audit.Transactions().size()));
    // Completed changes because the clock moved between the two conversions.
    QVERIFY(second.ReadString(u"Header"_s, u"Completed"_s) !=
            first.ReadString(u"Header"_s, u"Completed"_s));
}

void TestSyncExport::syncSection_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("written");
    QTest::newRow("Veltrane") << int(smVeltrane) << false;
    QTest::newRow("e-mail") << int(smEmail) << false;
    // Only the standalone method writes a Sync section. The e-mail address and file format are
    // passed to every row.
    QTest::newRow("standalone") << int(smStandalone) << true;
}

void TestSyncExport::syncSection()
{
    QFETCH(int, method);
    QFETCH(bool, written);

    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(SessionName);
    audit.AddTransaction(1, 1, aaHCP, u"1"_s);
    const IniDocument doc = readSyncFile(convert(audit, static_cast<TSyncMethod>(method),
                                                 u"jdoe@example.org"_s, mfjustCleanYourHands));
    QCOMPARE(doc.HasSection(u"Sync"_s), written);
    if (!written)
        return;
    // Sync sits between Transaction and Header.
    QCOMPARE(doc.Sections(), (QStringList{u"Transaction"_s, u"Sync"_s, u"Header"_s, u"Position"_s,
                                          u"HCP Types"_s}));
    QCOMPARE(doc.Keys(u"Sync"_s), (QStringList{u"Email"_s, u"FileFormat"_s}));
    QCOMPARE(doc.ReadString(u"Sync"_s, u"Email"_s), u"jdoe@example.org"_s);
    // The format passed is written as its number, 2.
    QCOMPARE(doc.ReadString(u"Sync"_s, u"FileFormat"_s), u"2"_s);
}

void TestSyncExport::fileName_data()
{
    QTest::addColumn<QString>("sessionName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no dot") << SessionName << SessionName + u".corvenal"_s;
    // The text after the last dot is replaced by the extension, so "Ward.3.audit" becomes "Ward.3"
    // plus the extension. A name ending in a dot loses only that dot, and a name without a dot
    // keeps all of it.
    QTest::newRow("dotted") << u"Ward.3.audit"_s << u"Ward.3.corvenal"_s;
    QTest::newRow("ends with a dot") << u"Ward3."_s << u"Ward3.corvenal"_s;
}

void TestSyncExport::fileName()
{
    QFETCH(QString, sessionName);
    QFETCH(QString, fileName);

    TAuditObj audit;
    audit.setSessionName(sessionName);
    const QString path = convert(audit);
    QCOMPARE(path, DataFilePath(fileName));
    QVERIFY(QFileInfo(path).isFile());
    // The header keeps the full session name, dots included.
    QCOMPARE(readSyncFile(path).ReadString(u"Header"_s, u"Name"_s), sessionName);
}

void TestSyncExport::failedConversionKeepsPreviousFile_data()
{
    QTest::addColumn<int>("cause");
    QTest::newRow("configuration unreadable") << 0;
    QTest::newRow("sync file unreadable") << 1;
    QTest::newRow("session name leaves the data folder") << 2;
}

void TestSyncExport::failedConversionKeepsPreviousFile()
{
    QFETCH(int, cause);

    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(SessionName);
    audit.SetMomentState(1, 1, true);
    // The first conversion must succeed; its bytes are the baseline the failed conversion must
    // leave untouched.
    const QString path = convert(audit);
    QVERIFY(!path.isEmpty());
    const QByteArray previous = TestSupport::ReadFile(path);
    // A new moment and a later clock would make any second write differ from the saved bytes.
    audit.SetMomentState(2, 2, true);
    FClock->AdvanceMSecs(1000);

    switch (cause) {
    case 0:
        QVERIFY(QFile::remove(ConfigFile::Path()));
        // A directory at the configuration path cannot be read as a file.
        QVERIFY(QDir().mkpath(ConfigFile::Path()));
        break;
    case 1:
        QVERIFY(QFile::remove(path));
        // A directory replaces the sync file, so it cannot be opened as a file.
        QVERIFY(QDir().mkpath(path));
        break;
    default:
        // Prefixing "../" would place the file outside the data folder.
        audit.setSessionName(u"../" + SessionName);
        break;
    }
    QString error;
    // A failed conversion returns an empty path and fills in the error.
    QCOMPARE(audit.ConvertAuditToSync(smVeltrane, QString(), mfVeltrane, &error), QString());
    QVERIFY(!error.isEmpty());
    // With cause 1 the path is still the directory, which shows nothing was written over it.
    if (cause == 1)
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(TestSupport::ReadFile(path), previous);
    // Whatever the cause, nothing is created one level above the data folder.
    QVERIFY(!QFile::exists(QDir(DataFolder()).filePath(u"../"_s + SessionName + u".corvenal"_s)));
    if (cause == 0)
        QVERIFY(QDir().rmdir(ConfigFile::Path())); // lets the object save its settings on exit
}

void TestSyncExport::lineBreaksInValuesStayOnTheirLine()
{
    TAuditObj audit;
    Identify(audit);
    audit.setSessionName(SessionName);
    audit.setComment(u"two\r\nlines"_s);
    audit.SetHCP(1, 1);
    audit.SetMomentState(1, 1, true);
    audit.SetNote(1, u"note\rwith\nbreaks"_s);

    const QByteArray bytes = TestSupport::ReadFile(convert(audit));
    const IniDocument doc = IniDocument::FromBytes(bytes, IniDocument::Encoding::Windows1252);
    // A CRLF inside a value collapses to a single space, so "two\r\nlines" becomes "two lines".
    QCOMPARE(doc.ReadString(u"Header"_s, u"Comment"_s), u"two lines"_s);
    QCOMPARE(doc.ReadString(u"Transaction"_s, u"0"_s).section(u'|', 3, 3), u"two lines"_s);
    const QString noteEntry = doc.ReadString(u"Transaction"_s, u"3"_s);
    // In the note transaction, a lone CR and a lone LF each become one space.
    QCOMPARE(noteEntry.section(u'|', 2, 3), u"18|note with breaks"_s);
    // The Notes section still splits the note into three lines.
    QCOMPARE(doc.Keys(u"Notes1:1"_s), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    // Every line of the file is a section, a key line or the blank line after a section.
    for (const QByteArray &line : bytes.split('\n')) {
        QVERIFY(line.isEmpty() || line.endsWith('\r'));
        const QByteArray content = line.chopped(line.isEmpty() ? 0 : 1);
        QVERIFY2(content.isEmpty() || content.startsWith('[') || content.contains('='),
                 content.constData());
    }
}

QTEST_GUILESS_MAIN(TestSyncExport)
#include "tst_syncexport.moc"
