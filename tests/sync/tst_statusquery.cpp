// The device status query, the percent-encoding of URLs, the call-home and download addresses
// built from them, and the sync log line.
#include "AuditObj.h"
#include "DeviceInfo.h"
#include "ServerEndpoints.h"
#include "StatusQuery.h"
#include "TestSupport.h"
#include "Utils.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests the device status query built from an audit object, the percent-encoding done by
// EncodeURL, the call-home and configuration-download addresses, and the timestamped sync log.
// Before each test, init makes a temporary home, fixes the clock at 14:05:09 on 7 March 2026 and
// installs the configuration below. The configuration has two auditors, two facilities, three care
// areas (32 and 33 in facility 2) and two audit headers. The query is checked as plain text split
// on '&' and '='. The address tests encode it either before or after the server part is joined,
// and the expected letter case differs between the two.
const QString Configuration =
    u"[Auditors]\n7=jdoe\n12=Jane Doe\n\n[AUD12]\nEmail=jane@x.example\n\n"
    u"[FACILITIES]\n1=North\n2=South\n\n[PCA]\n31=Ward A\n32=Ward B\n"
    u"33=Ward C\n\n[PCA31]\nFID=1\n\n[PCA32]\nFID=2\n\n[PCA33]\nFID=2\n\n"
    u"[Audit Headers]\none=/data/one.nubo\ntwo=/data/two.nubo\n"_s;

// The value of a key in an unencoded query.
QString valueOf(const QString &query, const QString &key)
{
    // The first pair that begins with the key and '=' wins, so "lat" cannot match "long".
    for (const QString &pair : query.split(u'&')) {
        if (pair.startsWith(key + u'='))
            return pair.mid(key.size() + 1);
    }
    // A marker rather than an empty string, so a missing key is not mistaken for the empty
    // username expected in placeholdersWithoutSelection.
    return u"<missing>"_s;
}

} // namespace

class TestStatusQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void keysInOrder();
    void values();
    void placeholdersWithoutSelection();
    void encodeURL_data();
    void encodeURL();
    void callHomeAddressIsLowerCased();
    void downloadAddressKeepsTheQuery();
    void syncLogStamp();

private:
    // Both helpers are created anew in init for each test function and released in cleanup.
    std::unique_ptr<TestSupport::TempHome> FHome;
    std::unique_ptr<TestSupport::FixedClock> FClock;
};

void TestStatusQuery::init()
{
    FHome = std::make_unique<TestSupport::TempHome>();
    FClock =
        std::make_unique<TestSupport::FixedClock>(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    // A failure here fails the current test function before its body runs.
    QVERIFY(TestSupport::InstallConfiguration(Configuration));
}

void TestStatusQuery::cleanup()
{
    // Released in the reverse order of creation.
    FClock.reset();
    FHome.reset();
}

void TestStatusQuery::keysInOrder()
{
    TAuditObj audit;
    const QString query = BuildStatusQuery(audit);
    QStringList keys;
    // Takes the text before the first '=', or the whole pair if it has none.
    for (const QString &pair : query.split(u'&'))
        keys << pair.section(u'=', 0, 0);
    QCOMPARE(keys, QStringList({u"time"_s, u"mac"_s, u"device"_s, u"audits"_s, u"lastauditor"_s,
                                u"lastpcid"_s, u"version"_s, u"os"_s, u"lat"_s, u"long"_s,
                                u"platform"_s, u"username"_s, u"machinename"_s, u"arch"_s,
                                u"fileformat"_s, u"auditinterface"_s}));
    // The fixed clock gives month, day, year, then 24-hour time: 03 07 2026 14 05 09.
    QVERIFY(query.startsWith(u"time=03072026140509&mac="_s));
    QVERIFY(query.contains(u"&fileformat=2&auditinterface="_s));
}

void TestStatusQuery::values()
{
    TAuditObj audit;
    audit.setAuditor(1);
    audit.setFacility(1);
    audit.setPatientCareArea(1);
    audit.setCurrentLoggedInUser(u"Jane Doe"_s);
    audit.setPositionRec({43.5, -79.25, true});
    audit.setAccount({u"http://server"_s, smVeltrane, dtPhone});
    const QString query = BuildStatusQuery(audit);
    const OSVersionInfo os = CurrentOSVersion();

    QCOMPARE(valueOf(query, u"mac"_s), GetMACAddress().toLower());
    QCOMPARE(valueOf(query, u"device"_s), DeviceName(audit));
    QVERIFY(valueOf(query, u"device"_s).contains(u".phone."_s));
    // Two audits, matching the two entries under Audit Headers.
    QCOMPARE(valueOf(query, u"audits"_s), u"2"_s);
    // These expectations match zero-based positions: auditor 1 is the second entry (key 12),
    // facility 1 is South, and care area 1 is the second area in facility 2, which is 33.
    QCOMPARE(valueOf(query, u"lastauditor"_s), u"12"_s);
    QCOMPARE(valueOf(query, u"lastpcid"_s), u"33"_s);
    QCOMPARE(valueOf(query, u"version"_s), u"5.9.5.0"_s);
    QCOMPARE(valueOf(query, u"os"_s), OSDescription());
    // The OS description must end with " major.minor (build)" taken from the same version info.
    QVERIFY(OSDescription().endsWith(u' ' + QString::number(os.Major) + u'.' +
                                     QString::number(os.Minor) + u" ("_s +
                                     QString::number(os.Build) + u')'));
    // Point-decimal regional settings (the tests run under C.UTF-8).
    QCOMPARE(valueOf(query, u"lat"_s), u"43.5"_s);
    QCOMPARE(valueOf(query, u"long"_s), u"-79.25"_s);
    QCOMPARE(valueOf(query, u"platform"_s), QString::number(os.Platform));
    QCOMPARE(valueOf(query, u"username"_s), u"Jane Doe"_s);
    QCOMPARE(valueOf(query, u"machinename"_s), GetDeviceName());
    QCOMPARE(valueOf(query, u"arch"_s), QString::number(os.Architecture));
    QCOMPARE(valueOf(query, u"auditinterface"_s), QString::number(int(GetDeviceType())));
}

void TestStatusQuery::placeholdersWithoutSelection()
{
    TAuditObj audit;
    // Auditor -1 and facility 5 select nothing in the configuration, and no position is set.
    audit.setAuditor(-1);
    audit.setFacility(5);
    const QString query = BuildStatusQuery(audit);
    QCOMPARE(valueOf(query, u"lastauditor"_s), u"0"_s);
    QCOMPARE(valueOf(query, u"lastpcid"_s), u"-1"_s);
    QCOMPARE(valueOf(query, u"lat"_s), u"0"_s);
    QCOMPARE(valueOf(query, u"username"_s), QString());
}

void TestStatusQuery::encodeURL_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("space") << u"Jane Doe"_s << u"Jane%20Doe"_s;
    // Exactly these six printable ASCII characters are escaped.
    QTest::newRow("the six characters") << u"\"#%'<>"_s << u"%22%23%25%27%3C%3E"_s;
    // Reserved and other punctuation pass through unchanged, so a complete URL can be encoded in
    // one call.
    QTest::newRow("what stays") << u"http://h:8/a.htm?x=1&y=(2)*+,;@[]{}|~!$"_s
                                << u"http://h:8/a.htm?x=1&y=(2)*+,;@[]{}|~!$"_s;
    QTest::newRow("controls and DEL") << u"a\tb\nc\u007F"_s << u"a%09b%0Ac%7F"_s;
    // Non-ASCII characters are escaped byte by byte in UTF-8: ë is C3 AB and € is E2 82 AC.
    QTest::newRow("UTF-8 bytes") << u"Zoë €"_s << u"Zo%C3%AB%20%E2%82%AC"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestStatusQuery::encodeURL()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(EncodeURL(text), encoded);
}

