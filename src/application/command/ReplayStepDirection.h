#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// Which way a replay steps: "next" or "previous".
enum class ReplayStepDirection { next, previous };

std::string_view rawValue(ReplayStepDirection direction);
std::optional<ReplayStepDirection> replayStepDirectionFromRaw(std::string_view raw);
void to_json(Json& json, const ReplayStepDirection& direction);
void from_json(const Json& json, ReplayStepDirection& direction);

} // namespace oxa
