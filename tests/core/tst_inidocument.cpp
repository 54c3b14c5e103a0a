/*
 * Checks IniDocument, the INI reader and writer. It covers how text is parsed into sections and
 * keys, how names match without regard to case, how writes keep order and spelling, how bytes in
 * several encodings are decoded, and how loading and saving behave with files that are missing,
 * unreadable, large or read only in part. Many tests build a document with FromText, change it,
 * and compare ToText with an exact string. Those comparisons fix the written format: CR LF line
 * ends and a blank line after each section. Other tests compare two routes to the same document
 * instead of spelling the result out, such as a partial load against a partial parse, or a
 * compacted document against a reread one.
 */
#include "FileSizeLimit.h"
#include "IniDocument.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestIniDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsingRules();
    void duplicateSectionFirstWins();
    void namesIgnoreCaseValuesDoNot();
    void writeFormatAndOrder();
    void writeReplacesFirstAndAppends();
    void deleteKeyAndSection();
    void typedTextsCannotAddLines();
    void bracketsInsideSectionNames();
    void numbersAndDefaults_data();
    void numbersAndDefaults();
    void decoding_data();
    void decoding();
    void unrecognised_data();
    void unrecognised();
    void windows1252();
    void largeDocumentRoundTrip();
    void missingFileIsEmpty();
    void failedSaveKeepsPreviousFile();
    void onlySectionsAskedFor();
    void longSectionsKeepFirstKey();
    void namesOutsideAsciiIgnoreCase_data();
    void namesOutsideAsciiIgnoreCase();
    void copiesAreIndependent();
    void compactGivesWhatReadingBackGives_data();
    void compactGivesWhatReadingBackGives();
    void onlyTheSectionsNamed();
    void linesOfEveryLength_data();
    void linesOfEveryLength();
    void sectionsReadFromFileInBlocks_data();
    void sectionsReadFromFileInBlocks();
};

void TestIniDocument::parsingRules()
{
    // Lines before the first header are dropped, and headers and keys are trimmed. Comments (";"),
    // blank lines and lines without "=" are skipped. A value keeps everything after the first "=",
    // trimmed, and LF or a lone CR ends a line just as CR LF does.
    const auto doc = IniDocument::FromText(u"stray=before any section\r\n"
                                           u"  [ First ]  \r\n"
                                           u"; a comment\r\n"
                                           u"\r\n"
                                           u"  name = value = with equals  \r\n"
                                           u"no equals sign\r\n"
                                           u"empty=\n"
                                           u"[Second]\rkey=v2"_s);
    QCOMPARE(doc.Sections(), QStringList({u"First"_s, u"Second"_s}));
    QCOMPARE(doc.Keys(u"First"_s), QStringList({u"name"_s, u"empty"_s}));
    QCOMPARE(doc.ReadString(u"First"_s, u"name"_s), u"value = with equals"_s);
    QVERIFY(doc.HasKey(u"First"_s, u"empty"_s));
    // A key present with an empty value reads as empty, not as the default passed.
    QCOMPARE(doc.ReadString(u"First"_s, u"empty"_s, u"default"_s), QString());
    QCOMPARE(doc.ReadString(u"Second"_s, u"key"_s), u"v2"_s);
    QVERIFY(!doc.HasKey(u"First"_s, u"stray"_s));
}

void TestIniDocument::duplicateSectionFirstWins()
{
    // The later "[a]" matches "[A]" without regard to case and is ignored whole. Its x=9 does not
    // overwrite x=1, and its z is not added.
    auto doc = IniDocument::FromText(u"[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nx=9\r\nz=3\r\n"_s);
    QCOMPARE(doc.Sections(), QStringList({u"A"_s, u"B"_s}));
    QCOMPARE(doc.ReadInteger(u"A"_s, u"x"_s, 0), 1);
    QVERIFY(!doc.HasKey(u"A"_s, u"z"_s));
    // The repeated section is not kept when the document is written.
    QCOMPARE(doc.ToText(), u"[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n"_s);
}

void TestIniDocument::namesIgnoreCaseValuesDoNot()
{
    auto doc = IniDocument::FromText(u"[appliance]\r\nremoteurl=http://Host\r\n"_s);
    // Section and key lookups ignore case, but the value keeps its capital "H".
    QCOMPARE(doc.ReadString(u"Appliance"_s, u"RemoteURL"_s), u"http://Host"_s);
    doc.WriteString(u"APPLIANCE"_s, u"REMOTEURL"_s, u"x"_s);
    // The names keep the spelling they were first written with.
    QCOMPARE(doc.ToText(), u"[appliance]\r\nremoteurl=x\r\n\r\n"_s);
}

