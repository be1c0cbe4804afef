/*
 * Default tiling: finds the rows and columns that meet the visible area and draws each of those
 * tiles as a whole image, clipped.
 */
#include "engine/IRenderer.h"

#include <cmath>

void IRenderer::drawTiled(const Sprite& sprite, const Rect& area, Vec2 tileSize, Color tint, const Rect* clip)
{
    Rect visible = clip ? area.intersect(*clip) : area;
    if (visible.size.x <= 0.0f || visible.size.y <= 0.0f)
        return;
    // Only the tiles that meet the visible part are drawn.
    const auto firstColumn = static_cast<int>(std::floor((visible.left() - area.left()) / tileSize.x));
    // The end is exclusive: tiles 50 wide, visible from 60 to 120 past the left edge, give
    // floor(1.2) = 1 and ceil(2.4) = 3, so columns 1 and 2 are drawn.
    const auto lastColumn = static_cast<int>(std::ceil((visible.right() - area.left()) / tileSize.x));
    const auto firstRow = static_cast<int>(std::floor((area.top() - visible.top()) / tileSize.y));
    const auto lastRow = static_cast<int>(std::ceil((area.top() - visible.bottom()) / tileSize.y));
    const ImageFill whole;
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            Vec2 center{area.left() + tileSize.x * (static_cast<float>(column) + 0.5f),
                        area.top() - tileSize.y * (static_cast<float>(row) + 0.5f)};
            // Clipping to the visible part, not just to `clip`, cuts the edge tiles at the area's
            // border even when no clip is given.
            drawImage(&sprite, Rect{center, tileSize}, tint, whole, &visible);
        }
    }
}
