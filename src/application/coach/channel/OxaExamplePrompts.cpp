#include "application/coach/channel/OxaExamplePrompts.h"

#include <algorithm>

namespace oxa::OxaExamplePrompts {

const std::vector<Prompt>& all() {
    static const std::vector<Prompt> prompts{
        {PresentationIcon::crosshair, "What's my biggest leak right now?"},
        {PresentationIcon::searchCheck, "Why is this a leak \u2014 show me a hand."},
        {PresentationIcon::target, "What should I drill first?"},
        {PresentationIcon::history, "How did my last session go?"},
        {PresentationIcon::chartNoAxesColumn, "Am I calling too wide preflop?"},
    };
    return prompts;
}

std::vector<Prompt> prefix(size_t count) {
    const auto& prompts = all();
    return {prompts.begin(), prompts.begin() + static_cast<std::ptrdiff_t>(std::min(count, prompts.size()))};
}

} // namespace oxa::OxaExamplePrompts
