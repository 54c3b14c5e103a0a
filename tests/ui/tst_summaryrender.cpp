// The audit summary as the rich-text view shows it: every text, table, colour and font of the
// document survives the view's HTML subset.
#include "AuditSummary.h"
#include "SessionBuilder.h"
#include "TestSupport.h"
#include "ViewHarness.h"

#include <QFile>
#include <QImage>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The view the saved-audits list shows a summary in: a read-only rich-text area that scrolls.
const char SummaryView[] = R"(
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    ScrollView {
        anchors.fill: parent
        TextArea {
            objectName: "summarytext"
            readOnly: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            // A page's white, so that the shaded provider rows stand out.
            background: Rectangle { color: "white" }
        }
    }
}
)";

struct RenderedCell
{
    QString text;
    QTextTableCell cell;
};

QString cellText(const QTextTableCell &cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().simplified();
}

// Every table of the document, nested ones included, and the cells that hold text.
void collect(QTextFrame *frame, QList<QTextTable *> &tables, QList<RenderedCell> &cells)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            tables.append(table);
            for (int row = 0; row < table->rows(); ++row)
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (cell.row() == row && cell.column() == column)
                        cells.append({cellText(cell), cell});
                }
        }
        collect(child, tables, cells);
    }
}

// The innermost cell whose whole text is the given one.
const RenderedCell *findCell(const QList<RenderedCell> &cells, const QString &text)
{
    const RenderedCell *found = nullptr;
    for (const RenderedCell &cell : cells)
        if (cell.text == text)
            found = &cell;
    return found;
}

QTextCharFormat formatOf(QTextDocument *document, const QString &text)
{
    QTextCursor cursor = document->find(text);
    return cursor.isNull() ? QTextCharFormat() : cursor.charFormat();
}

int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++count;
    return count;
}

} // namespace

class TestSummaryRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wardAuditRendersWhole();
};

void TestSummaryRender::wardAuditRendersWhole()
{
    // The view must understand every attribute; an unknown colour would leave a heading blank.
    QTest::failOnWarning(QRegularExpression(u"QTextHtmlParser"_s));

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallSummaryConfiguration(TestSupport::FiveMoments()));
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    auto audit = std::make_unique<TAuditObj>();
    TestSupport::StartSession(*audit, 0, clock.Current());
    TestSupport::RecordWardAudit(*audit, clock);
    const QString html = BuildAuditSummary(audit.get());

    QTemporaryDir qmlFolder;
    const QString qmlPath = qmlFolder.filePath(u"SummaryView.qml"_s);
    QVERIFY(TestSupport::WriteFile(qmlPath, QByteArray(SummaryView)));
    ViewHarness view;
    QVERIFY(view.Load(QUrl::fromLocalFile(qmlPath).toString()));
    QQuickItem *area = view.Item(u"summarytext"_s);
    QVERIFY(area);
    area->setProperty("text", html);
    QTest::qWait(50);

    auto *quickDocument = area->property("textDocument").value<QQuickTextDocument *>();
    QVERIFY(quickDocument);
    QTextDocument *document = quickDocument->textDocument();
    const QString shown = document->toPlainText().simplified();
    for (const QString &text :
         {u"Audit Summary for H0012-24C05140709-0"_s, u"Facility : Riverside General"_s,
          u"Patient Care Area : Ward 3 <ICU>"_s, u"Session Name : H0012-24C05140709-0"_s,
          u"Observer : jsmith"_s, u"Date : Tue Mar 05, 2024 14:07:09"_s, u"Compliance : 67%"_s,
          u"Active : 9"_s, u"Complete Observations : 9"_s, u"Duration : 07 m 30 s"_s,
          u"Comments and Observation Notes"_s,
          u"Busy morning round; two agency staff on the ward."_s, u"Gloves on at entry"_s,
          u"no rub after removing them"_s, u"Sink by the door"_s, u"Called to another bed"_s,
          u"returned without hand hygiene"_s, u"Only Observed Health Care Providers are Shown."_s})
        QVERIFY2(shown.contains(text), qPrintable(text + u" is not shown in: "_s + shown));
    QVERIFY(!shown.contains(u"Therapist"_s));

    QList<QTextTable *> tables;
    QList<RenderedCell> cells;
    collect(document->rootFrame(), tables, cells);
    // Outer frame, inner frame, details, totals, compliance, comments and footnote.
    QCOMPARE(tables.size(), 7);

    for (const QString &heading : {u"HCP"_s, u"BEF-PAT"_s, u"BEF-ASP"_s, u"AFT-BFL"_s, u"AFT-PAT"_s,
                                   u"AFT-TPS"_s, u"Total"_s}) {
        const RenderedCell *cell = findCell(cells, heading);
        QVERIFY2(cell, qPrintable(heading));
        QCOMPARE(cell->cell.format().background().color(), QColor(Qt::black));
        QCOMPARE(formatOf(document, heading).foreground().color(), QColor(Qt::white));
    }
    const RenderedCell *nurse = findCell(cells, u"Nurse"_s);
    const RenderedCell *physician = findCell(cells, u"Physician"_s);
    QVERIFY(nurse && physician);
    QCOMPARE(nurse->cell.format().background().color(), QColor(0xF7, 0xF7, 0xF7));
    QCOMPARE(physician->cell.format().background().style(), Qt::NoBrush);
    const QTextCharFormat name = formatOf(document, u"Physician"_s);
    QCOMPARE(name.fontWeight(), int(QFont::Bold));
    QVERIFY(name.fontFamilies().toStringList().contains(u"Arial"_s));
    QCOMPARE(formatOf(document, u"Sink by the door"_s).foreground().color(),
             QColor(0x80, 0x80, 0x80));

    // Nothing wider than the view: the reader scrolls down, never sideways.
    QVERIFY2(document->size().width() <= area->width() + 1,
             qPrintable(QString::number(document->size().width())));

    const QImage shot(view.Screenshot(u"audit-summary"_s));
    QVERIFY(!shot.isNull());
    QVERIFY(pixelsOf(shot, qRgb(0, 0, 0)) > 2000);
    QVERIFY(pixelsOf(shot, qRgb(0xF7, 0xF7, 0xF7)) > 2000);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestSummaryRender)
#include "tst_summaryrender.moc"
