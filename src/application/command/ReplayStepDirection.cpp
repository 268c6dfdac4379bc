#include "application/command/ReplayStepDirection.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<ReplayStepDirection, 2> directionTable{{
    {ReplayStepDirection::next, "next"},
    {ReplayStepDirection::previous, "previous"},
}};
} // namespace

std::string_view rawValue(ReplayStepDirection direction) { return raw::valueOf(directionTable, direction); }
std::optional<ReplayStepDirection> replayStepDirectionFromRaw(std::string_view raw) {
    return raw::caseOf(directionTable, raw);
}
void to_json(Json& json, const ReplayStepDirection& direction) { json = std::string(rawValue(direction)); }
void from_json(const Json& json, ReplayStepDirection& direction) {
    direction = raw::decode(directionTable, json, "ReplayStepDirection");
}

} // namespace oxa