void TestStatusQuery::callHomeAddressIsLowerCased()
{
    TAuditObj audit;
    audit.setCurrentLoggedInUser(u"Jane Doe"_s);
    // The query is encoded first and then handed to CallHomeUrl, which lowercases the whole
    // address, escapes and username included.
    const QString url = ServerEndpoints::CallHomeUrl(u"HTTPS://Server.Example:8443"_s,
                                                     EncodeURL(BuildStatusQuery(audit)));
    QVERIFY(url.startsWith(u"https://server.example:8443/nubostate.htm?time=03072026140509&"_s));
    QVERIFY(url.contains(u"&username=jane%20doe&"_s));
    QCOMPARE(url, url.toLower());
    // Matches any escape that contains an uppercase hex letter, such as %3C.
    static const QRegularExpression upperEscape(u"%[0-9A-F]*[A-F]"_s);
    QVERIFY(!url.contains(upperEscape));
}

void TestStatusQuery::downloadAddressKeepsTheQuery()
{
    TAuditObj audit;
    audit.setCurrentLoggedInUser(u"Jane Doe"_s);
    // Here the encoding is applied to the joined address, so the server part is lowercased but the
    // query keeps "Jane%20Doe".
    const QString url = EncodeURL(ServerEndpoints::ConfigurationDownloadUrl(u"HTTP://Server"_s) +
                                  BuildStatusQuery(audit));
    QVERIFY(url.startsWith(u"http://server/sync.htm?type=ini&time=03072026140509&"_s));
    QVERIFY(url.contains(u"&username=Jane%20Doe&"_s));
}

void TestStatusQuery::syncLogStamp()
{
    TAuditObj audit;
    // Cleared first so the comparison sees only the lines written by this test.
    audit.Log().Clear();
    SyncLog(&audit, u"Sync Started."_s);
    // Moving the clock between calls shows that each line is stamped when it is logged, as
    // MM/dd/yyyy hh:mm:ss in 24-hour time.
    FClock->Set(QDateTime(QDate(2026, 3, 7), QTime(0, 30, 1)));
    SyncLog(&audit, u"Sync Failed."_s);
    QCOMPARE(audit.Log().Lines(), QStringList({u"03/07/2026 14:05:09 Sync Started."_s,
                                               u"03/07/2026 00:30:01 Sync Failed."_s}));
    // A null audit writes nowhere, so the log keeps its two lines.
    SyncLog(nullptr, u"nowhere"_s);
    QCOMPARE(audit.Log().Count(), 2);
}

QTEST_GUILESS_MAIN(TestStatusQuery)
#include "tst_statusquery.moc"
