// The audit summary as the summary page shows it, opened from the audits-to-sync drawer of the
// real main window: every text, table, colour and font of the document survives the rich-text
// view, and a summary taller than the page scrolls and stays drawn.
#include "AuditSummary.h"
#include "MainFixture.h"
#include "SessionBuilder.h"
#include "TestSupport.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

// Pairs a cell's flattened text with the cell itself, so a cell can be found by its words and then
// checked for its own format.
struct RenderedCell
{
    QString text;
    QTextTableCell cell;
};

// Selects from the cell's first to its last cursor position and flattens the selection, so line
// breaks the layout puts inside a cell do not change the text compared.
QString cellText(const QTextTableCell &cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().simplified();
}

// Every table of the document, nested ones included, and the cells that hold text.
void collect(QTextFrame *frame, QList<QTextTable *> &tables, QList<RenderedCell> &cells)
{
    // A QTextTable is also a frame, so after a table is recorded the recursion still descends into
    // it and finds tables nested in its cells.
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            tables.append(table);
            for (int row = 0; row < table->rows(); ++row)
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    // A spanned cell is returned for each grid position it covers and is kept only
                    // at its top-left position. For example, a cell spanning columns 0 and 1 of
                    // row 0 reports column 0 at (0, 1) and is skipped there.
                    if (cell.row() == row && cell.column() == column)
                        cells.append({cellText(cell), cell});
                }
        }
        collect(child, tables, cells);
    }
}

// The first cell whose whole text is the given one (a cell that holds a nested table holds more).
const RenderedCell *findCell(const QList<RenderedCell> &cells, const QString &text)
{
    // The pointer refers into the caller's list and stays valid only while that list is not
    // changed.
    for (const RenderedCell &cell : cells)
        if (cell.text == text)
            return &cell;
    return nullptr;
}

// Uses the first match in the document; the cursor's char format is that of the character before
// its position, the last matched character. Text not found gives a default format, whose colours
// then fail the comparisons.
QTextCharFormat formatOf(QTextDocument *document, const QString &text)
{
    QTextCursor cursor = document->find(text);
    return cursor.isNull() ? QTextCharFormat() : cursor.charFormat();
}

// Alpha is masked off, so only an exact RGB match counts.
int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++count;
    return count;
}

// Pixels dark enough to be text or a table's black heading.
int inkOf(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++count;
    return count;
}

} // namespace

// Each test gets a fresh home, configuration, clock and ward audit from init, and cleanup releases
// the audit, then the clock, then the home.
class TestSummaryRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void wardAuditRendersWhole();
    void tallSummaryScrollsAndStaysDrawn();

private:
    // Signs the demo auditor in on the main window, opens the drawer and double-taps the saved
    // session; the summary view once it shows.
    QQuickItem *OpenSummary(ViewHarness &view);

    std::unique_ptr<TestSupport::TempHome> FHome;
    std::unique_ptr<TestSupport::FixedClock> FClock;
    std::unique_ptr<TAuditObj> FAudit;
};

void TestSummaryRender::init()
{
    FHome = std::make_unique<TestSupport::TempHome>();
    QVERIFY(TestSupport::InstallConfiguration(DemoConfiguration(u"http://127.0.0.1"_s)));
    FClock =
        std::make_unique<TestSupport::FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    FAudit = std::make_unique<TAuditObj>();
    // The session starts for auditor 0 at the fixed clock's time, and the ward audit is recorded
    // into it.
    TestSupport::StartSession(*FAudit, 0, FClock->Current());
    TestSupport::RecordWardAudit(*FAudit, *FClock);
}

void TestSummaryRender::cleanup()
{
    FAudit.reset();
    FClock.reset();
    FHome.reset();
}

