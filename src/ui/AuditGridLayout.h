// Where the hand-hygiene window puts its bars, its page buttons and its four provider groups for a
// window size. Every group stays reachable: rows never shrink below a touch target, and the grid
// scrolls when the window is too short (or too narrow) for the four groups.
#pragma once

#include <QObject>
#include <QQmlEngine>

struct TAuditGridGeometry
{
    // A wide landscape window keeps one bar: the page buttons stand in a column beside the
    // groups, the comment toggle and the status line join the header. Otherwise a footer bar
    // holds them.
    bool PageRail = false;
    // The head column (type, letter, scratch pad) left of the item rows; else a strip above them.
    bool HeadBeside = true;
    bool CommentDockLeft = false;
    int HeadWidth = 0;
    int HeadHeight = 0;
    int ItemsWidth = 0;
    int RowHeight = 0;
    // The head strip, four rows and the gap to the next group.
    int GroupHeight = 0;
    // The scrolled grid: the four groups, as wide as their rows need.
    int ContentWidth = 0;
    int ContentHeight = 0;
    // The grid's viewport.
    int ViewportWidth = 0;
    int ViewportHeight = 0;
    // Groups shorter than the viewport are centred in it.
    int TopSpacer = 0;

    friend bool operator==(const TAuditGridGeometry &, const TAuditGridGeometry &) = default;
};

namespace AuditGrid {
inline constexpr int BarHeight = 44;
inline constexpr int MinRowHeight = 44;
// Rows grow with a tall window up to a third above the least height.
inline constexpr int MaxRowHeight = 58;
inline constexpr int GroupGap = 4;
// Left and right margins of a group, and the space between its head column and its rows.
inline constexpr int GroupMargin = 6;
inline constexpr int HeadSpacing = 8;
// The least width of an item row: the sum of its buttons' least widths and the gaps between them
// (the view's AuditItemRow).
inline constexpr int MinItemsWidth = 784;
inline constexpr int MinHeadWidth = 240;
inline constexpr int MaxHeadWidth = 480;
inline constexpr int PageRailWidth = 64;
// The narrowest landscape window that takes the page column.
inline constexpr int PageRailMinWindowWidth = 1024;
inline constexpr int CommentShownHeight = 130;
inline constexpr int CommentDockWidth = 300;

TAuditGridGeometry Layout(int windowWidth, int windowHeight, bool commentVisible);
} // namespace AuditGrid

// The geometry as the view binds to it.
class TAuditGridLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The hand-hygiene window's controller owns its layout.")
    Q_PROPERTY(bool pageRail READ pageRail NOTIFY changed)
    Q_PROPERTY(bool headBeside READ headBeside NOTIFY changed)
    Q_PROPERTY(bool commentDockLeft READ commentDockLeft NOTIFY changed)
    Q_PROPERTY(int headWidth READ headWidth NOTIFY changed)
    Q_PROPERTY(int headHeight READ headHeight NOTIFY changed)
    Q_PROPERTY(int itemsWidth READ itemsWidth NOTIFY changed)
    Q_PROPERTY(int rowHeight READ rowHeight NOTIFY changed)
    Q_PROPERTY(int groupHeight READ groupHeight NOTIFY changed)
    Q_PROPERTY(int contentWidth READ contentWidth NOTIFY changed)
    Q_PROPERTY(int contentHeight READ contentHeight NOTIFY changed)
    Q_PROPERTY(int topSpacer READ topSpacer NOTIFY changed)
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)
    Q_PROPERTY(int pageRailWidth READ pageRailWidth CONSTANT)
    Q_PROPERTY(int groupGap READ groupGap CONSTANT)
    Q_PROPERTY(int groupMargin READ groupMargin CONSTANT)
    Q_PROPERTY(int headSpacing READ headSpacing CONSTANT)
    Q_PROPERTY(int commentDockWidth READ commentDockWidth CONSTANT)

public:
    using QObject::QObject;

    const TAuditGridGeometry &Geometry() const { return FGeometry; }
    void Set(const TAuditGridGeometry &geometry);

    bool pageRail() const { return FGeometry.PageRail; }
    bool headBeside() const { return FGeometry.HeadBeside; }
    bool commentDockLeft() const { return FGeometry.CommentDockLeft; }
    int headWidth() const { return FGeometry.HeadWidth; }
    int headHeight() const { return FGeometry.HeadHeight; }
    int itemsWidth() const { return FGeometry.ItemsWidth; }
    int rowHeight() const { return FGeometry.RowHeight; }
    int groupHeight() const { return FGeometry.GroupHeight; }
    int contentWidth() const { return FGeometry.ContentWidth; }
    int contentHeight() const { return FGeometry.ContentHeight; }
    int topSpacer() const { return FGeometry.TopSpacer; }
    int barHeight() const { return AuditGrid::BarHeight; }
    int pageRailWidth() const { return AuditGrid::PageRailWidth; }
    int groupGap() const { return AuditGrid::GroupGap; }
    int groupMargin() const { return AuditGrid::GroupMargin; }
    int headSpacing() const { return AuditGrid::HeadSpacing; }
    int commentDockWidth() const { return AuditGrid::CommentDockWidth; }

Q_SIGNALS:
    void changed();

private:
    TAuditGridGeometry FGeometry = AuditGrid::Layout(1280, 800, false);
};
