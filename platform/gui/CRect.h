// An axis-aligned rectangle; right and bottom lie just outside it, so a rectangle
// (0, 0, 10, 10) covers pixels 0 to 9 in both directions.
#pragma once

#include <algorithm>

#include "CPoint.h"

struct CRect {
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.h), top(origin.v), right(origin.h + size.h), bottom(origin.v + size.v) {}

    constexpr CCoord width() const { return right - left; }
    constexpr CCoord height() const { return bottom - top; }
    constexpr CCoord getWidth() const { return width(); }
    constexpr CCoord getHeight() const { return height(); }
    // A zero or negative width or height counts as empty, so (5, 5, 5, 9) is empty.
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    CRect& offset(CCoord dh, CCoord dv) {
        left += dh;
        right += dh;
        top += dv;
        bottom += dv;
        return *this;
    }
    // Keeps the size: moving (10, 10, 30, 20) to (0, 5) gives (0, 5, 20, 15).
    CRect& moveTo(CCoord h, CCoord v) { return offset(h - left, v - top); }
    // setWidth and setHeight keep left and top fixed and move only the far edge.
    CRect& setWidth(CCoord w) {
        right = left + w;
        return *this;
    }
    CRect& setHeight(CCoord h) {
        bottom = top + h;
        return *this;
    }
    constexpr bool pointInside(const CPoint& p) const {
        // The test is half-open, so a point on the right or bottom edge lies outside.
        return p.h >= left && p.h < right && p.v >= top && p.v < bottom;
    }
    constexpr bool rectOverlap(const CRect& r) const {
        // Rectangles that only share an edge do not overlap.
        return r.left < right && r.right > left && r.top < bottom && r.bottom > top;
    }
    // Intersection with r (empty when they do not meet).
    CRect& bound(const CRect& r) {
        left = std::max(left, r.left);
        top = std::max(top, r.top);
        // right is raised to at least the new left, so a miss yields a zero-width rectangle rather
        // than a negative one. For example, (0, 0, 10, 10) bound to (20, 0, 30, 10) gives (20, 0,
        // 20, 10).
        right = std::max(left, std::min(right, r.right));
        bottom = std::max(top, std::min(bottom, r.bottom));
        return *this;
    }
    CRect& unite(const CRect& r) {
        // An empty r adds nothing, and uniting into an empty rectangle just copies r.
        if (r.isEmpty()) return *this;
        if (isEmpty()) return *this = r;
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
        return *this;
    }
    constexpr bool operator==(const CRect&) const = default;
};