void TestIniDocument::writeFormatAndOrder()
{
    IniDocument doc;
    // Sections come out in order of first write, and keys within a section in order of first
    // write. S1's "a", added last, therefore follows "b".
    doc.WriteString(u"S1"_s, u"b"_s, u"2"_s);
    doc.WriteString(u"S2"_s, u"a"_s, u"1"_s);
    doc.WriteString(u"S1"_s, u"a"_s, u"3"_s);
    QCOMPARE(doc.ToText(), u"[S1]\r\nb=2\r\na=3\r\n\r\n[S2]\r\na=1\r\n\r\n"_s);
    const QByteArray bytes = doc.ToBytes(IniDocument::Encoding::Utf16LE);
    // UTF-16 LE output starts with the FF FE byte order mark, then two bytes per character.
    // Reading it back gives the same text.
    QVERIFY(bytes.startsWith("\xFF\xFE[\0S\0"_ba));
    QCOMPARE(IniDocument::FromBytes(bytes, IniDocument::Encoding::Utf16LE).ToText(), doc.ToText());
}

void TestIniDocument::writeReplacesFirstAndAppends()
{
    // Keys that differ only in case are both kept as read. A write goes to the first match, "k",
    // and leaves "K" alone. A new key is appended at the section's end, and WriteBool writes true
    // as 1.
    auto doc = IniDocument::FromText(u"[S]\r\nk=1\r\nK=2\r\nother=x\r\n"_s);
    QCOMPARE(doc.Keys(u"S"_s), QStringList({u"k"_s, u"K"_s, u"other"_s}));
    doc.WriteInteger(u"s"_s, u"k"_s, 7);
    doc.WriteBool(u"S"_s, u"new"_s, true);
    QCOMPARE(doc.ToText(), u"[S]\r\nk=7\r\nK=2\r\nother=x\r\nnew=1\r\n\r\n"_s);
}

void TestIniDocument::deleteKeyAndSection()
{
    auto doc = IniDocument::FromText(u"[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\n"_s);
    // DeleteKey ignores case, and deleting from a missing section does nothing.
    doc.DeleteKey(u"a"_s, u"X"_s);
    doc.DeleteKey(u"missing"_s, u"x"_s);
    QCOMPARE(doc.ReadInteger(u"A"_s, u"y"_s, 0), 2);
    QVERIFY(!doc.HasKey(u"A"_s, u"x"_s));
    doc.EraseSection(u"b"_s);
    QCOMPARE(doc.Sections(), QStringList({u"A"_s, u"C"_s}));
    // After EraseSection, C stays even though it has no keys. Writing to B again appends B at the
    // end rather than restoring its old place.
    QCOMPARE(doc.KeyCount(u"C"_s), 0);
    QVERIFY(doc.HasSection(u"c"_s));
    doc.WriteString(u"B"_s, u"again"_s, u"1"_s);
    QCOMPARE(doc.Sections(), QStringList({u"A"_s, u"C"_s, u"B"_s}));
}

void TestIniDocument::typedTextsCannotAddLines()
{
    IniDocument doc;
    // Every CR or LF in a key or value is written as a space. The text read back therefore has one
    // line per entry and no extra section or key.
    doc.WriteString(u"Appliance"_s, u"Current User"_s,
                    u"nurse\r\n[Appliance]\r\nRemoteURL=http://evil"_s);
    doc.WriteString(u"Header"_s, u"Comment"_s, u"line one\nline two\rthree"_s);
    doc.WriteString(u"Audit Headers"_s, u"a=b\nc"_s, u"x"_s);
    const auto back = IniDocument::FromText(doc.ToText());
    QCOMPARE(back.Sections(), QStringList({u"Appliance"_s, u"Header"_s, u"Audit Headers"_s}));
    QCOMPARE(back.Keys(u"Appliance"_s), QStringList{u"Current User"_s});
    QCOMPARE(back.ReadString(u"Appliance"_s, u"Current User"_s),
             u"nurse [Appliance] RemoteURL=http://evil"_s);
    QCOMPARE(back.ReadString(u"Header"_s, u"Comment"_s), u"line one line two three"_s);
    // An "=" inside a key is also written as a space. Otherwise it would split the key when read
    // back.
    QCOMPARE(back.Keys(u"Audit Headers"_s), QStringList{u"a b c"_s});
}

