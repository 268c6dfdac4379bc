/*
 * Finds a symbol's icon by exact match in a small fixed table, scanned from the top.
 */
#include "app/coach/OxaCoachSymbol.h"

#include <utility>

namespace oxa {

namespace {

constexpr std::pair<std::string_view, std::string_view> coachSymbolIcons[] = {
    {"sparkles", "sparkles"},
    {"questionmark.circle", "circle-help"},
    {"arrow.up.circle.fill", "circle-arrow-up"},
    {"stop.circle.fill", "circle-stop"},
    {"stop.circle", "circle-stop"},
    {"arrow.clockwise", "rotate-cw"},
    {"speaker.wave.2", "volume-2"},
    {"speaker.wave.2.fill", "volume-2"},
    {"speaker.slash.fill", "volume-x"},
    {"checkmark", "check"},
    {"waveform", "audio-lines"},
    {"xmark", "x"},
    {"mic", "mic"},
};

} // namespace

// The returned view points into string literals, so it stays valid after the call. Variants can
// share an icon: "stop.circle" and "stop.circle.fill" both give "circle-stop".
std::string_view OxaCoachSymbol::icon(std::string_view symbol) {
    for (const auto& [system, shipped] : coachSymbolIcons)
        if (system == symbol) return shipped;
    return {};
}

} // namespace oxa
