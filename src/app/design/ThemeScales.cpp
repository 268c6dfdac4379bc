/*
 * Keeps four constant tables of named sizes and hands each out as a read-only view, with nothing
 * copied or built at run time.
 */
#include "app/design/ThemeScales.h"

namespace oxa {

namespace {
// Rows must be entered in ascending order of value, because the header promises smallest first and
// nothing here sorts or checks them; a size of 13.2 would go between typeNote and typeDetail.
constexpr ThemeMeasure typeMeasures[] = {
    {"typeCaption", 12},        {"typeLabel", 12.5},        {"typeNote", 13},
    {"typeDetail", 13.5},       {"typeBody", 14},           {"typeBodyLarge", 14.5},
    {"typeLead", 15},           {"typeLeadLarge", 15.5},    {"typeTitleSmall", 16},
    {"typeTitle", 17},          {"typeTitleLarge", 18},     {"typeHeadline", 20},
    {"typeHeadlineLarge", 22},  {"typeDisplaySmall", 24},   {"typeDisplay", 38},
};

constexpr ThemeMeasure spacingMeasures[] = {
    {"spacingHair", 2},     {"spacingTiny", 4},         {"spacingSmall", 6},  {"spacingCompact", 8},
    {"spacingSnug", 10},    {"spacingRegular", 12},     {"spacingComfortable", 14},
    {"spacingRoomy", 16},   {"spacingLoose", 20},       {"spacingWide", 24},  {"spacingSpacious", 28},
};

constexpr ThemeMeasure iconMeasures[] = {
    {"iconSmall", 12}, {"iconStandard", 14}, {"iconMedium", 16},
    {"iconLarge", 18}, {"iconLarger", 20},   {"iconHuge", 24},
};

constexpr ThemeMeasure radiusMeasures[] = {
    {"radiusHairline", 3}, {"radiusTiny", 4},  {"radiusSlight", 5}, {"radiusSmall", 6},   {"radiusBadge", 7},
    {"radiusControl", 8},  {"radiusField", 9}, {"radiusCard", 10},  {"radiusDialog", 14}, {"radiusSheet", 16},
};
} // namespace

// The span takes its length from the array, so an added row needs no count changed, and it stays
// valid for the whole run because the array has static storage.
std::span<const ThemeMeasure> typeScale() { return typeMeasures; }
std::span<const ThemeMeasure> spacingScale() { return spacingMeasures; }
std::span<const ThemeMeasure> iconScale() { return iconMeasures; }
std::span<const ThemeMeasure> radiusScale() { return radiusMeasures; }

} // namespace oxa