void TestIniDocument::numbersAndDefaults_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");
    // ReadInteger gives the default, 99, for text, an empty value, or a number beyond 32 bits.
    // ReadBool is false only for "0" in these rows; the rest read true, which is also the default
    // passed.
    QTest::newRow("number") << u"42"_s << 42 << true;
    QTest::newRow("negative") << u"-1"_s << -1 << true;
    QTest::newRow("zero") << u"0"_s << 0 << false;
    QTest::newRow("text") << u"ten"_s << 99 << true;
    QTest::newRow("empty") << QString() << 99 << true;
    QTest::newRow("overflow") << u"99999999999"_s << 99 << true;
}

void TestIniDocument::numbersAndDefaults()
{
    QFETCH(QString, value);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    const auto doc = IniDocument::FromText(QString(u"[S]\r\nk="_s + value + u"\r\n"_s));
    QCOMPARE(doc.ReadInteger(u"S"_s, u"k"_s, 99), integer);
    QCOMPARE(doc.ReadBool(u"S"_s, u"k"_s, true), boolean);
    QCOMPARE(doc.ReadInteger(u"S"_s, u"missing"_s, 5), 5);
}

void TestIniDocument::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("value");
    // Every row is decoded with Utf16LE as the hint, and the expected value holds whatever
    // encoding the bytes really are.
    const QByteArray utf16 = TestSupport::Utf16File(u"[S]\r\nk=\u00E9t\u00E9\r\n"_s);
    QTest::newRow("utf-16 with mark") << utf16 << u"\u00E9t\u00E9"_s;
    QTest::newRow("utf-16 without mark") << utf16.mid(2) << u"\u00E9t\u00E9"_s;
    // A trailing odd byte is dropped. A file cut six bytes short loses three UTF-16 units, the
    // last "é", CR and LF, and reads as "ét".
    QTest::newRow("odd byte count") << utf16 + 'x' << u"\u00E9t\u00E9"_s;
    QTest::newRow("truncated") << utf16.left(utf16.size() - 6) << u"\u00E9t"_s;
    QTest::newRow("utf-8") << u"[S]\r\nk=\u00E9t\u00E9\r\n"_s.toUtf8() << u"\u00E9t\u00E9"_s;
    // Bytes that are not UTF-16 read as 8-bit text, where E9 gives "é". A single zero byte in such
    // text does not make it read as UTF-16.
    QTest::newRow("8-bit") << QByteArray("[S]\r\nk=\xE9t\xE9\r\n") << u"\u00E9t\u00E9"_s;
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("garbage") << QByteArray("\x00\xFF\xFE\x00[", 5) << QString();
    QTest::newRow("8-bit with a stray zero byte")
        << QByteArray("[S]\r\nk=\xE9t\xE9\r\nz=\0\r\n", 17) << u"\u00E9t\u00E9"_s;

    // UTF-16 however it comes: without the mark, told by its zero bytes, not by its second byte.
    const QString text = u"\u0141\u00F3d\u017A\r\n[S]\r\nk=\u00E9t\u00E9 \u4E2D\r\n"_s;
    const QByteArray little = TestSupport::Utf16File(text);
    QByteArray big = little;
    // Swapping each byte pair, the mark included, turns the little-endian file into big-endian.
    for (qsizetype i = 0; i + 1 < big.size(); i += 2)
        std::swap(big[i], big[i + 1]);
    const QString value = u"\u00E9t\u00E9 \u4E2D"_s;
    QTest::newRow("utf-16 LE without mark, first character not ASCII") << little.mid(2) << value;
    QTest::newRow("utf-16 BE with mark") << big << value;
    QTest::newRow("utf-16 BE without mark") << big.mid(2) << value;
    // Starting one byte or three bytes in shifts every character by one byte. The decoder still
    // finds the text.
    QTest::newRow("utf-16 LE that lost its first byte") << little.mid(1) << value;
    QTest::newRow("utf-16 LE without mark that lost its first byte") << little.mid(3) << value;
}

void TestIniDocument::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, value);
    const auto doc = IniDocument::FromBytes(bytes, IniDocument::Encoding::Utf16LE);
    QCOMPARE(doc.ReadString(u"S"_s, u"k"_s), value);
}