QQuickItem *TestSummaryRender::OpenSummary(ViewHarness &view)
{
    // The steps short-circuit: the first one that fails returns null, and the caller's
    // QVERIFY(summary) fails. The audit is saved first so the drawer has the session to list.
    if (!FAudit->SaveAudit(u".nubo"_s) || !view.Load(QString::fromLatin1(UiSetup::MainViewUrl)) ||
        !view.Replace(u"loginusername"_s, DemoUser) ||
        !view.Replace(u"loginpassword"_s, DemoPassword) || !view.Click(u"LoginButton"_s) ||
        !QTest::qWaitFor([&view] { return view.Shown(u"statuspage"_s); }) ||
        !view.Click(u"Show"_s) || !view.WaitOpened(u"splitview"_s))
        return nullptr;
    QQuickItem *name = view.Item(u"SessionName"_s);
    if (!name)
        return nullptr;
    // The row that reacts to the double tap is taken as the session name's grandparent and is
    // tapped at its centre in scene coordinates.
    QQuickItem *item = name->parentItem()->parentItem();
    const QPoint centre =
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseDClick(view.Window(), Qt::LeftButton, Qt::NoModifier, centre);
    QQuickItem *summary = view.Item(u"summarybrowser"_s);
    // The summary counts as open only once its view is visible and the drawer has closed.
    if (!summary || !QTest::qWaitFor([summary] { return summary->isVisible(); }) ||
        !view.WaitClosed(u"splitview"_s))
        return nullptr;
    return summary;
}

