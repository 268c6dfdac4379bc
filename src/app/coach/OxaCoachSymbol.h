#pragma once

#include <string_view>

namespace oxa {

// The system symbols the coach's views name, mapped to the shipped icons that stand for them;
// empty for a symbol without one.
namespace OxaCoachSymbol {
std::string_view icon(std::string_view symbol);
} // namespace OxaCoachSymbol

} // namespace oxa
