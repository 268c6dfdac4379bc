/*
 * Converts visual states to raw strings and back through one table, so the two directions cannot
 * disagree. A new state needs a row here and a larger table size.
 */
#include "application/coach/voice/OxaVoiceVisualState.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaVoiceVisualState, 5> oxaVoiceVisualStateTable{{
    {OxaVoiceVisualState::idle, "idle"},
    {OxaVoiceVisualState::listening, "listening"},
    {OxaVoiceVisualState::thinking, "thinking"},
    {OxaVoiceVisualState::speaking, "speaking"},
    {OxaVoiceVisualState::muted, "muted"},
}};
} // namespace

std::string_view rawValue(OxaVoiceVisualState state) { return raw::valueOf(oxaVoiceVisualStateTable, state); }
std::optional<OxaVoiceVisualState> oxaVoiceVisualStateFromRaw(std::string_view raw) {
    return raw::caseOf(oxaVoiceVisualStateTable, raw);
}

} // namespace oxa
