#pragma once

#include <cstddef>

namespace oxa::json {

// How deep arrays and objects may nest in a document read from outside. `json::parse` refuses
// deeper text before it is parsed (JsonDecodingError, data corrupted), so no reader that walks a
// document level by level can run out of stack.
inline constexpr size_t maximumNestingDepth = 64;

} // namespace oxa::json