void TestSummaryRender::wardAuditRendersWhole()
{
    // The view must understand every attribute; an unknown colour would leave a heading blank.
    QTest::failOnWarning(QRegularExpression(u"QTextHtmlParser"_s));
    ViewHarness view;
    QQuickItem *summary = OpenSummary(view);
    QVERIFY(summary);
    const QString html = view.Find(u"controller"_s)->property("summarytext").toString();
    // The text the view holds must be exactly what BuildAuditSummary makes for this audit, so the
    // checks below cover the builder's output.
    QCOMPARE(html, BuildAuditSummary(FAudit.get()));

    // The document as the rich-text view lays it out at the view's width.
    QTextDocument document;
    // The view's font and width are applied before layout, so wrapping and table widths match what
    // the view draws.
    document.setDefaultFont(summary->property("font").value<QFont>());
    document.setHtml(html);
    document.setTextWidth(summary->width());
    // The plain text is flattened so that each expected phrase matches even where the layout broke
    // a line inside it.
    const QString shown = document.toPlainText().simplified();
    for (const QString &text : {u"Audit Summary for H0101-24C05140709-0"_s,
                                u"Facility : St. Brigid General Hospital"_s,
                                u"Patient Care Area : Intensive Care Unit"_s,
                                u"Session Name : H0101-24C05140709-0"_s,
                                u"Observer : demo"_s,
                                u"Date : Tue Mar 05, 2024 14:07:09"_s,
                                u"Compliance : 67% (35-88 %)"_s,
                                u"Active : 9"_s,
                                u"Complete Observations : 9"_s,
                                u"Duration : 08 m"_s,
                                u"100 % (44-100 %) 3 of 3"_s,
                                u"Comments and Observation Notes"_s,
                                u"Busy morning round; two agency staff on the ward."_s,
                                u"Gloves on at entry"_s,
                                u"no rub after removing them"_s,
                                u"Sink by the door"_s,
                                u"Called to another bed"_s,
                                u"returned without hand hygiene"_s,
                                u"Only Observed Health Care Providers are Shown."_s,
                                u"Reading the Figures"_s,
                                u"Overall 9 opportunities"_s,
                                u"Hand-Action Time"_s,
                                u"No hand action was timed."_s})
        QVERIFY2(shown.contains(text), qPrintable(text + u" is not shown in: "_s + shown));

    QList<QTextTable *> tables;
    QList<RenderedCell> cells;
    collect(document.rootFrame(), tables, cells);
    // Outer frame, inner frame, details, totals, compliance, comments and footnote; then the
    // closing section's frame and its table.
    QCOMPARE(tables.size(), 9);

    // Each column heading is looked up as a whole cell, so a cell holding a nested table with the
    // same word is not taken instead.
    for (const QString &heading : {u"HCP"_s, u"BEF-PAT"_s, u"BEF-ASP"_s, u"AFT-BFL"_s, u"AFT-PAT"_s,
                                   u"AFT-TPS"_s, u"Total"_s}) {
        const RenderedCell *cell = findCell(cells, heading);
        QVERIFY2(cell, qPrintable(heading));
        QCOMPARE(cell->cell.format().background().color(), QColor(Qt::black));
        QCOMPARE(formatOf(&document, heading).foreground().color(), QColor(Qt::white));
    }
    const RenderedCell *physician = findCell(cells, u"Physician"_s);
    const RenderedCell *nurse = findCell(cells, u"Registered Nurse"_s);
    QVERIFY(nurse && physician);
    // The physician row is shaded grey while the nurse row has no background brush.
    QCOMPARE(physician->cell.format().background().color(), QColor(0xF7, 0xF7, 0xF7));
    QCOMPARE(nurse->cell.format().background().style(), Qt::NoBrush);
    const QTextCharFormat name = formatOf(&document, u"Physician"_s);
    QCOMPARE(name.fontWeight(), int(QFont::Bold));
    QVERIFY(name.fontFamilies().toStringList().contains(u"Arial"_s));
    QCOMPARE(formatOf(&document, u"Sink by the door"_s).foreground().color(),
             QColor(0x80, 0x80, 0x80));
    QCOMPARE(formatOf(&document, u"(44-100 %)"_s).foreground().color(), QColor(0x80, 0x80, 0x80));

    // Nothing wider than the view: the reader scrolls down, never sideways.
    QVERIFY2(document.size().width() <= summary->width() + 1,
             qPrintable(QString::number(document.size().width())));

    const QImage shot(view.Screenshot(u"audit-summary"_s));
    QVERIFY(!shot.isNull());
    // More than 2000 black heading pixels and 2000 grey row pixels show that the backgrounds were
    // actually drawn, not just set in the format.
    QVERIFY(pixelsOf(shot, qRgb(0, 0, 0)) > 2000);
    QVERIFY(pixelsOf(shot, qRgb(0xF7, 0xF7, 0xF7)) > 2000);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestSummaryRender::tallSummaryScrollsAndStaysDrawn()
{
    // Notes on six more pages make the summary several pages tall.
    for (int page = 3; page <= 8; ++page)
        for (int item = 1; item <= 16; ++item)
            TestSupport::Record(*FAudit, *FClock,
                                {.page = page,
                                 .item = item,
                                 .hcp = item % 4 == 1 ? 1 : -1,
                                 .moments = {1},
                                 .rub = item % 3 != 0,
                                 .note = u"Seen at bed "_s + QString::number(item) +
                                         u"\nreminded of the rub before touching the patient"_s});
    ViewHarness view;
    QQuickItem *summary = OpenSummary(view);
    QVERIFY(summary);
    // The flickable is the summary's grandparent. Its content must be more than three view
    // heights, so that reaching the end takes several wheel steps.
    QQuickItem *flickable = summary->parentItem()->parentItem();
    QVERIFY2(flickable->property("contentHeight").toReal() > 3 * flickable->height(),
             qPrintable(flickable->property("contentHeight").toString()));

    // The page as a person sees it: the view's area, without the scroll bar at its right edge.
    const QRectF area =
        flickable->mapRectToScene(QRectF(0, 0, flickable->width() - 24, flickable->height()));
    const QPointF centre = area.center();
    qreal lastY = -1;
    int step = 0;
    // Capped at 200 steps. Each step first checks that the visible area holds ink, then turns the
    // wheel by -960, eight notches of 120, and waits until contentY moves past the previous value.
    // lastY starts at -1, so at the start any contentY of 0 or more passes.
    for (; step < 200 && !flickable->property("atYEnd").toBool(); ++step) {
        const QImage shot = view.Window()->grabWindow().copy(area.toRect());
        QVERIFY2(inkOf(shot) > 1000,
                 qPrintable(u"blank at contentY "_s + flickable->property("contentY").toString()));
        QWheelEvent wheel(centre, view.Window()->mapToGlobal(centre), QPoint(), QPoint(0, -960),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Turns of the wheel a moment apart, as a hand turns it.
        wheel.setTimestamp(1000 + 500 * static_cast<quint64>(step));
        QGuiApplication::sendEvent(view.Window(), &wheel);
        QTRY_VERIFY2(flickable->property("contentY").toReal() > lastY,
                     qPrintable(flickable->property("contentY").toString() + u' ' +
                                flickable->property("contentHeight").toString()));
        lastY = flickable->property("contentY").toReal();
    }
    // More than three steps proves the summary really scrolled page by page before it reached the
    // end, whose last view must still hold ink.
    QVERIFY(step > 3);
    QVERIFY(flickable->property("atYEnd").toBool());
    const QImage end = view.Window()->grabWindow().copy(area.toRect());
    QVERIFY(inkOf(end) > 1000);
    view.Screenshot(u"audit-summary-end"_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestSummaryRender)
#include "tst_summaryrender.moc"
