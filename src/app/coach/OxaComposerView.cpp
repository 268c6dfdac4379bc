/*
 * Decides from plain values what the composer may submit and which symbol the read-aloud button
 * takes; neither keeps state.
 */
#include "app/coach/OxaComposerView.h"

#include "support/Text.h"

namespace oxa {

std::optional<std::string> OxaComposerView::submission(std::string_view draft) {
    std::string trimmed = text::trimWhitespaceNewlines(std::string(draft));
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

bool OxaComposerView::canSend(std::string_view draft) { return submission(draft).has_value(); }

std::string_view OxaReadAloudButton::symbol(bool isReading, bool failed) {
    // Reading wins over a failure when both are set.
    if (isReading) return "stop.circle";
    if (failed) return "arrow.clockwise";
    return "speaker.wave.2";
}

} // namespace oxa
