/*
 * Decides whether a JSON value satisfies a property rule. The rule's kind selects a check, and a
 * value of the wrong JSON type simply fails it rather than being converted, so the text "5" is no
 * count. Composite rules call back into the same entry point for their alternatives.
 */
#include "application/telemetry/TelemetryValueRule.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>

namespace oxa {

namespace {

constexpr double countLimit = 1'000'000'000;

// An integer, or a finite number, within [low, high]; `whole` also refuses fractions.
bool isNumberWithin(const OxaJSONValue& value, double low, double high, bool whole) {
    // Converting to double is harmless for the bounds used here: they are at most a billion, far
    // below where doubles stop holding whole numbers exactly.
    if (const auto* v = std::get_if<int64_t>(&value.storage()))
        return static_cast<double>(*v) >= low && static_cast<double>(*v) <= high;
    const auto* number = std::get_if<double>(&value.storage());
    if (!number) return false;
    const double v = *number;
    if (!std::isfinite(v)) return false;
    // std::round rounds halves away from zero.
    if (whole && std::round(v) != v) return false;
    return v >= low && v <= high;
}

bool isIdentifier(const OxaJSONValue& value) {
    const std::string* string = value.stringValue();
    if (!string) return false;
    const std::string& text = *string;
    // Every allowed character is one byte, so bytes count scalars here.
    return !text.empty() && text.size() <= 100 &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return telemetryIdentifierCharacters.find(c) != std::string_view::npos;
           });
}

bool isLabel(const OxaJSONValue& value) {
    const std::string* string = value.stringValue();
    if (!string) return false;
    const std::string& text = *string;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    int scalars = 0;
    while (offset < length) {
        UChar32 c = 0;
        // Advances offset past the sequence just read and leaves c negative when the bytes are
        // malformed.
        U8_NEXT(bytes, offset, length, c);
        if (c < 0) return false; // not UTF-8
        const auto type = u_charType(c);
        // Tabs and line breaks are control characters; the zero-width joiner is a format
        // character, so emoji joined with it are refused too.
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) return false;
        // The limit counts scalars, not bytes: 64 four-byte characters, 256 bytes, still pass, and
        // the 65th scalar ends the scan.
        if (++scalars > 64) return false;
    }
    // Empty text never enters the loop and is refused here.
    return scalars >= 1;
}

} // namespace

bool TelemetryValueRule::accepts(const OxaJSONValue& value) const {
    switch (kind) {
    case Kind::choice: {
        const std::string* text = value.stringValue();
        return text && std::find(choices.begin(), choices.end(), *text) != choices.end();
    }
    case Kind::anyOf:
        // With no alternatives, nothing is accepted.
        return std::any_of(rules.begin(), rules.end(), [&](const TelemetryValueRule& rule) { return rule.accepts(value); });
    case Kind::count: return isNumberWithin(value, 0, countLimit, true);
    case Kind::identifier: return isIdentifier(value);
    case Kind::boolean: return std::holds_alternative<bool>(value.storage());
    // Fractions pass, so 99.5 is accepted, whereas count refuses 2.5 because it rounds to 3.
    case Kind::percent: return isNumberWithin(value, 0, 100, false);
    case Kind::label: return isLabel(value);
    }
    return false;
}

} // namespace oxa
