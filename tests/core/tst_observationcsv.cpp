// The CSV of observations: RFC 4180 quoting, UTF-8 with a byte-order mark, one row per
// observation with the names the configuration gives, written whole.
#include "AuditObj.h"
#include "Constants.h"
#include "ObservationCsv.h"
#include "ReportFixture.h"
#include "SessionTotals.h"
#include "TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

class TestObservationCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quoting_data();
    void quoting();
    void fileOfAFolder();
    void unwritableTargetFails();
};

void TestObservationCsv::quoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << u"Ward 3A"_s << u"Ward 3A"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("comma") << u"Smith, Jane"_s << u"\"Smith, Jane\""_s;
    QTest::newRow("quotes") << u"said \"later\""_s << u"\"said \"\"later\"\"\""_s;
    QTest::newRow("line breaks") << u"one\r\ntwo\nthree"_s << u"\"one\r\ntwo\nthree\""_s;
    QTest::newRow("accents") << u"Clinique Sainte-\u00c9milie"_s
                             << u"Clinique Sainte-\u00c9milie"_s;
    QTest::newRow("formula") << u"=HYPERLINK(\"x\")"_s << u"\"'=HYPERLINK(\"\"x\"\")\""_s;
    QTest::newRow("leading minus") << u"-2 staff"_s << u"'-2 staff"_s;
}

void TestObservationCsv::quoting()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvTextField(text), field);
}

void TestObservationCsv::fileOfAFolder()
{
    TempHome home;
    FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(16, 0)));
    QVERIFY(InstallConfiguration(DataFileText(u"hospital.ini"_s)));
    const ReportFixture fixture = WriteReportSessions(clock);
    TAuditObj reader;

    // The sessions the reports count, and a damaged file.
    QStringList files{fixture.Damaged};
    for (const TSessionDigest &session : ReadSessions(SavedSessionFiles(DataFolder())).Sessions)
        files << session.Path;
    const QString target = DataFilePath(u"observations.csv"_s);
    TCsvExport result;
    QString error;
    QVERIFY2(ExportObservationCsv(files, reader.LoadedConfiguration(), target, result, &error),
             qPrintable(error));
    QCOMPARE(result.Sessions, 4);
    QCOMPARE(result.Rows, 7);
    QCOMPARE(result.Skipped.size(), 1);
    QVERIFY(result.Skipped.first().startsWith(u"Damaged.nubo: "_s));

    const QByteArray bytes = ReadFile(target);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QVERIFY(text.startsWith(
        u"Session,Facility,Unit,Auditor,Date and time,Provider type,Letter,Moment 1,Moment 2,"
        "Moment 3,Moment 4,Moment 5,Rub,Wash,Missed,Gloves,Nails,Bracelets,Rings,"
        "Hand-action seconds,Note\r\n"_s));
    // The physician of February: a wash at moments 1 and 4, timed at 15 s, a note with a comma
    // and quotes.
    QVERIFY2(text.contains(fixture.February +
                           u",St. Brennan General Hospital,Intensive Care Unit,mhartley,"
                           "2026-02-10 09:30:00,Physician,B,1,0,0,1,0,0,1,0,0,0,0,0,15.0,"
                           "\"Said \"\"later\"\", then washed\"\r\n"_s),
             qPrintable(text));
    // The second item of a tablet group belongs to the group's provider; a miss is marked.
    QVERIFY(text.contains(fixture.February +
                          u",St. Brennan General Hospital,Intensive Care Unit,mhartley,"
                          "2026-02-10 09:30:00,Nurse,A,0,0,0,1,0,0,0,1,0,0,0,0,,\r\n"_s));
    // Accents and a note of two lines survive.
    QVERIFY(text.contains(u",jokafor,2026-03-03 14:00:00,Nurse,C,1,0,0,0,0,1,0,0,0,0,0,0,25.0,"
                          "\"H\u00e4nde desinfiziert\r\nzweite Zeile\"\r\n"_s));
    // The unit of the second facility, by its name in the configuration.
    QVERIFY(text.contains(u",Northgate Community Hospital,Maternity,"_s));
}

void TestObservationCsv::unwritableTargetFails()
{
    TempHome home;
    const QString target = home.Path() + u"/missing-folder/observations.csv"_s;
    TCsvExport result;
    QString error;
    QVERIFY(!ExportObservationCsv({}, nullptr, target, result, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestObservationCsv)
#include "tst_observationcsv.moc"
