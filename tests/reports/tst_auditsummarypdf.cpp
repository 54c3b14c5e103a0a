// The audit summary saved as a PDF: a real document of at least one page, named after the
// session, replacing a previous file whole.
#include "AuditObj.h"
#include "AuditSummary.h"
#include "AuditSummaryPdf.h"
#include "SessionBuilder.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

class TestAuditSummaryPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaryAsPdf();
    void unwritablePathFails();
};

void TestAuditSummaryPdf::summaryAsPdf()
{
    TempHome home;
    FixedClock clock(QDateTime(QDate(2026, 3, 6), QTime(14, 15)));
    QVERIFY(InstallSummaryConfiguration(FiveMoments()));
    TAuditObj audit;
    StartSession(audit, 0, clock.Current());
    RecordWardAudit(audit, clock);
    const QString name = audit.StoredSessionName();

    const QString path = home.Path() + u"/summary.pdf"_s;
    QVERIFY(WriteFile(path, "an older file"));
    QString error;
    QVERIFY2(SaveAuditSummaryPdf(BuildAuditSummary(&audit), u"Audit Summary for "_s + name, path,
                                 &error),
             qPrintable(error));
    const QByteArray pdf = ReadFile(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QVERIFY(QRegularExpression(u"/Type\\s*/Page[^s]"_s).match(QString::fromLatin1(pdf)).hasMatch());
    // The document's title holds the session's name (the writer stores it as UTF-16).
    QByteArray utf16Name;
    for (const QChar c : name)
        utf16Name.append('\0').append(static_cast<char>(c.unicode()));
    QVERIFY(pdf.contains(utf16Name));
}

void TestAuditSummaryPdf::unwritablePathFails()
{
    TempHome home;
    QString error;
    QVERIFY(!SaveAuditSummaryPdf(u"<p>x</p>"_s, u"x"_s, home.Path() + u"/no/such/folder/x.pdf"_s,
                                 &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestAuditSummaryPdf)
#include "tst_auditsummarypdf.moc"