void TestIniDocument::unrecognised_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unrecognised");
    // A document is unrecognised when it has content that is not blank but no section header.
    // Empty or blank text, and a header with nothing after it, are recognised. The same rule holds
    // for text and for its UTF-16 bytes.
    QTest::newRow("a section") << u"[S]\r\nk=v\r\n"_s << false;
    QTest::newRow("an empty section") << u"[S]"_s << false;
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("blank lines") << u"\r\n  \r\n\t"_s << false;
    QTest::newRow("keys without a section") << u"k=v\r\n"_s << true;
    QTest::newRow("an HTML page") << u"<html><body>Maintenance</body></html>"_s << true;
}

void TestIniDocument::unrecognised()
{
    QFETCH(QString, text);
    QFETCH(bool, unrecognised);
    QCOMPARE(IniDocument::FromText(text).Unrecognised(), unrecognised);
    QCOMPARE(IniDocument::FromBytes(TestSupport::Utf16File(text), IniDocument::Encoding::Utf16LE)
                 .Unrecognised(),
             unrecognised);
}

void TestIniDocument::windows1252()
{
    const QString text = u"caf\u00E9 \u20AC \u2013 \u0141\u00F3d\u017A \u4E2D"_s;
    // Characters that Windows-1252 holds (é, €, the en dash) become single bytes. The others (Ł, ź
    // and the CJK character) become "?", and decoding gives "?" back.
    const QByteArray bytes = EncodeWindows1252(text);
    QCOMPARE(bytes, QByteArray("caf\xE9 \x80 \x96 ?\xF3"
                               "d? ?"));
    QCOMPARE(DecodeWindows1252(bytes), u"caf\u00E9 \u20AC \u2013 ?\u00F3d? ?"_s);

    IniDocument doc;
    doc.WriteString(u"Header"_s, u"Name"_s, u"Caf\u00E9"_s);
    // Windows-1252 output has no byte order mark and one byte per character.
    QCOMPARE(doc.ToBytes(IniDocument::Encoding::Windows1252),
             QByteArray("[Header]\r\nName=Caf\xE9\r\n\r\n"));
}

void TestIniDocument::largeDocumentRoundTrip()
{
    // About 4 MB of UTF-16, as a hospital network's configuration is.
    IniDocument doc;
    for (int a = 0; a < 5000; ++a) {
        doc.WriteString(u"Auditors"_s, QString::number(a), u"auditor%1"_s.arg(a));
        const QString section = u"AUD"_s + QString::number(a);
        doc.WriteString(section, u"Fullname"_s, u"Auditor Number %1 \u00C9"_s.arg(a));
        doc.WriteString(section, u"Email"_s, u"auditor%1@hospital.example"_s.arg(a));
        doc.WriteString(section, u"Password"_s, u"5B2354B1547A7FF1439AE946CF9B766A"_s);
        doc.WriteString(section, u"AuditForOthers"_s, u"1"_s);
    }
    for (int p = 0; p < 6000; ++p) {
        doc.WriteString(u"PCA"_s, QString::number(p), u"Unit %1"_s.arg(p));
        const QString section = u"PCA"_s + QString::number(p);
        doc.WriteInteger(section, u"Target"_s, 60);
        doc.WriteInteger(section, u"Completed"_s, p % 50);
        doc.WriteInteger(section, u"FID"_s, p % 300);
    }
    for (int n = 0; n < 600; ++n)
        doc.WriteString(u"Notes"_s, QString::number(n),
                        u"Note %1: "_s.arg(n) + QString(2000, u'n'));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"big.ini"_s);
    QString error;
    QVERIFY2(doc.Save(path, IniDocument::Encoding::Utf16LE, &error), qPrintable(error));
    const QByteArray written = TestSupport::ReadFile(path);
    // More than 4,000,000 bytes are written. Loading gives the same section list, writing again
    // gives the same bytes, and a key asked in lower case ("fullname") still finds "Fullname".
    QVERIFY(written.size() > 4'000'000);

    const auto loaded = IniDocument::Load(path, IniDocument::Encoding::Utf16LE, &error);
    QCOMPARE(loaded.Sections(), doc.Sections());
    QCOMPARE(loaded.ToBytes(IniDocument::Encoding::Utf16LE), written);
    QCOMPARE(loaded.ReadString(u"AUD4999"_s, u"fullname"_s), u"Auditor Number 4999 \u00C9"_s);
}

