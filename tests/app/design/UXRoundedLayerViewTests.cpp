#include "app/design/UXRoundedLayerView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace oxa {
namespace {

double coveredArea(const std::vector<RoundedRowPiece>& pieces) {
    double area = 0;
    for (const RoundedRowPiece& piece : pieces) area += piece.rect.width() * piece.rect.height() * piece.coverage;
    return area;
}

// How much of the square pixel at (x, y) the pieces cover.
double coverageAt(const std::vector<RoundedRowPiece>& pieces, double x, double y) {
    const QRectF pixel(x, y, 1, 1);
    double covered = 0;
    for (const RoundedRowPiece& piece : pieces) {
        const QRectF overlap = piece.rect.intersected(pixel);
        covered += overlap.width() * overlap.height() * piece.coverage;
    }
    return covered;
}

// The pieces lie in the rectangle and never overlap, so each pixel is drawn at most once.
void expectTiles(const std::vector<RoundedRowPiece>& pieces, QSizeF size) {
    const QRectF bounds(QPointF(0, 0), size);
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        EXPECT_TRUE(bounds.contains(pieces[a].rect)) << pieces[a].rect.x() << "," << pieces[a].rect.y();
        EXPECT_GT(pieces[a].coverage, 0);
        EXPECT_LE(pieces[a].coverage, 1);
        for (std::size_t b = a + 1; b < pieces.size(); ++b) {
            const QRectF overlap = pieces[a].rect.intersected(pieces[b].rect);
            EXPECT_TRUE(overlap.isEmpty() || overlap.width() * overlap.height() < 1e-9) << a << " and " << b;
        }
    }
}

TEST(RoundedRowPieces, CoverTheRoundedRectangleAndNothingOfItsCorners) {
    struct Row {
        const char* name;
        QSizeF size;
        double radius;
        double area; // of the rounded rectangle: w·h − (4 − π)·r²
    };
    const double cut = 4 - std::numbers::pi;
    const std::vector<Row> rows{
        {"the coach's glass panel", {300, 200}, 24, 300 * 200 - cut * 24 * 24},
        {"a fractional size", {180.5, 95.25}, 12, 180.5 * 95.25 - cut * 12 * 12},
        {"a radius past half the height: a stadium", {40, 20}, 50, 40 * 20 - cut * 10 * 10},
        {"no radius: the whole rectangle", {30, 10}, 0, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<RoundedRowPiece> pieces = roundedRowPieces(row.size, row.radius);
        expectTiles(pieces, row.size);
        // The curve's pixels are sampled 4 × 4: a sixteenth of a pixel off along each corner's arc.
        EXPECT_NEAR(coveredArea(pieces), row.area, 2.5);
    }
}

TEST(RoundedRowPieces, TheCornersAreCutOnTheCurve) {
    const std::vector<RoundedRowPiece> pieces = roundedRowPieces({300, 200}, 24);
    // Outside the curve: each corner pixel, and the pixel on a corner's diagonal 3 past the curve.
    for (const QPointF corner : {QPointF(0, 0), QPointF(299, 0), QPointF(299, 199), QPointF(0, 199)})
        EXPECT_EQ(coverageAt(pieces, corner.x(), corner.y()), 0) << corner.x() << "," << corner.y();
    const double diagonal = std::numbers::sqrt2 / 2;
    EXPECT_EQ(coverageAt(pieces, std::floor(24 - 27 * diagonal), std::floor(24 - 27 * diagonal)), 0);
    // Inside it: 3 before the curve on the diagonal, and the straight edges from their first pixel.
    EXPECT_EQ(coverageAt(pieces, std::floor(24 - 21 * diagonal), std::floor(24 - 21 * diagonal)), 1);
    EXPECT_EQ(coverageAt(pieces, 150, 0), 1);
    EXPECT_EQ(coverageAt(pieces, 0, 100), 1);
    EXPECT_EQ(coverageAt(pieces, 299, 100), 1);
    EXPECT_EQ(coverageAt(pieces, 150, 199), 1);
    // A pixel the curve crosses is partly covered: at x 10...11 the top-leading arc runs from
    // y 4.51 to 3.83, so about five sixths of the pixel at (10, 4) lie inside.
    const double onCurve = coverageAt(pieces, 10, 4);
    EXPECT_NEAR(onCurve, 0.83, 1.0 / 16);
    EXPECT_GT(onCurve, 0);
    EXPECT_LT(onCurve, 1);
}

TEST(RoundedRowPieces, NothingForAnEmptySize) {
    EXPECT_TRUE(roundedRowPieces({0, 100}, 8).empty());
    EXPECT_TRUE(roundedRowPieces({100, -1}, 8).empty());
    EXPECT_EQ(roundedRowPieces({100, 50}, std::nan("")).size(), 1u);
}

} // namespace
} // namespace oxa
