#pragma once

#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/practice/PlaySessionConfiguration.h"
#include "application/profile/PrioritizedLeak.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The Play tab's fixed texts.
namespace PlayLibraryCopy {
inline constexpr std::string_view title = "Play";
inline constexpr std::string_view subtitle =
    "Practice complete heads-up Hold'em hands against one of three distinct opponent styles.";
inline constexpr std::string_view isolationNote = "Practice hands stay in this session. They never change your "
                                                  "imported-hand analysis, leaks, retest progress, or profile.";
inline constexpr std::string_view playButton = "Play";
inline constexpr std::string_view focusedStart = "Start focused practice";
// "Or pick an opponent" under a focus card, "Choose your opponent" without one.
std::string_view opponentListHeading(bool hasFocusCard);
// "Play against The Rock".
std::string playAgainst(PlayPersona persona);
} // namespace PlayLibraryCopy

// The practice table screen's fixed texts.
namespace PlaySessionCopy {
inline constexpr std::string_view headerLabel = "Play against OXA";
inline constexpr std::string_view backButton = "Back to Play";
inline constexpr std::string_view badge = "PRACTICE ONLY";
inline constexpr std::string_view stackResetNote = "Stacks return to $100 (100 big blinds) for each new hand.";
inline constexpr std::string_view dealButton = "Deal next hand";
inline constexpr std::string_view pausedTitle = "Practice hand paused";
inline constexpr std::string_view railHint = "Ask about the hand as it plays. OXA never chooses your action.";
// "Hand 3".
std::string handTitle(int64_t handNumber);
} // namespace PlaySessionCopy

// The Play tab's leak-focused practice card.
struct PlayFocusCardModel {
    PlaySessionConfiguration configuration;
    std::string eyebrow;
    std::string displayName;
    std::optional<std::string> supportingLine;

    // "Train My Biggest Leak: Limping preflop".
    std::string cardLabel() const;
    // "Practice against " and the opponent, with why its play makes the focused leak cost chips.
    std::string personaLine() const;

    friend bool operator==(const PlayFocusCardModel&, const PlayFocusCardModel&) = default;
};

using PlayLeakDisplayNameLookup = std::function<std::string(const std::string& leakID)>;

// The card for the player's top trainable leak; none when no prioritised leak can be practised.
std::optional<PlayFocusCardModel> buildPlayFocusCard(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                                     const LeakFocusRanking::SpecLookup& specFor,
                                                     const PlayLeakDisplayNameLookup& displayNameFor);

} // namespace oxa