void TestIniDocument::missingFileIsEmpty()
{
    QTemporaryDir dir;
    QString error;
    const auto doc =
        IniDocument::Load(dir.filePath(u"none.ini"_s), IniDocument::Encoding::Utf16LE, &error);
    // A missing file is not an error: the document is empty and so is the message.
    QVERIFY(error.isEmpty());
    QVERIFY(doc.Sections().isEmpty());
    // A folder where the file should be cannot be read: an error, not an empty success.
    IniDocument::Load(dir.path(), IniDocument::Encoding::Utf16LE, &error);
    QVERIFY(!error.isEmpty());
}

void TestIniDocument::failedSaveKeepsPreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"oxlet.ini"_s);
    IniDocument small;
    small.WriteString(u"Appliance"_s, u"RemoteURL"_s, u"https://before"_s);
    QVERIFY(small.Save(path, IniDocument::Encoding::Utf16LE));
    const QByteArray before = TestSupport::ReadFile(path);

    // The copy keeps the Appliance entry and grows by 1000 keys of 40 characters. That is far more
    // than the 4096 bytes allowed below.
    IniDocument large = small;
    for (int i = 0; i < 1000; ++i)
        large.WriteString(u"Big"_s, QString::number(i), QString(40, u'x'));
    QString error;
    {
        // diskFull caps the file size at 4096 bytes only within this block, so the save must fail
        // and give a message.
        const TestSupport::FileSizeLimit diskFull(4096);
        QVERIFY(!large.Save(path, IniDocument::Encoding::Utf16LE, &error));
    }
    QVERIFY(!error.isEmpty());
    // The earlier file is unchanged byte for byte, and the folder holds no file but oxlet.ini. The
    // failed save left nothing behind.
    QCOMPARE(TestSupport::ReadFile(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"oxlet.ini"_s});
}

void TestIniDocument::onlySectionsAskedFor()
{
    const QString text = u"[Appliance]\r\nRemoteURL=https://a\r\n[Auditors]\r\n1=nurse\r\n"
                         u"[AUD1]\r\nFullname=N\r\n[auditors]\r\n2=repeated\r\n"
                         u"[ Audit Headers ]\r\nH-1=/x/H-1.nubo\r\n"_s;
    const auto whole = IniDocument::FromText(text);
    // Names in the filter match without regard to case. "[ Audit Headers ]" matches because header
    // names are trimmed.
    const auto part = IniDocument::FromText(text, {u"AUDITORS"_s, u"audit headers"_s});
    QCOMPARE(part.Sections(), QStringList({u"Auditors"_s, u"Audit Headers"_s}));
    // Each section read whole, as the whole document holds it; the repeat does not count.
    for (const QString &section : part.Sections()) {
        QCOMPARE(part.Keys(section), whole.Keys(section));
        for (const QString &key : part.Keys(section))
            QCOMPARE(part.ReadString(section, key), whole.ReadString(section, key));
    }
    QVERIFY(!part.HasSection(u"Appliance"_s));
    QVERIFY(!part.HasSection(u"AUD1"_s));
    QVERIFY(IniDocument::FromText(text, {u"missing"_s}).Sections().isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(u"oxlet.ini"_s);
    QVERIFY(TestSupport::WriteFile(path, TestSupport::Utf16File(text)));
    // Loading from a file with a filter keeps only the Appliance section. A null error pointer is
    // accepted.
    const auto loaded =
        IniDocument::Load(path, IniDocument::Encoding::Utf16LE, nullptr, {u"Appliance"_s});
    QCOMPARE(loaded.ToText(), u"[Appliance]\r\nRemoteURL=https://a\r\n\r\n"_s);
}

void TestIniDocument::longSectionsKeepFirstKey()
{
    // Long sections (the auditor list, the index of saved audits) are looked up through a hash:
    // the rules stay those of a short one.
    QString text = u"[Long]\r\n"_s;
    for (int i = 0; i < 100; ++i)
        text += u"Key"_s + QString::number(i) + u'=' + QString::number(i) + u"\r\n"_s;
    text += u"key7=duplicate\r\n"_s;
    auto doc = IniDocument::FromText(text);
    // There are 101 keys: Key0 to Key99, plus a second "key7" kept as a duplicate. Lookups find
    // the first.
    QCOMPARE(doc.KeyCount(u"long"_s), 101);
    QCOMPARE(doc.ReadString(u"LONG"_s, u"KEY7"_s), u"7"_s);
    QCOMPARE(doc.ReadInteger(u"Long"_s, u"key99"_s, -1), 99);
    QVERIFY(!doc.HasKey(u"Long"_s, u"Key100"_s));

    // Deleting key7 removes only the first match, so the duplicate now answers. Key8 is still
    // found, a write to Key8 replaces it in place, and New goes to the end.
    doc.DeleteKey(u"Long"_s, u"key7"_s);
    QCOMPARE(doc.ReadString(u"Long"_s, u"Key7"_s), u"duplicate"_s);
    QCOMPARE(doc.ReadInteger(u"Long"_s, u"Key8"_s, -1), 8);
    doc.WriteString(u"Long"_s, u"Key8"_s, u"eight"_s);
    doc.WriteString(u"Long"_s, u"New"_s, u"appended"_s);
    QCOMPARE(doc.Keys(u"Long"_s).last(), u"New"_s);
    QCOMPARE(doc.ReadString(u"long"_s, u"new"_s), u"appended"_s);
    QCOMPARE(doc.ReadString(u"Long"_s, u"key8"_s), u"eight"_s);

    // Shrunk to a short section, found by the scan again.
    for (int i = 0; i < 100; ++i)
        if (i != 7)
            doc.DeleteKey(u"Long"_s, u"Key"_s + QString::number(i));
    // The duplicate key7 and New remain, in that order.
    QCOMPARE(doc.Keys(u"Long"_s), QStringList({u"key7"_s, u"New"_s}));
    QCOMPARE(doc.ReadString(u"Long"_s, u"KEY7"_s), u"duplicate"_s);
}

void TestIniDocument::namesOutsideAsciiIgnoreCase_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    // The Kelvin sign lower-cases to the ASCII "k", so it matches "key". "É" and "E" differ, and a
    // name one letter longer never matches.
    QTest::newRow("accented capitals") << u"\u00C9TAGE Nord"_s << u"\u00E9tage nord"_s << true;
    QTest::newRow("Greek") << u"\u0394\u03A9"_s << u"\u03B4\u03C9"_s << true;
    QTest::newRow("Kelvin sign and k") << u"\u212Aey"_s << u"key"_s << true;
    QTest::newRow("other accent") << u"\u00C9tage"_s << u"Etage"_s << false;
    QTest::newRow("longer") << u"\u00C9tage"_s << u"\u00E9tages"_s << false;
}

