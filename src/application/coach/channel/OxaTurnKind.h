/*
 * Names the nine things that can open a coach turn and declares their conversion to and from
 * strings and JSON.
 */
#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// What started a coach turn.
enum class OxaTurnKind {
    playerText,
    pushToTalk,
    elementQuestion,
    activityIntro,
    checkFeedback,
    completion,
    proactive,
    discuss,
    dreamer
};

// Kept in step with the enum by hand: a new kind still compiles without an entry here, and a loop
// over this array would then miss it.
inline constexpr std::array<OxaTurnKind, 9> allOxaTurnKinds{
    OxaTurnKind::playerText,    OxaTurnKind::pushToTalk,    OxaTurnKind::elementQuestion,
    OxaTurnKind::activityIntro, OxaTurnKind::checkFeedback, OxaTurnKind::completion,
    OxaTurnKind::proactive,     OxaTurnKind::discuss,       OxaTurnKind::dreamer};

// "player_text", "push_to_talk", "element_question", "activity_intro", "check_feedback", "completion",
// "proactive", "discuss", "dreamer"; matched exactly.
std::string_view rawValue(OxaTurnKind value);
// Empty for a string that is none of these, "Player_Text" included.
std::optional<OxaTurnKind> oxaTurnKindFromRaw(std::string_view raw);
void to_json(Json& json, const OxaTurnKind& kind);
void from_json(const Json& json, OxaTurnKind& kind);

} // namespace oxa
