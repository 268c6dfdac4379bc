#include "domain/hand/LenientNumberDecoding.h"

#include "support/Text.h"

#include <cmath>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace oxa {
namespace {

// The lookup of a key that treats a container that is not an object like a missing key, so
// that the optional routines stay total.
const Json* valueFor(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// An optional sign and one or more ASCII digits whose value fits 64 bits; nothing else.
std::optional<int64_t> parseDecimalInteger(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    // Accumulate the magnitude; the negative side reaches one further than the positive.
    const uint64_t limit = negative ? uint64_t{9223372036854775808ULL} : uint64_t{9223372036854775807ULL};
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (negative) return magnitude == limit ? INT64_MIN : -static_cast<int64_t>(magnitude);
    return static_cast<int64_t>(magnitude);
}

std::optional<int64_t> lenientInt(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) {
        // An integral value (12 or 12.0) is an integer; a fraction or an out-of-range number is not.
        if (value->is_number_unsigned() && value->get<uint64_t>() > uint64_t{9223372036854775807ULL})
            return std::nullopt;
        try {
            return json::asInt(*value);
        } catch (const JsonDecodingError&) {
            return std::nullopt;
        }
    }
    if (!value->is_string()) return std::nullopt;
    return parseDecimalInteger(text::trimSpacesTabs(value->get_ref<const std::string&>()));
}

// strtod must not follow the process locale (the GUI sets a user locale with a decimal comma).
locale_t cNumericLocale() {
    static const locale_t locale = [] {
        const locale_t made = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
        if (made == locale_t{}) std::abort(); // the C locale always exists
        return made;
    }();
    return locale;
}

bool startsWithRejectedCharacter(const std::string& text) {
    switch (text.front()) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r': case '\0': return true;
    default: return false;
    }
}

std::optional<double> lenientDouble(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (!value->is_string()) return std::nullopt;

    std::string text = text::trimSpacesTabs(value->get_ref<const std::string&>());
    // Grouping commas go wherever they stand, then every dollar sign.
    std::erase(text, ',');
    std::erase(text, '$');
    if (text.empty() || startsWithRejectedCharacter(text)) return std::nullopt;

    char* end = nullptr;
    const double result = strtod_l(text.c_str(), &end, cNumericLocale());
    // The whole text must be the number; an embedded NUL stops strtod early and so fails here.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return result;
}

} // namespace

int64_t decodeLenientInt(const Json& object, std::string_view key) {
    if (auto result = lenientInt(valueFor(object, key))) return *result;
    throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, std::string(key),
                            "Expected Int or numeric String");
}

std::optional<int64_t> decodeLenientIntIfPresent(const Json& object, std::string_view key) {
    return lenientInt(valueFor(object, key));
}

double decodeLenientDouble(const Json& object, std::string_view key) {
    if (auto result = lenientDouble(valueFor(object, key))) return *result;
    throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, std::string(key),
                            "Expected Double, Int, or numeric String");
}

std::optional<double> decodeLenientDoubleIfPresent(const Json& object, std::string_view key) {
    return lenientDouble(valueFor(object, key));
}

} // namespace oxa
