/*
 * Converts metric families to and from their raw text through one array that is indexed by the
 * enumerator's value.
 */
#include "application/leakmetric/LeakMetricDefinition.h"

#include <array>

namespace oxa {
namespace {

// Entries must follow the enumerator order of LeakMetricFamily: index 1 has to hold "cbet" because
// cbet has the value 1.
constexpr std::array<std::string_view, 5> familyRawValues{"preflop", "cbet", "postflop", "position", "tournament"};

} // namespace

std::string_view rawValue(LeakMetricFamily family) { return familyRawValues[static_cast<size_t>(family)]; }

std::optional<LeakMetricFamily> leakMetricFamilyFromRaw(std::string_view raw) {
    for (size_t index = 0; index < familyRawValues.size(); ++index) {
        if (familyRawValues[index] == raw) return static_cast<LeakMetricFamily>(index);
    }
    return std::nullopt;
}

} // namespace oxa
