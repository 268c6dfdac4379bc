#pragma once

#include "application/coach/contract/OxaSuggestedPrompt.h"
#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/practice/HUActionOption.h"
#include "application/practice/PlayPersona.h"
#include "application/profile/PrioritizedLeak.h"

#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

class LeakCatalogService;

// The leak a practice session trains and its opponent; `topLeakID` is the player's top leak,
// which may be another leak when that one cannot be practised.
struct PlayLeakFocusResolution {
    std::string trainableLeakID;
    PlayPersona persona = PlayPersona::callingStation;
    std::string topLeakID;

    friend bool operator==(const PlayLeakFocusResolution&, const PlayLeakFocusResolution&) = default;
};

// The preflop error a practice hand can show for a focused leak.
enum class PlayFocusedLeakBehavior { limp, coldCall, missedRaise };

inline constexpr std::array<PlayFocusedLeakBehavior, 3> allPlayFocusedLeakBehaviors{
    PlayFocusedLeakBehavior::limp, PlayFocusedLeakBehavior::coldCall, PlayFocusedLeakBehavior::missedRaise};

// Which leaks practice play can train, against which persona, and which one to offer.
namespace PlayLeakFocusPolicy {

// The bot a focused session on the leak plays: the one against which the leak's play loses the
// most chips. None for a leak no bot punishes, which is offered as no focus. Identifiers are
// compared exactly.
std::optional<PlayPersona> personaForLeak(std::string_view leakID);

// The first trainable identifier of the list, with the top leak (the first identifier when none
// is given). None for an empty list or a list without a trainable leak.
std::optional<PlayLeakFocusResolution> resolve(const std::vector<std::string>& orderedLeakIDs,
                                               const std::optional<std::string>& topLeakID);

// The same from the player's prioritised leaks: the focus ranking's ranked leaks in order, and
// its primary focus leak as the top leak.
std::optional<PlayLeakFocusResolution> resolve(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                               const LeakFocusRanking::SpecLookup& specFor);
std::optional<PlayLeakFocusResolution> resolve(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                               const LeakCatalogService& catalog);

// The behaviours that show a leak in a practice hand; empty for any other leak.
std::set<PlayFocusedLeakBehavior> behaviorsForLeak(std::string_view leakID);
// The hero's preflop play read as a focused error: a first call in an unraised pot is a limp and
// a first check there a missed raise; after the hero's open, a call of the bot's three-bet is a
// cold call. A call of the bot's open is none of them.
std::optional<PlayFocusedLeakBehavior> detectBehavior(const std::vector<HURecordedAction>& history);
// Why the behaviour is the error the session practises.
std::string_view explanation(PlayFocusedLeakBehavior behavior);
// The question the player can ask the coach about it (a new id on every call).
OxaSuggestedPrompt coachPrompt(PlayFocusedLeakBehavior behavior);
// Whether the hand repeated the focused leak's error. A limp or a checked option is an error
// only with a hand to raise (at least 55 % against a random hand): heads-up the button is the
// small blind, and completing it or checking behind a limp with a weaker hand is sound.
bool repeatedFocusedError(const std::vector<HURecordedAction>& history, std::span<const Card> heroCards,
                          const std::optional<std::string>& focusLeakID);

} // namespace PlayLeakFocusPolicy

} // namespace oxa