void TestIniDocument::namesOutsideAsciiIgnoreCase()
{
    QFETCH(QString, written);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    // Names are equal when their lower-case forms are, in long and short sections alike.
    QString text = u"["_s + written + u"]\r\n"_s + written + u"=short\r\n[Long]\r\n"_s;
    for (int i = 0; i < 40; ++i)
        text += u"k"_s + QString::number(i) + u"=x\r\n"_s;
    text += written + u"=long\r\n"_s;
    const auto doc = IniDocument::FromText(text);
    QCOMPARE(doc.HasSection(asked), found);
    QCOMPARE(doc.ReadString(asked, asked), found ? u"short"_s : QString());
    QCOMPARE(doc.ReadString(u"Long"_s, asked), found ? u"long"_s : QString());
}

void TestIniDocument::copiesAreIndependent()
{
    auto original = IniDocument::FromText(u"[S]\r\na=1\r\nb=2\r\n"_s);
    IniDocument copy = original;
    // Writes to the copy, a delete on the original, and even resetting the original leave the
    // other document as it was.
    copy.WriteString(u"S"_s, u"a"_s, u"changed"_s);
    copy.WriteString(u"T"_s, u"c"_s, u"3"_s);
    original.DeleteKey(u"S"_s, u"b"_s);
    original = IniDocument();
    QCOMPARE(copy.ToText(), u"[S]\r\na=changed\r\nb=2\r\n\r\n[T]\r\nc=3\r\n\r\n"_s);
    QVERIFY(original.Sections().isEmpty());
}

void TestIniDocument::compactGivesWhatReadingBackGives_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row writes a name that reading back changes. Blanks around a key and value are trimmed,
    // and a key starting with ";" becomes a comment. A key "[Other" with value "x]" makes the
    // header "[Other=x]". A section name with blanks loses them, and "Many" grows past 40 keys.
    QTest::newRow("plain key") << u"Appliance"_s << u"Facility"_s << u"3"_s;
    QTest::newRow("blanks around key and value") << u"Appliance"_s << u" Last User "_s << u" 7 "_s;
    QTest::newRow("key read as a comment") << u"Appliance"_s << u"; note"_s << u"x"_s;
    QTest::newRow("line read as a header") << u"Appliance"_s << u"[Other"_s << u"x]"_s;
    QTest::newRow("section with blanks") << u" Options "_s << u"a"_s << u"1"_s;
    QTest::newRow("new section, long") << u"Many"_s << u"k"_s << u"v"_s;
}

