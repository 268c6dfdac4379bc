#pragma once

#include <string>
#include <vector>

namespace oxa {

// The outline of a message bubble: a rounded rectangle whose top corner on the speaker's side is
// tight (4) while the others are 12, drawn with quadratic corners whose control point is the
// rectangle's corner. The radii do not scale with the rectangle.
namespace OxaMessageBubbleShape {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// One step of the path: a move, a line, or a quadratic curve (`to` through `control`), or the close.
struct Element {
    enum class Kind { move, line, quad, close };
    Kind kind = Kind::move;
    Point to;
    Point control;
    friend bool operator==(const Element&, const Element&) = default;
};

std::vector<Element> path(bool isPlayer, double width, double height);
// The same path as SVG path data, for a Qt Quick Shapes path.
std::string svgPath(bool isPlayer, double width, double height);

} // namespace OxaMessageBubbleShape

} // namespace oxa
