#pragma once

#include <string_view>

namespace oxa {

// The application's identifier, in reverse-DNS form: the service name of its keyring items,
// the prefix of its settings keys and the name of its desktop entry.
inline constexpr std::string_view applicationID = "com.oxapoker.app";

} // namespace oxa
