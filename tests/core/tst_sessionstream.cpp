/*
 * Checks the binary layout TSessionStream writes and reads. Integers and booleans take 32 bits,
 * low byte first. Bytes take one byte, and doubles take eight bytes, low byte first. A text is a
 * 32-bit count of UTF-16 code units followed by the units. Each encoding row is written and
 * compared byte for byte, then read back from the expected bytes, where the reader must finish
 * exactly at the end without overrun. The other tests feed hand-built or truncated data to check
 * bad text counts, reads past the end, booleans other than 0 and 1, and doubles that must survive
 * unchanged, including negative zero, infinity and NaN.
 */
#include "SessionStream.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// QByteArray::fromHex skips characters that are not hex digits. That is why textCount_data can
// separate the fields of its inputs with spaces.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// A text of `units` code units cycling through a few letters and one character outside the
// Basic Multilingual Plane (two code units).
QString longText(qsizetype units)
{
    // Each pass appends five code units: three letters plus a surrogate pair. The loop can
    // therefore overshoot by up to four units. For 256 units, 52 passes give 260, and the
    // truncation leaves 51 whole groups and one "a".
    QString text;
    while (text.size() < units)
        text += u"abc\U0001F600"_s;
    text.truncate(units);
    return text;
}
} // namespace

class TestSessionStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encoding_data();
    void encoding();
    void textCount_data();
    void textCount();
    void longTextsRoundTrip_data();
    void longTextsRoundTrip();
    void readBeyondEnd();
    void booleanOnlyOneIsTrue_data();
    void booleanOnlyOneIsTrue();
    void doublesKeepEveryBit();
};

void TestSessionStream::encoding_data()
{
    // The integer column carries the value for kinds 0 to 2, with nonzero meaning true for a
    // boolean. The real column is used only by kind 3, and the text column only by kind 4.
    QTest::addColumn<int>("kind"); // 0 integer, 1 boolean, 2 byte, 3 double, 4 text
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Integers are stored low byte first, so 1 becomes 01 followed by three zero bytes.
    QTest::newRow("integer 1") << 0 << qint64(1) << 0.0 << QString() << hex("01000000");
    QTest::newRow("integer -1") << 0 << qint64(-1) << 0.0 << QString() << hex("ffffffff");
    // 160 is 0xa0, which lands in the first byte.
    QTest::newRow("integer 160") << 0 << qint64(160) << 0.0 << QString() << hex("a0000000");
    // The 32-bit minimum is 0x80000000, so its only nonzero byte comes last. The value -1 above is
    // all ones in two's complement.
    QTest::newRow("integer min") << 0 << qint64(std::numeric_limits<qint32>::min()) << 0.0
                                 << QString() << hex("00000080");
    QTest::newRow("true") << 1 << qint64(1) << 0.0 << QString() << hex("01000000");
    QTest::newRow("false") << 1 << qint64(0) << 0.0 << QString() << hex("00000000");
    QTest::newRow("byte 2") << 2 << qint64(2) << 0.0 << QString() << hex("02");
    QTest::newRow("byte 255") << 2 << qint64(255) << 0.0 << QString() << hex("ff");
    QTest::newRow("double 1") << 3 << qint64(0) << 1.0 << QString() << hex("000000000000f03f");
    QTest::newRow("double 45356.5")
        << 3 << qint64(0) << 45356.5 << QString() << hex("000000009025e640");
    QTest::newRow("double -2") << 3 << qint64(0) << -2.0 << QString() << hex("00000000000000c0");
    // An empty text is only the count 0, with no units after it. Reading it back gives an empty
    // string that compares equal to the null QString.
    QTest::newRow("empty text") << 4 << qint64(0) << 0.0 << QString() << hex("00000000");
    // The count 5 is followed by each letter as two bytes, low byte first, so 'o' (0x6f) becomes
    // 6f00.
    QTest::newRow("text oxlet") << 4 << qint64(0) << 0.0 << u"oxlet"_s
                                << hex("050000006f0078006c0065007400");
    // The count is in code units, not bytes: two characters take four bytes after the count.
    // U+20AC is written as ac20.
    QTest::newRow("text with e acute")
        << 4 << qint64(0) << 0.0 << u"\u00e9\u20ac"_s << hex("02000000e900ac20");
}

void TestSessionStream::encoding()
{
    QFETCH(int, kind);
    QFETCH(qint64, integer);
    QFETCH(double, real);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    TSessionStream out;
    switch (kind) {
    case 0:
        out.WriteInteger(static_cast<qint32>(integer));
        break;
    case 1:
        out.WriteBoolean(integer != 0);
        break;
    case 2:
        out.WriteByte(static_cast<quint8>(integer));
        break;
    case 3:
        out.WriteDouble(real);
        break;
    default:
        out.WriteString(text);
        break;
    }
    // Hex forms are compared so that a failure prints readable digits.
    QCOMPARE(out.Data().toHex(), bytes.toHex());

    // The reader works from the expected bytes rather than from out, so decoding is checked
    // independently of encoding.
    TSessionStream in(bytes);
    switch (kind) {
    case 0:
        QCOMPARE(in.ReadInteger(), static_cast<qint32>(integer));
        break;
    case 1:
        QCOMPARE(in.ReadBoolean(), integer != 0);
        break;
    case 2:
        QCOMPARE(in.ReadByte(), static_cast<quint8>(integer));
        break;
    case 3:
        QCOMPARE(in.ReadDouble(), real);
        break;
    default:
        QCOMPARE(in.ReadString(), text);
        break;
    }
    // AtEnd together with no overrun shows the read consumed exactly the given bytes, with nothing
    // left over and nothing missing.
    QVERIFY(in.AtEnd());
    QVERIFY(!in.Overrun());
}

