#pragma once

#include "support/OxaJSONValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace oxa {

// Keeps a read tool's answer within a size budget: while its estimated tokens (a quarter of its
// canonical text's bytes, rounded up) pass the budget, elements are dropped from the end of its
// largest array, at most 64 times. Pure; any thread.
namespace OxaReadResultBudget {

inline constexpr int64_t readToolBudget = 1200;

// One step from a value to one inside it: an object's member, or an array's element.
struct Step {
    std::variant<std::string, size_t> value;
    friend bool operator==(const Step&, const Step&) = default;
};
using Path = std::vector<Step>;

OxaJSONValue apply(OxaJSONValue value, int64_t budget);
int64_t estimatedTokens(const OxaJSONValue& value);
// The first array met descending, at each object, into the largest member holding one; none
// without an array.
std::optional<Path> largestArrayPath(const OxaJSONValue& value, const Path& path = {});
// The array at the path, shortened from its end until the removed elements (each with its
// comma) cover `excess` bytes or it is empty; none when the path leads to no non-empty array.
std::optional<OxaJSONValue> dropTail(const OxaJSONValue& value, const Path& path, int64_t excess);

} // namespace OxaReadResultBudget

// The search terms of a query, and how many of them a set of texts holds.
namespace OxaTermOverlap {

// Lower-cased words of letters and numbers of any script, longer than two characters, no stop
// word, each once, in query order.
std::vector<std::string> terms(std::string_view query);
// How many of the terms occur (as substrings) in the fields joined with spaces, lower-cased.
int64_t score(const std::vector<std::string>& terms, const std::vector<std::string>& fields);

} // namespace OxaTermOverlap

} // namespace oxa
