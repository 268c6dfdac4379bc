#pragma once

#include "support/Json.h"

#include <string_view>

namespace oxa {

// How an authored line of the conversation reads: praise, a correction, or plain.
enum class OxaTranscriptTone { positive, negative, neutral };
// "positive", "negative", "neutral"; also its stored form.
std::string_view rawValue(OxaTranscriptTone tone);
void to_json(Json& json, const OxaTranscriptTone& tone);
void from_json(const Json& json, OxaTranscriptTone& tone);

} // namespace oxa
