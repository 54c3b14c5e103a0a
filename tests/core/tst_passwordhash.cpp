/*
 * Checks two functions against fixed hex digests: MD5Hex against the seven strings of the standard
 * MD5 suite, and HashPassword against three passwords. Each row is an exact QCOMPARE of uppercase
 * hex strings, so any change in letter case, length or byte encoding fails the row.
 */
#include "PasswordHash.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPasswordHash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void md5TestSuite_data();
    void md5TestSuite();
    void hashPassword_data();
    void hashPassword();
};

void TestPasswordHash::md5TestSuite_data()
{
    // The test suite of RFC 1321, appendix A.5, in upper case.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << QString() << u"D41D8CD98F00B204E9800998ECF8427E"_s;
    QTest::newRow("a") << u"a"_s << u"0CC175B9C0F1B6A831C399E269772661"_s;
    QTest::newRow("abc") << u"abc"_s << u"900150983CD24FB0D6963F7D28E17F72"_s;
    QTest::newRow("message digest") << u"message digest"_s << u"F96B697D7CB7938D525A2F31AAF161D0"_s;
    QTest::newRow("alphabet") << u"abcdefghijklmnopqrstuvwxyz"_s
                              << u"C3FCD3D76192E4007DFB496CCA67E13B"_s;
    QTest::newRow("alphanumeric")
        << u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"_s
        << u"D174AB98D277D9F5A5611C2C9F419D9F"_s;
    // The ten-digit string repeated eight times gives 80 characters, more than one 64-byte MD5
    // block, so this row also checks the carry into a second block.
    QTest::newRow("digits") << u"1234567890"_s.repeated(8) << u"57EDF4A22BE3C955AC49DA2E2107B67A"_s;
}

void TestPasswordHash::md5TestSuite()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(MD5Hex(text), digest);
}

// These expected hashes differ from the plain digests above (the empty row is not D41D8CD9...), so
// HashPassword is not MD5Hex of the bare password, and any change to how it builds its input
// changes every value pinned here.
void TestPasswordHash::hashPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hash");
    QTest::newRow("ascii") << u"secret"_s << u"5B2354B1547A7FF1439AE946CF9B766A"_s;
    QTest::newRow("empty") << QString() << u"D19C58DB987BDEA832AFD9F060ED0F93"_s;
    // Characters outside 7-bit ASCII are hashed as their UTF-8 bytes.
    QTest::newRow("non-ascii") << u"p\u00E4ss"_s << u"FF40571B4B2C3CA433F9EFC0828D6688"_s;
}

void TestPasswordHash::hashPassword()
{
    QFETCH(QString, password);
    QFETCH(QString, hash);
    QCOMPARE(HashPassword(password), hash);
}

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
