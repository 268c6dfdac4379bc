#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oxa::text {

// The user-perceived characters (extended grapheme clusters) of the text in order, each as
// written: unlike the comparisons of support/Text.h, nothing is normalised.
std::vector<std::string> graphemeClusters(std::string_view text);

} // namespace oxa::text
