// Placement rules of the views without rendering: the hand-hygiene window's grid for a window
// size, where a row's popup opens, and how far a scrolled view moves to show the focused control.
#include "AuditGridLayout.h"
#include "ViewGeometry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace AuditGrid;

class TestViewGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void auditGrid_data();
    void auditGrid();
    void popupNeverCoversItsRow_data();
    void popupNeverCoversItsRow();
    void scrollToShow_data();
    void scrollToShow();
};

void TestViewGeometry::auditGrid_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("comment");
    QTest::addColumn<bool>("pageRail");
    QTest::addColumn<bool>("headBeside");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<bool>("scrollsDown");
    QTest::addColumn<bool>("scrollsAcross");
    // A 10-inch tablet in a window with a title bar: four groups, rows above 44, no scrolling.
    QTest::newRow("1280 x 781") << QSize(1280, 781) << false << true << true << 45 << false
                                << false;
    QTest::newRow("1280 x 800") << QSize(1280, 800) << false << true << true << 46 << false
                                << false;
    QTest::newRow("desktop") << QSize(1920, 1080) << false << true << true << 58 << false << false;
    // Portrait: one row of bars above and below, the head as a strip over the rows.
    QTest::newRow("800 x 1261") << QSize(800, 1261) << false << false << false << 58 << false
                                << false;
    QTest::newRow("portrait with comment")
        << QSize(800, 1261) << true << false << false << 53 << false << false;
    // Too short for four groups at 44: the grid scrolls, rows stay 44.
    QTest::newRow("short window") << QSize(1280, 500) << false << true << true << 44 << true
                                  << false;
    QTest::newRow("landscape with comment")
        << QSize(1280, 781) << true << true << false << 44 << true << false;
    // A phone: rows keep their least width and the grid scrolls both ways.
    QTest::newRow("412 x 915") << QSize(412, 915) << false << false << false << 44 << true << true;
}

void TestViewGeometry::auditGrid()
{
    QFETCH(QSize, window);
    QFETCH(bool, comment);
    QFETCH(bool, pageRail);
    QFETCH(bool, headBeside);
    QFETCH(int, rowHeight);
    QFETCH(bool, scrollsDown);
    QFETCH(bool, scrollsAcross);
    const TAuditGridGeometry g = Layout(window.width(), window.height(), comment);
    QCOMPARE(g.PageRail, pageRail);
    QCOMPARE(g.HeadBeside, headBeside);
    QCOMPARE(g.CommentDockLeft, comment && window.width() > window.height());
    QCOMPARE(g.RowHeight, rowHeight);
    QCOMPARE(g.ContentHeight > g.ViewportHeight, scrollsDown);
    QCOMPARE(g.ContentWidth > g.ViewportWidth, scrollsAcross);
    // The bars, the page column and the comment area leave the viewport.
    const int bars = BarHeight * (pageRail ? 1 : 2);
    const int commentBelow = comment && !g.CommentDockLeft ? CommentShownHeight : 0;
    QCOMPARE(g.ViewportHeight, window.height() - bars - commentBelow);
    QCOMPARE(g.ViewportWidth, window.width() - (pageRail ? PageRailWidth : 0) -
                                  (g.CommentDockLeft ? CommentDockWidth : 0));
    // Four groups of a head and four rows; every row at least as wide as its buttons need.
    QCOMPARE(g.GroupHeight, g.HeadHeight + 4 * g.RowHeight + GroupGap);
    QCOMPARE(g.ContentHeight, std::max(g.ViewportHeight, g.TopSpacer + 4 * g.GroupHeight));
    QVERIFY(g.ItemsWidth >= MinItemsWidth);
    QVERIFY(g.HeadWidth >= MinHeadWidth);
    if (headBeside)
        QCOMPARE(g.HeadWidth + g.ItemsWidth + HeadSpacing + 2 * GroupMargin, g.ContentWidth);
    else
        QCOMPARE(g.HeadHeight, MinRowHeight);
}

void TestViewGeometry::popupNeverCoversItsRow_data()
{
    const QRectF bounds(4, 4, 1272, 773);
    QTest::addColumn<QRectF>("anchor");
    QTest::addColumn<QRectF>("row");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QRectF>("expected");
    // Room below: under the row, its left edge at the anchor's.
    QTest::newRow("below") << QRectF(320, 100, 60, 44) << QRectF(318, 100, 898, 44)
                           << QSizeF(300, 140) << false << bounds << QRectF(320, 144, 300, 140);
    // The last row of the last group: above the row, never moved up over it.
    QTest::newRow("above") << QRectF(320, 733, 60, 44) << QRectF(318, 733, 898, 44)
                           << QSizeF(300, 140) << false << bounds << QRectF(320, 593, 300, 140);
    // Right-aligned to the anchor, kept inside the window.
    QTest::newRow("right-aligned")
        << QRectF(940, 100, 60, 44) << QRectF(318, 100, 898, 44) << QSizeF(260, 264) << true
        << bounds << QRectF(740, 144, 260, 264);
    QTest::newRow("kept inside") << QRectF(20, 100, 60, 44) << QRectF(10, 100, 400, 44)
                                 << QSizeF(260, 100) << true << bounds << QRectF(4, 144, 260, 100);
    // A tall list by a row in the middle of a short window: beside the row.
    QTest::newRow("beside") << QRectF(320, 200, 60, 44) << QRectF(318, 200, 700, 44)
                            << QSizeF(240, 300) << false << QRectF(4, 4, 1272, 400)
                            << QRectF(1018, 72, 240, 300);
    // No room anywhere whole: the larger side, the list cut to it (it scrolls).
    QTest::newRow("cut") << QRectF(20, 150, 60, 44) << QRectF(10, 150, 400, 44) << QSizeF(400, 300)
                         << false << QRectF(4, 4, 404, 400) << QRectF(8, 194, 400, 210);
}

void TestViewGeometry::popupNeverCoversItsRow()
{
    QFETCH(QRectF, anchor);
    QFETCH(QRectF, row);
    QFETCH(QSizeF, size);
    QFETCH(bool, alignRight);
    QFETCH(QRectF, bounds);
    QFETCH(QRectF, expected);
    const QRectF placed = ViewGeometry::PlacePopup(anchor, row, size, bounds, alignRight);
    QCOMPARE(placed, expected);
    QVERIFY(!placed.intersects(row));
    QVERIFY(bounds.contains(placed));
}

void TestViewGeometry::scrollToShow_data()
{
    QTest::addColumn<QRectF>("item");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPointF>("expected");
    const QPointF top(0, 0);
    QTest::newRow("shown: no move") << QRectF(10, 10, 50, 44) << top << top;
    QTest::newRow("below: its bottom at the bottom")
        << QRectF(10, 800, 50, 44) << top << QPointF(0, 244);
    QTest::newRow("above: its top at the top")
        << QRectF(10, 100, 50, 44) << QPointF(0, 300) << QPointF(0, 100);
    QTest::newRow("right of it") << QRectF(700, 10, 60, 44) << top << QPointF(348, 0);
    QTest::newRow("never past the end") << QRectF(10, 1190, 50, 44) << top << QPointF(0, 600);
}

void TestViewGeometry::scrollToShow()
{
    QFETCH(QRectF, item);
    QFETCH(QPointF, position);
    QFETCH(QPointF, expected);
    QCOMPARE(ViewGeometry::ScrollToShow(item, QSizeF(412, 600), position, QSizeF(796, 1200)),
             expected);
}

QTEST_MAIN(TestViewGeometry)
#include "tst_viewgeometry.moc"
