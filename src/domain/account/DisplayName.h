#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace oxa::DisplayName {

// The longest display name, in user-perceived characters.
inline constexpr std::size_t maximumLength = 64;

// The tidy form of a display name, or none when nothing usable remains: the text is split at
// every white space, line break and control or format character (Unicode Cc and Cf, so a
// zero-width space separates words too), the pieces are joined with single spaces, cut to
// `maximumLength` characters and trimmed again (the cut may leave a trailing space).
// Never fails: an over-long name is cut silently.
std::optional<std::string> normalize(const std::optional<std::string>& name);

} // namespace oxa::DisplayName
