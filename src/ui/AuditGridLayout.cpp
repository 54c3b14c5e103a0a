/*
 * Computes the hand-hygiene grid's geometry from a window size as a pure function, and holds one
 * result for the view to bind to. Layout derives the bars, the head placement, the row sizes and
 * the scrolled content size in that order, each step using the previous ones; Set stores a new
 * result and signals only when it differs from the held one.
 */
#include "AuditGridLayout.h"

#include <algorithm>

namespace AuditGrid {

TAuditGridGeometry Layout(int windowWidth, int windowHeight, bool commentVisible)
{
    TAuditGridGeometry g;
    const bool landscape = windowWidth > windowHeight;
    // The page rail needs a landscape window at least 1024 wide, so a 1000x800 window keeps the
    // footer bar.
    g.PageRail = landscape && windowWidth >= PageRailMinWindowWidth;
    g.CommentDockLeft = commentVisible && landscape;
    const bool commentBottom = commentVisible && !landscape;

    g.ViewportWidth = std::max(0, windowWidth - (g.PageRail ? PageRailWidth : 0) -
                                      (g.CommentDockLeft ? CommentDockWidth : 0));
    // The header bar is always taken, the footer only without the rail, and the comment strip
    // below only in portrait.
    g.ViewportHeight = std::max(0, windowHeight - BarHeight - (g.PageRail ? 0 : BarHeight) -
                                       (commentBottom ? CommentShownHeight : 0));

    // Example for a 1280x800 landscape window with the rail and no comment: the viewport is 1216
    // wide, and 1216-12-8-784 leaves 412, at least 240, so the head goes beside the rows.
    const int besideRoom = g.ViewportWidth - 2 * GroupMargin - HeadSpacing - MinItemsWidth;
    g.HeadBeside = besideRoom >= MinHeadWidth;
    if (g.HeadBeside) {
        // A fifth of the viewport, kept within 240..480 and within the room; for 1216 this is
        // min(243, 480, 412) = 243, leaving 953 for the rows.
        g.HeadWidth =
            std::min({std::max(MinHeadWidth, g.ViewportWidth / 5), MaxHeadWidth, besideRoom});
        g.ItemsWidth = g.ViewportWidth - 2 * GroupMargin - HeadSpacing - g.HeadWidth;
        g.HeadHeight = 0;
    } else {
        // The head takes a strip above the rows, as wide as they are.
        g.ItemsWidth = std::max(MinItemsWidth, g.ViewportWidth - 2 * GroupMargin);
        g.HeadWidth = g.ItemsWidth;
        g.HeadHeight = MinRowHeight;
    }
    g.ContentWidth = std::max(g.ViewportWidth, g.ItemsWidth + 2 * GroupMargin +
                                                   (g.HeadBeside ? HeadSpacing + g.HeadWidth : 0));

    const int perGroup = g.ViewportHeight / 4;
    // Example for a viewport 756 high: 756/4 = 189 per group, (189-4-0)/4 = 46 per row, so each
    // group is 188 high and the top spacer is (756-752)/2 = 2.
    g.RowHeight = std::clamp((perGroup - GroupGap - g.HeadHeight) / 4, MinRowHeight, MaxRowHeight);
    g.GroupHeight = g.HeadHeight + 4 * g.RowHeight + GroupGap;
    g.TopSpacer = std::max(0, (g.ViewportHeight - 4 * g.GroupHeight) / 2);
    // When four groups need more than the viewport, the content is taller, the spacer is 0 and the
    // grid scrolls.
    g.ContentHeight = std::max(g.ViewportHeight, g.TopSpacer + 4 * g.GroupHeight);
    return g;
}

} // namespace AuditGrid

void TAuditGridLayout::Set(const TAuditGridGeometry &geometry)
{
    if (geometry == FGeometry)
        return;
    FGeometry = geometry;
    Q_EMIT changed();
}
