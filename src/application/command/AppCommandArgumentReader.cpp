/*
 * Reads one command's plain arguments into typed values and stops at the first problem by
 * throwing. The required-key and unknown-key check looks at keys alone, while the typed reads look
 * at values, and both report the command name and the key. Each typed read goes through one lookup
 * that turns an absent key into a missing-argument error; the optional reads test for the key
 * first, so absence gives them an empty result instead.
 */
#include "application/command/AppCommandArgumentReader.h"

#include "support/Text.h"

#include <algorithm>
#include <cmath>

namespace oxa {

void AppCommandArgumentReader::validate() const {
    for (const auto& [key, value] : arguments)
        if (!schema.field(key)) throw AppCommandDecodingError::unexpectedArgument(name, key);
    // Runs after the unknown-key loop, so a call with both a stray key and a missing one reports
    // the stray key.
    for (const auto& field : schema.fields)
        if (field.isRequired && !arguments.contains(field.name))
            throw AppCommandDecodingError::missingArgument(name, field.name);
}

// The pointer aims into the caller's dictionary, so it is valid only while that dictionary lives
// unchanged.
const PlainValue* AppCommandArgumentReader::find(std::string_view key) const {
    const auto found = arguments.find(std::string(key));
    return found == arguments.end() ? nullptr : &found->second;
}

const PlainValue& AppCommandArgumentReader::present(std::string_view key) const {
    const PlainValue* value = find(key);
    if (!value) throw AppCommandDecodingError::missingArgument(name, key);
    return *value;
}

std::string AppCommandArgumentReader::string(std::string_view key) const {
    const auto* text = std::get_if<std::string>(&present(key).value);
    if (!text || text::isBlank(*text)) throw AppCommandDecodingError::invalidArgument(name, key);
    if (const CommandArgumentField* field = schema.field(key); field && field->enumValues) {
        const auto& allowed = *field->enumValues;
        if (std::find(allowed.begin(), allowed.end(), *text) == allowed.end())
            throw AppCommandDecodingError::invalidArgument(name, key);
    }
    return *text;
}

std::optional<std::string> AppCommandArgumentReader::optionalString(std::string_view key) const {
    // Only absence gives nullopt; a key that is present with a blank or non-string value still
    // throws.
    if (!find(key)) return std::nullopt;
    return string(key);
}

int64_t AppCommandArgumentReader::integer(std::string_view key) const {
    const PlainValue& value = present(key);
    if (const auto* integer = std::get_if<int64_t>(&value.value)) return *integer;
    if (const auto* number = std::get_if<double>(&value.value)) {
        // The coach is an outside party: a value with no 64-bit integer (1e300, infinity) is
        // refused instead of being converted.
        const double truncated = std::trunc(*number);
        // The upper bound is strict because 2^63 is exactly representable as a double but does not
        // fit int64_t, while -2^63 does fit. NaN and infinity fail isfinite, so the cast is
        // reached only with a value it can represent.
        if (std::isfinite(truncated) && truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)
            return static_cast<int64_t>(truncated);
    }
    throw AppCommandDecodingError::invalidArgument(name, key);
}

std::optional<int64_t> AppCommandArgumentReader::optionalInteger(std::string_view key) const {
    if (!find(key)) return std::nullopt;
    return integer(key);
}

bool AppCommandArgumentReader::boolean(std::string_view key) const {
    if (const auto* flag = std::get_if<bool>(&present(key).value)) return *flag;
    throw AppCommandDecodingError::invalidArgument(name, key);
}

} // namespace oxa
