#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// The tone of a coach transcript line: "positive", "negative", "neutral".
enum class OxaTranscriptTone { positive, negative, neutral };
std::string_view rawValue(OxaTranscriptTone tone);
std::optional<OxaTranscriptTone> oxaTranscriptToneFromRaw(std::string_view raw);
void to_json(Json& json, const OxaTranscriptTone& tone);
void from_json(const Json& json, OxaTranscriptTone& tone);

} // namespace oxa
