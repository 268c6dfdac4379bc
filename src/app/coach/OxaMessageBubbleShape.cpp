/*
 * Describes the bubble outline as a list of steps running clockwise from the left end of the top
 * edge. `svgPath` writes out that same list, so the two forms cannot differ in shape.
 */
#include "app/coach/OxaMessageBubbleShape.h"

#include <fmt/format.h>

namespace oxa::OxaMessageBubbleShape {

std::vector<Element> path(bool isPlayer, double width, double height) {
    const double a = isPlayer ? 12 : 4; // top left
    const double b = isPlayer ? 4 : 12; // top right
    const double c = 12;                // both bottom corners
    const double minX = 0, minY = 0, maxX = width, maxY = height;
    using K = Element::Kind;
    // A player bubble 100 wide starts at (12, 0), runs to (96, 0) and curves to (100, 4). Width
    // and height should be at least 24, the sum of two 12 radii; below that an edge runs
    // backwards.
    return {
        {K::move, {minX + a, minY}, {}},
        {K::line, {maxX - b, minY}, {}},
        {K::quad, {maxX, minY + b}, {maxX, minY}},
        {K::line, {maxX, maxY - c}, {}},
        {K::quad, {maxX - c, maxY}, {maxX, maxY}},
        {K::line, {minX + c, maxY}, {}},
        {K::quad, {minX, maxY - c}, {minX, maxY}},
        {K::line, {minX, minY + a}, {}},
        {K::quad, {minX + a, minY}, {minX, minY}},
        {K::close, {}, {}},
    };
}

std::string svgPath(bool isPlayer, double width, double height) {
    std::string data;
    for (const Element& element : path(isPlayer, width, height)) {
        switch (element.kind) {
        case Element::Kind::move: data += fmt::format("M {} {} ", element.to.x, element.to.y); break;
        case Element::Kind::line: data += fmt::format("L {} {} ", element.to.x, element.to.y); break;
        case Element::Kind::quad:
            // SVG wants the control point before the end point, the reverse of the order in
            // `Element`.
            data += fmt::format("Q {} {} {} {} ", element.control.x, element.control.y, element.to.x, element.to.y);
            break;
        case Element::Kind::close: data += "Z"; break;
        }
    }
    return data;
}

} // namespace oxa::OxaMessageBubbleShape
