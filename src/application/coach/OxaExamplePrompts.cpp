/*
 * Serves a fixed list of example questions, each paired with an icon.
 */
#include "application/coach/OxaExamplePrompts.h"

namespace oxa::OxaExamplePrompts {

const std::vector<Prompt>& all() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Prompt> prompts{
        {PresentationIcon::crosshair, "What's my biggest leak right now?"},
        {PresentationIcon::searchCheck, "Why is this a leak \u2014 show me a hand."},
        {PresentationIcon::target, "What should I drill first?"},
        {PresentationIcon::history, "How did my last session go?"},
        {PresentationIcon::chartNoAxesColumn, "Am I calling too wide preflop?"},
    };
    return prompts;
}

} // namespace oxa::OxaExamplePrompts
