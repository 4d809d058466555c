// Points and rectangles in screen cells. A rectangle's b corner is exclusive.
#pragma once

#include <algorithm>

namespace tv {

struct TPoint {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(TPoint, TPoint) = default;
  constexpr TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
  constexpr TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
};

// Half-open edges make sizes plain differences: TRect(2, 1, 5, 3) is 3 wide and 2 high and covers
// columns 2 to 4. Two rectangles that share an edge value therefore touch without overlapping.
struct TRect {
  TPoint a;  // top left, inclusive
  TPoint b;  // bottom right, exclusive

  constexpr TRect() = default;
  constexpr TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  constexpr TRect(TPoint pa, TPoint pb) : a(pa), b(pb) {}

  friend constexpr bool operator==(const TRect&, const TRect&) = default;
  constexpr int width() const { return b.x - a.x; }
  constexpr int height() const { return b.y - a.y; }
  constexpr bool empty() const { return a.x >= b.x || a.y >= b.y; }
  constexpr bool contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

  constexpr TRect& move(int dx, int dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // Moves both sides, so the width changes by twice dx. Negative amounts shrink, and nothing stops
  // at zero: grow(-1, -1) on a rectangle one cell wide leaves a width of -1.
  constexpr TRect& grow(int dx, int dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // Rectangles that do not meet leave b before a, not a zero rectangle, so test the result with
  // empty() before using width() or height().
  constexpr TRect& intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
  }
};

}  // namespace tv