void TestIniDocument::compactGivesWhatReadingBackGives()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QString text = u"; kept by hand\r\n[Appliance]\r\n  Company = St. Example \r\n\r\n"_s
                   u"[Auditors]\r\n"_s;
    for (int i = 0; i < 40; ++i)
        text += u"%1=auditor%1\r\n"_s.arg(i);
    IniDocument doc = IniDocument::FromText(text);
    doc.WriteString(section, key, value);
    if (section == u"Many"_s)
        for (int i = 0; i < 40; ++i)
            doc.WriteString(section, u" key%1"_s.arg(i), QString::number(i));
    const QString written = doc.ToText();
    // Compact makes the document equal to what rereading its own text gives. Text() is unchanged,
    // while sections, keys and values become those that FromText(written) yields.
    doc.Compact();
    const IniDocument readBack = IniDocument::FromText(written);
    QCOMPARE(doc.Text(), written);
    QCOMPARE(doc.ToText(), readBack.ToText());
    QCOMPARE(doc.Sections(), readBack.Sections());
    for (const QString &name : readBack.Sections()) {
        QCOMPARE(doc.Keys(name), readBack.Keys(name));
        for (const QString &k : readBack.Keys(name))
            QCOMPARE(doc.ReadString(name, k.toUpper()), readBack.ReadString(name, k));
    }
    // Edits go on from the compacted text.
    doc.WriteString(u"Auditors"_s, u"39"_s, u"renamed"_s);
    QCOMPARE(doc.ReadString(u"auditors"_s, u"39"_s), u"renamed"_s);
    // The value written by hand with blanks around it reads trimmed.
    QCOMPARE(doc.ReadString(u"Appliance"_s, u"Company"_s), u"St. Example"_s);
}

void TestIniDocument::onlyTheSectionsNamed()
{
    const auto doc = IniDocument::FromText(u"[A]\r\na=1\r\n[B]\r\nb=2\r\n[C]\r\nc=3\r\n"_s);
    // Only keeps the document's order (A before C), matches without regard to case, and skips
    // missing and repeated names. An empty list keeps everything.
    const IniDocument part = doc.Only({u"c"_s, u"A"_s, u"missing"_s, u"a"_s});
    QCOMPARE(part.Sections(), QStringList({u"A"_s, u"C"_s}));
    QCOMPARE(part.ReadString(u"C"_s, u"c"_s), u"3"_s);
    QVERIFY(!part.HasSection(u"B"_s));
    QVERIFY(!part.Unrecognised());
    // Filtering down to no sections does not make the document unrecognised.
    QVERIFY(!doc.Only({u"missing"_s}).Unrecognised());
    QCOMPARE(doc.Only({}).ToText(), doc.ToText());
    const auto list = IniDocument::FromText(u"[L]\r\nx=a\r\ny=b\r\nz=b\r\n"_s);
    // IndexOfValue gives the position of the first key holding the value: "y", index 1. The value
    // must match in case and the section need not, and the result is -1 when nothing matches.
    QCOMPARE(list.IndexOfValue(u"l"_s, u"b"), 1);
    QCOMPARE(list.IndexOfValue(u"L"_s, u"B"), -1);
    QCOMPARE(list.IndexOfValue(u"M"_s, u"a"), -1);
}

void TestIniDocument::linesOfEveryLength_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("CR LF") << u"\r\n"_s;
    QTest::newRow("LF") << u"\n"_s;
    QTest::newRow("CR") << u"\r"_s;
}

void TestIniDocument::linesOfEveryLength()
{
    QFETCH(QString, lineEnd);
    // Line ends and the first "=" are looked for several characters at a time: wherever they
    // fall, every line must read as one looked at character by character does.
    QString text = u"[S]"_s + lineEnd;
    // Keys run from 1 to 18 characters and values from 0 to 18 "=" signs, and each key is followed
    // by a line without "=" that must be skipped. That gives 18 × 19 keys. Each key's last letter
    // and length together make it unique.
    for (int k = 1; k <= 18; ++k)
        for (int v = 0; v <= 18; ++v)
            text += QString(k - 1, u'k') + QChar(u'a' + v) + u'=' + QString(v, u'=') + lineEnd +
                    u"no sign "_s + QString(v, u'x') + lineEnd;
    const IniDocument doc = IniDocument::FromText(text);
    QCOMPARE(doc.KeyCount(u"S"_s), 18 * 19);
    for (int k = 1; k <= 18; ++k)
        for (int v = 0; v <= 18; ++v)
            QCOMPARE(doc.ReadString(u"S"_s, QString(k - 1, u'K') + QChar(u'A' + v)),
                     QString(v, u'='));
}

