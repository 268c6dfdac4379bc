#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// The emphasis of a piece of text or a figure; each view maps it to its own colours.
enum class UXAccentTone { neutral, positive, warning, negative, information };

std::string_view rawValue(UXAccentTone tone);
std::optional<UXAccentTone> uxAccentToneFromRaw(std::string_view raw);
void to_json(Json& json, const UXAccentTone& tone);
void from_json(const Json& json, UXAccentTone& tone);

} // namespace oxa
