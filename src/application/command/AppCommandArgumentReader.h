#pragma once

#include "application/command/AppCommandDecodingError.h"
#include "application/command/CommandArgumentSchema.h"
#include "application/command/PlainValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// What one command's decode function reads its arguments from: the command name as the caller
// gave it, the descriptor's schema and the plain argument dictionary. Every read throws
// AppCommandDecodingError on the first problem.
class AppCommandArgumentReader {
public:
    AppCommandArgumentReader(std::string name, const CommandArgumentSchema& schema, const PlainDictionary& arguments)
        : name(std::move(name)), schema(schema), arguments(arguments) {}

    const std::string name;
    const CommandArgumentSchema& schema;
    const PlainDictionary& arguments;

    // Every key must be a schema field (else unexpectedArgument), then every required field
    // must be present, in schema order (else missingArgument). Values are not looked at.
    void validate() const;

    // A string that is not blank once white space and line breaks are trimmed and, when the
    // schema lists values for the key, is one of them exactly. The string is returned as given.
    std::string string(std::string_view key) const;
    std::optional<std::string> optionalString(std::string_view key) const;
    // An integer as given, or a number with its fraction dropped toward zero (2.9 is 2, -2.9 is
    // -2). A number that is not finite or lies outside the 64-bit range is refused, as are
    // booleans and strings. No bound is checked beyond that.
    int64_t integer(std::string_view key) const;
    std::optional<int64_t> optionalInteger(std::string_view key) const;
    // Only a boolean; 1 and "true" are refused.
    bool boolean(std::string_view key) const;

    // The case of E whose raw value is the string read by `string`, exactly.
    template <class E, class FromRaw>
    E value(std::string_view key, FromRaw fromRaw) const {
        const std::string text = string(key);
        if (auto parsed = fromRaw(text)) return *parsed;
        throw AppCommandDecodingError::invalidArgument(name, key);
    }

private:
    const PlainValue& present(std::string_view key) const;
    const PlainValue* find(std::string_view key) const;
};

} // namespace oxa