void TestIniDocument::sectionsReadFromFileInBlocks_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("CR LF") << u"\r\n"_s;
    QTest::newRow("LF") << u"\n"_s;
    QTest::newRow("CR") << u"\r"_s;
}

void TestIniDocument::sectionsReadFromFileInBlocks()
{
    QFETCH(QString, lineEnd);
    // A file that only some sections are read from is read in blocks of 64 Ki code units: every
    // line must come out whole wherever a block ends, a CR LF split between two blocks included.
    QString tail;
    for (const QString &line :
         {u"[Wanted]"_s, u" a = 1 "_s, u"bb=22"_s, u"; note"_s, u"[Skip]"_s, u"c=3"_s,
          u"[wanted]"_s, u"d=repeated"_s, u"[Other]"_s, u"e=5"_s, u""_s, u"f=6"_s})
        tail += line + lineEnd;
    QString longSection = u"[Long]"_s + lineEnd;
    for (int i = 0; i < 6000; ++i)
        longSection += u"key"_s + QString::number(i) + u"=value "_s + QString::number(i) + lineEnd;
    const QStringList wanted = {u"wanted"_s, u"OTHER"_s, u"long"_s};
    QTemporaryDir dir;
    const QString path = dir.filePath(u"oxlet.ini"_s);
    // The opening comment grows by one character on each of 70 passes. The end of the first 64 Ki
    // block therefore falls at each point of the short lines that follow, in turn.
    for (int pad = 0; pad < 70; ++pad) {
        const QString text = u";"_s + QString(64 * 1024 - 60 + pad, u'x') + lineEnd + tail +
                             longSection + u"[Last]"_s + lineEnd + u"z=end"_s;
        QVERIFY(TestSupport::WriteFile(path, TestSupport::Utf16File(text)));
        const auto part = IniDocument::Load(path, IniDocument::Encoding::Utf16LE, nullptr,
                                            wanted + QStringList{u"Last"_s});
        const auto whole = IniDocument::FromText(text, wanted + QStringList{u"Last"_s});
        // The file read in blocks must equal the same text parsed with the same filter. The
        // repeated "[wanted]" is ignored, the blank line inside Other is skipped, Long keeps all
        // 6000 keys, and the final line without a line end is read.
        QCOMPARE(part.ToText(), whole.ToText());
        QCOMPARE(part.ReadString(u"Wanted"_s, u"a"_s), u"1"_s);
        QVERIFY(!part.HasKey(u"Wanted"_s, u"d"_s));
        QCOMPARE(part.ReadString(u"Other"_s, u"f"_s), u"6"_s);
        QCOMPARE(part.KeyCount(u"Long"_s), 6000);
        QCOMPARE(part.ReadString(u"Last"_s, u"z"_s), u"end"_s);
    }
}

void TestIniDocument::bracketsInsideSectionNames()
{
    // A header takes everything between its first "[" and its last "]": a section read with a
    // "]" in its name is the one written to, and it reads back the same after a round trip.
    auto doc = IniDocument::FromText(u"[FAC101]x[Custom]\r\na=1\r\n"_s);
    QCOMPARE(doc.Sections(), QStringList{u"FAC101]x[Custom"_s});
    doc.WriteString(u"FAC101]x[Custom"_s, u"b"_s, u"2"_s);
    QCOMPARE(doc.Sections(), QStringList{u"FAC101]x[Custom"_s});
    const auto back = IniDocument::FromText(doc.ToText());
    // Entries gives both keys, and the name matches without regard to case even with "]" and "["
    // inside it.
    QCOMPARE(back.Entries(u"FAC101]x[Custom"_s).size(), 2);
    QCOMPARE(back.ReadString(u"fac101]X[custom"_s, u"b"_s), u"2"_s);
}

QTEST_GUILESS_MAIN(TestIniDocument)
#include "tst_inidocument.moc"
