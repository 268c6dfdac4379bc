/*
 * Maps each kind of turn to its wire string through one table, shared by the lookups in both
 * directions and the JSON coders, so the spellings cannot drift apart.
 */
#include "application/coach/channel/OxaTurnKind.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The size is written by hand beside the entries; activityIntro, for one, travels as
// "activity_intro".
constexpr raw::Table<OxaTurnKind, 9> oxaTurnKindTable{{
    {OxaTurnKind::playerText, "player_text"},
    {OxaTurnKind::pushToTalk, "push_to_talk"},
    {OxaTurnKind::elementQuestion, "element_question"},
    {OxaTurnKind::activityIntro, "activity_intro"},
    {OxaTurnKind::checkFeedback, "check_feedback"},
    {OxaTurnKind::completion, "completion"},
    {OxaTurnKind::proactive, "proactive"},
    {OxaTurnKind::discuss, "discuss"},
    {OxaTurnKind::dreamer, "dreamer"},
}};
} // namespace

std::string_view rawValue(OxaTurnKind value) { return raw::valueOf(oxaTurnKindTable, value); }
std::optional<OxaTurnKind> oxaTurnKindFromRaw(std::string_view raw) { return raw::caseOf(oxaTurnKindTable, raw); }
OXA_RAW_VALUE_CODERS(OxaTurnKind, oxaTurnKindTable, "OxaTurnKind")

} // namespace oxa