void TestSessionStream::textCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<bool>("overrun");

    // After the text comes the integer 7, which tells where the reader stands.
    QTest::newRow("count 0") << hex("00000000 07000000") << QString() << qsizetype(4) << false;
    // A negative count reads as an empty text and consumes only the four count bytes, so the 7
    // after it still reads correctly from position 4.
    QTest::newRow("count -1") << hex("ffffffff 07000000") << QString() << qsizetype(4) << false;
    // The reader's position is 4 count bytes plus 2 bytes for each of the 2 units, which is 8.
    QTest::newRow("count 2") << hex("02000000 41004200 07000000") << u"AB"_s << qsizetype(8)
                             << false;
    // Counts that run past the end of the data, whatever their size, read as a text cut off by the
    // end: nothing after them is read as fields.
    QTest::newRow("count 300 not fitting")
        << hex("2c010000 07000000") << QString() << qsizetype(8) << true;
    // The largest positive count cannot fit. The reader stops at the data size, 8, and sets
    // overrun, so the trailing 7 is never read as a field.
    QTest::newRow("huge count") << hex("ffffff7f 07000000") << QString() << qsizetype(8) << true;
    QTest::newRow("count 5 cut off")
        << hex("05000000 41004200") << QString() << qsizetype(8) << true;
    // With only two bytes present, even the count is incomplete. The reader stops at 2 with
    // overrun set.
    QTest::newRow("count itself cut off") << hex("0500") << QString() << qsizetype(2) << true;
}

void TestSessionStream::textCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(bool, overrun);

    TSessionStream in(bytes);
    QCOMPARE(in.ReadString(), text);
    QCOMPARE(in.Position(), position);
    QCOMPARE(in.Overrun(), overrun);
    // The trailing 7 is checked only when the data is valid; after an overrun every read yields
    // zero.
    if (!overrun)
        QCOMPARE(in.ReadInteger(), 7);
}

void TestSessionStream::longTextsRoundTrip_data()
{
    QTest::addColumn<qsizetype>("units");
    // Lengths on both sides of 255 and 256 show the count keeps its four bytes whatever the
    // length.
    QTest::newRow("255") << qsizetype(255);
    QTest::newRow("256") << qsizetype(256);
    QTest::newRow("4000") << qsizetype(4000);
    QTest::newRow("100000") << qsizetype(100000);
}

void TestSessionStream::longTextsRoundTrip()
{
    QFETCH(qsizetype, units);
    const QString text = longText(units);
    TSessionStream out;
    out.WriteString(text);
    out.WriteInteger(42);
    // The size is the 4-byte count, plus 2 bytes per code unit, plus the 4-byte integer. For 256
    // units that is 4 + 512 + 4 = 520.
    QCOMPARE(out.Data().size(), 4 + 2 * units + 4);

    TSessionStream in(out.Data());
    QCOMPARE(in.ReadString(), text);
    QCOMPARE(in.ReadInteger(), 42);
    QVERIFY(in.AtEnd());
    QVERIFY(!in.Overrun());
}

void TestSessionStream::readBeyondEnd()
{
    // After one byte is read, only two remain, which is too few for a four-byte integer.
    TSessionStream in(hex("010203"));
    QCOMPARE(in.ReadByte(), quint8(1));
    QVERIFY(!in.Overrun());
    // The failed integer reads as 0, sets overrun and moves the position to the end. Every later
    // read returns its zero value, and the position stays at 3.
    QCOMPARE(in.ReadInteger(), 0);
    QVERIFY(in.Overrun());
    QVERIFY(in.AtEnd());
    QCOMPARE(in.ReadBoolean(), false);
    QCOMPARE(in.ReadByte(), quint8(0));
    QCOMPARE(in.ReadDouble(), 0.0);
    QCOMPARE(in.ReadString(), QString());
    QCOMPARE(in.Position(), qsizetype(3));

    // A default stream holds no data, so its first read already overruns.
    TSessionStream empty;
    QCOMPARE(empty.ReadString(), QString());
    QCOMPARE(empty.ReadDouble(), 0.0);
    QVERIFY(empty.Overrun());
}

void TestSessionStream::booleanOnlyOneIsTrue_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("value");
    // Only the exact value 1 reads as true. Any other 32-bit value, such as 2, -1 or 256, reads as
    // false.
    QTest::newRow("1") << hex("01000000") << true;
    QTest::newRow("0") << hex("00000000") << false;
    QTest::newRow("2") << hex("02000000") << false;
    QTest::newRow("-1") << hex("ffffffff") << false;
    QTest::newRow("256") << hex("00010000") << false;
}

void TestSessionStream::booleanOnlyOneIsTrue()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, value);
    TSessionStream in(bytes);
    QCOMPARE(in.ReadBoolean(), value);
}

void TestSessionStream::doublesKeepEveryBit()
{
    // The values cover a fraction that cannot be stored exactly, negative zero, the largest
    // double, the smallest subnormal and infinity.
    const double values[] = {0.1,
                             -0.0,
                             45356.587548611111,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity()};
    TSessionStream out;
    for (const double v : values)
        out.WriteDouble(v);
    // NaN never compares equal to itself, so it is written last and checked with isnan instead of
    // QCOMPARE.
    out.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    TSessionStream in(out.Data());
    for (const double v : values) {
        const double read = in.ReadDouble();
        // -0.0 compares equal to 0.0, so the sign bit is checked separately to catch a lost sign.
        QCOMPARE(std::signbit(read), std::signbit(v));
        QCOMPARE(read, v);
    }
    QVERIFY(std::isnan(in.ReadDouble()));
    QVERIFY(in.AtEnd());
}

QTEST_GUILESS_MAIN(TestSessionStream)
#include "tst_sessionstream.moc"
