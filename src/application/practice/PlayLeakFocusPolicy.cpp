#include "application/practice/PlayLeakFocusPolicy.h"

#include "application/leakanalysis/LeakCatalogService.h"
#include "application/practice/PreflopEquity.h"

#include <array>
#include <utility>

namespace oxa::PlayLeakFocusPolicy {

namespace {

// The leaks a focused session practises, each against the bot that makes its play cost the
// most: played out, the leak's way loses chips per hand against the sound way against that bot.
// The calling station pays off every bet and raise, so passive play with good hands costs there,
// and so does a button that folds what it could open: the station calls the open and never bets,
// so a playable hand sees every flop in position and is paid when it hits. The maniac bets and
// raises any two cards, so folding what could continue costs there. No bot punishes the others:
// calling a maniac's three-bets or its bets down is right, c-bets into a calling station win with
// the hands that raised, and two leaks have no spot at a heads-up table of 100 big blinds.
constexpr std::array<std::pair<std::string_view, PlayPersona>, 13> offeredLeaks{{
    {"postflop.overfolding_flop", PlayPersona::maniac},
    {"postflop.overfolding_turn", PlayPersona::maniac},
    {"postflop.overfolding_river", PlayPersona::maniac},
    {"postflop.fold_to_aggression_too_much", PlayPersona::maniac},
    {"preflop.bb_defend_vs_btn_overfold", PlayPersona::maniac},
    {"preflop.passive_preflop_gap", PlayPersona::callingStation},
    {"preflop.limping_preflop", PlayPersona::callingStation},
    {"cbet.cbet_too_rarely", PlayPersona::callingStation},
    {"position.too_passive_ip", PlayPersona::callingStation},
    {"postflop.one_and_done_barrel", PlayPersona::callingStation},
    {"cbet.turn_barrel_underuse", PlayPersona::callingStation},
    {"preflop.btn_open_too_tight", PlayPersona::callingStation},
    {"position.btn_underexploited", PlayPersona::callingStation},
}};

} // namespace

std::optional<PlayPersona> personaForLeak(std::string_view leakID) {
    for (const auto& [id, persona] : offeredLeaks)
        if (leakID == id) return persona;
    return std::nullopt;
}

std::optional<PlayLeakFocusResolution> resolve(const std::vector<std::string>& orderedLeakIDs,
                                               const std::optional<std::string>& topLeakID) {
    if (orderedLeakIDs.empty()) return std::nullopt;
    const std::string top = topLeakID.value_or(orderedLeakIDs.front());
    for (const auto& leakID : orderedLeakIDs) {
        if (const auto persona = personaForLeak(leakID))
            return PlayLeakFocusResolution{leakID, *persona, top};
    }
    return std::nullopt;
}

std::optional<PlayLeakFocusResolution> resolve(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                               const LeakFocusRanking::SpecLookup& specFor) {
    std::vector<std::string> ordered;
    for (const auto& leak : LeakFocusRanking::rankedLeaks(prioritizedLeaks, specFor)) ordered.push_back(leak.leakId);
    std::optional<std::string> top;
    if (const auto primary = LeakFocusRanking::primaryFocusLeak(prioritizedLeaks, specFor)) top = primary->leakId;
    return resolve(ordered, top);
}

std::optional<PlayLeakFocusResolution> resolve(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                               const LeakCatalogService& catalog) {
    return resolve(prioritizedLeaks, [&catalog](const std::string& leakId) { return catalog.spec(leakId); });
}

std::set<PlayFocusedLeakBehavior> behaviorsForLeak(std::string_view leakID) {
    using B = PlayFocusedLeakBehavior;
    if (leakID == "preflop.passive_preflop_gap" || leakID == "position.too_passive_ip") return {B::limp, B::missedRaise};
    if (leakID == "preflop.limping_preflop" || leakID == "mtt.first_in_limping") return {B::limp};
    if (leakID == "preflop.call_3bet_too_often" || leakID == "mtt.short_stack_flat_calls") return {B::coldCall};
    return {};
}

std::optional<PlayFocusedLeakBehavior> detectBehavior(const std::vector<HURecordedAction>& history) {
    int raises = 0; // bets and raises before the flop so far
    bool heroOpened = false;
    for (const HURecordedAction& entry : history) {
        if (entry.street != Street::preflop) continue;
        const bool raise = entry.action == ActionType::bet || entry.action == ActionType::raise;
        if (entry.seat != 1) {
            raises += raise ? 1 : 0;
            continue;
        }
        if (heroOpened) {
            // Only a call of the bot's re-raise of the hero's open is the flat call of a three-bet;
            // a call of a four-bet or a re-raise is not.
            return entry.action == ActionType::call && raises == 2 ? std::optional(PlayFocusedLeakBehavior::coldCall)
                                                                   : std::nullopt;
        }
        // The hero's first decision. Calling the bot's open (the big blind's defence) is no flat
        // call of a three-bet; the hero's open is read on to its answer to a re-raise.
        if (entry.action == ActionType::call && raises == 0) return PlayFocusedLeakBehavior::limp;
        if (entry.action == ActionType::check && raises == 0) return PlayFocusedLeakBehavior::missedRaise;
        if (!(raise && raises == 0)) return std::nullopt;
        heroOpened = true;
        ++raises;
    }
    return std::nullopt;
}

std::string_view explanation(PlayFocusedLeakBehavior behavior) {
    switch (behavior) {
    case PlayFocusedLeakBehavior::limp:
        return "You limped preflop — calling the big blind instead of raising or folding. That is the entry "
               "this session practices.";
    case PlayFocusedLeakBehavior::coldCall:
        return "You called the preflop raise instead of re-raising or folding. That is the entry this session "
               "practices.";
    case PlayFocusedLeakBehavior::missedRaise:
        return "You checked preflop in an unraised pot instead of taking the lead. That is the entry this session "
               "practices.";
    }
    return {};
}

OxaSuggestedPrompt coachPrompt(PlayFocusedLeakBehavior behavior) {
    switch (behavior) {
    case PlayFocusedLeakBehavior::limp:
        return OxaSuggestedPrompt(Uuid::random(), "Why not limp?",
                                  "I limped preflop in this completed practice hand. Why is calling the big blind a "
                                  "mistake there, and what should I do instead?");
    case PlayFocusedLeakBehavior::coldCall:
        return OxaSuggestedPrompt(Uuid::random(), "Why not flat call?",
                                  "I called the preflop raise in this completed practice hand. When should I re-raise "
                                  "or fold instead?");
    case PlayFocusedLeakBehavior::missedRaise:
        break;
    }
    return OxaSuggestedPrompt(Uuid::random(), "Why raise here?",
                              "I checked preflop instead of raising in this completed practice hand. When should I "
                              "take the lead instead of checking?");
}

bool repeatedFocusedError(const std::vector<HURecordedAction>& history, std::span<const Card> heroCards,
                          const std::optional<std::string>& focusLeakID) {
    if (!focusLeakID) return false;
    const auto behavior = detectBehavior(history);
    if (!behavior || !behaviorsForLeak(*focusLeakID).contains(*behavior)) return false;
    return *behavior == PlayFocusedLeakBehavior::coldCall || PreflopEquity::isRaisingHand(heroCards);
}

} // namespace oxa::PlayLeakFocusPolicy
