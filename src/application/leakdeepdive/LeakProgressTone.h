#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// The colour family of a progress verdict on the leak progress screens.
enum class LeakProgressTone { positive, negative, neutral, early };

std::string_view rawValue(LeakProgressTone tone);
std::optional<LeakProgressTone> leakProgressToneFromRaw(std::string_view raw);
void to_json(Json& json, const LeakProgressTone& tone);
void from_json(const Json& json, LeakProgressTone& tone);

} // namespace oxa
