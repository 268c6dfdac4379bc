#include "domain/leak/LeakTargetBounds.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<LeakTargetKind, 3> leakTargetBoundsKindTable{{
    {LeakTargetKind::ceiling, "ceiling"},
    {LeakTargetKind::floor, "floor"},
    {LeakTargetKind::range, "range"},
}};
} // namespace

std::string_view rawValue(LeakTargetKind kind) { return raw::valueOf(leakTargetBoundsKindTable, kind); }
std::optional<LeakTargetKind> leakTargetKindFromRaw(std::string_view text) { return raw::caseOf(leakTargetBoundsKindTable, text); }
OXA_RAW_VALUE_CODERS(LeakTargetKind, leakTargetBoundsKindTable, "LeakTargetKind")

LeakTargetKind LeakTargetBounds::kind() const {
    // Comparisons with NaN are false, so NaN bounds fall through to a range.
    if (minExpected <= 0 && maxExpected < 100) return LeakTargetKind::ceiling;
    if (minExpected > 0 && maxExpected >= 100) return LeakTargetKind::floor;
    return LeakTargetKind::range;
}

double LeakTargetBounds::distance(double value) const {
    // The upper test comes first, so inverted bounds measure from the upper bound.
    if (value > maxExpected) return value - maxExpected;
    if (value < minExpected) return minExpected - value;
    return 0;
}

OXA_JSON_CODERS(LeakTargetBounds, minExpected, maxExpected)

} // namespace oxa
