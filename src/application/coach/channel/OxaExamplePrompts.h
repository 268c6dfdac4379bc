#pragma once

#include "application/presentation/PresentationIcon.h"

#include <string_view>
#include <vector>

namespace oxa {

// The questions the coach suggests asking it, each with its icon; a prompt is identified by
// its text.
namespace OxaExamplePrompts {

struct Prompt {
    PresentationIcon icon;
    std::string_view text;
};

// Every prompt, in the order they are shown.
const std::vector<Prompt>& all();
// The first `count` prompts (all of them for 5 or more); `count` is not negative.
std::vector<Prompt> prefix(size_t count);

} // namespace OxaExamplePrompts

} // namespace oxa
