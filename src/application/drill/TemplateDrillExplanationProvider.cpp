/*
 * Builds the one-line text that explains a drill's answer from the spot and the policy result. The
 * spot's type picks the preflop or the postflop path; both write a short situation first and then
 * a sentence about the target actions. Preflop, that sentence is chosen by the result's reason
 * codes in a fixed order of precedence, with a separate wording when two plays are equally good.
 * Nothing is stored between calls: the text depends only on the arguments.
 */
#include "application/drill/DrillExplanationProviding.h"

#include "application/drill/DrillActionOptions.h"
#include "domain/hand/BigBlindText.h"
#include "domain/hand/HoleCards.h"

#include <algorithm>
#include <array>
#include <utility>

namespace oxa {

namespace {

// Only membership counts: where a code stands in the result has no effect, so precedence lies
// wholly with the order in which callers ask.
bool resultHasReason(const StrategyPolicyResult& result, StrategyReasonCode code) {
    return std::find(result.reasonCodes.begin(), result.reasonCodes.end(), code) != result.reasonCodes.end();
}

// The family sentences in the order that decides between them; "facing open" is built
// around the opener and so is not in this table.
constexpr std::array<std::pair<StrategyReasonCode, const char*>, 9> familySentencesBeforeOpen{{
    {StrategyReasonCode::clearFold, " keeps weak hands out of low-equity spots."},
    {StrategyReasonCode::valueThreeBet, " builds the pot with a hand strong enough to continue against the open."},
    {StrategyReasonCode::shortStackCallOff, " is the target response at this stack depth when facing the shove."},
    {StrategyReasonCode::shortStackFold,
     " protects the remaining stack when the hand is not strong enough to continue."},
    {StrategyReasonCode::threeBetShoveFold, " keeps the short-stack response decisive against the open."},
    {StrategyReasonCode::bigBlindDefend, " keeps enough playable hands in the big blind against the open size."},
    {StrategyReasonCode::latePositionSteal, " uses late position pressure before the blinds can realize equity."},
    {StrategyReasonCode::shortStackOpen, " is the cleaner unopened response for this short stack."},
    {StrategyReasonCode::facingAllIn, " is the target response when the decision is already all-in."},
}};

} // namespace

// The type reported by the spot must agree with the alternative held in its value, since std::get
// throws on a mismatch.
std::string TemplateDrillExplanationProvider::explanation(const StrategySpot& spot,
                                                          const StrategyPolicyResult& result) const {
    switch (spot.spotType()) {
    case StrategySpot::SpotType::cashPreflop:
        return preflopExplanation("Cash", std::get<CashPreflopSpot>(spot.value).preflop, result);
    case StrategySpot::SpotType::tournamentPreflop:
        return preflopExplanation("Tournament", std::get<TournamentPreflopSpot>(spot.value).preflop, result);
    case StrategySpot::SpotType::postflop: return postflopExplanation(std::get<PostflopSpot>(spot.value), result);
    }
    // Reached only for a type that none of the cases names; the caller then gets an empty text.
    return {};
}

// Joins the correct actions in the order the result gives them, unlike edgeExplanation, which
// follows the drill's display order. No correct actions give an empty string.
std::string TemplateDrillExplanationProvider::targetActionsText(const StrategyPolicyResult& result) {
    std::string text;
    for (ActionType action : result.correctActions()) {
        if (!text.empty()) text += " or ";
        text += displayLabel(action);
    }
    return text;
}

// The effective stack wins over the hero's own when both are known. Each text starts with a space
// because it is appended straight to the position or cards; with neither stack known the sentence
// simply closes without one.
std::string TemplateDrillExplanationProvider::stackText(const PreflopStrategySpot& spot) {
    if (spot.effectiveStackBB) return " at " + bigBlindText(*spot.effectiveStackBB) + " effective";
    if (spot.heroStackBB) return " with " + bigBlindText(*spot.heroStackBB);
    return {};
}

std::string TemplateDrillExplanationProvider::preflopExplanation(std::string_view label,
                                                                 const PreflopStrategySpot& spot,
                                                                 const StrategyPolicyResult& result) {
    std::string text(label);
    text += " preflop: ";
    text += displayName(spot.heroPosition);
    // Without hole cards the text goes from the position directly to the stack.
    if (!spot.heroCards.empty()) text += " with " + holeCardsText(spot.heroCards, " ");
    text += stackText(spot);
    text += ". ";
    text += familyExplanation(spot, result);
    return text;
}

namespace {

// A pack's answer for a hand at its row's edge: the two plays, in the order a drill offers them.
std::string edgeExplanation(const PreflopStrategySpot& spot, const StrategyPolicyResult& result) {
    const std::vector<ActionType> both = result.correctActions();
    std::string plays;
    // Walking the display order and keeping the actions found among the correct ones sorts them as
    // the drill's choices are sorted. An action missing from that order would not be named.
    for (ActionType action : DrillActionOptions::displayOrder) {
        if (std::find(both.begin(), both.end(), action) == both.end()) continue;
        if (!plays.empty()) plays += " and ";
        plays += displayLabel(action);
    }
    const std::string where =
        spot.openRaiserPosition ? " facing " + std::string(displayName(*spot.openRaiserPosition)) + "'s raise" : " here";
    return plays + " are both standard" + where + ": this hand sits where the two ranges meet, and either play is fine.";
}

} // namespace

std::string TemplateDrillExplanationProvider::familyExplanation(const PreflopStrategySpot& spot,
                                                                const StrategyPolicyResult& result) {
    // Tested before any reason code, so a recommended result with two correct actions gets the
    // edge wording even if it also carries, say, clearFold. Without a recommended action, several
    // correct actions go on to the sentences below, joined by "or".
    if (result.recommendedAction && result.correctActions().size() > 1) return edgeExplanation(spot, result);
    const std::string targets = targetActionsText(result);
    // The first table row whose code is present wins: a result with both bigBlindDefend and
    // facingAllIn gets the big blind sentence, as that row stands earlier.
    for (const auto& [code, sentence] : familySentencesBeforeOpen)
        if (resultHasReason(result, code)) return targets + sentence;
    // Comes after the table, so a more specific code such as valueThreeBet takes precedence over
    // the general sentence about facing an open.
    if (resultHasReason(result, StrategyReasonCode::facingOpen)) {
        const std::string opener =
            spot.openRaiserPosition ? std::string(displayName(*spot.openRaiserPosition)) : std::string("the open");
        return targets + " is the target response facing " + opener + "'s raise.";
    }
    // Likewise a general case: latePositionSteal and shortStackOpen have already been answered
    // from the table.
    if (resultHasReason(result, StrategyReasonCode::unopenedEntry))
        return targets + " is the target response when the pot is unopened.";
    return targets + " is the cleaner response for this decision family.";
}

// Of the reason codes only staticAction matters here, and it changes just the closing words; the
// pot is left out when its size is unknown.
std::string TemplateDrillExplanationProvider::postflopExplanation(const PostflopSpot& spot,
                                                                  const StrategyPolicyResult& result) {
    std::string text(displayName(spot.street));
    text += ": ";
    text += displayName(spot.heroPosition);
    if (spot.potBeforeDecisionBB) text += " with " + bigBlindText(*spot.potBeforeDecisionBB) + " in the pot";
    text += ". ";
    text += targetActionsText(result);
    text += resultHasReason(result, StrategyReasonCode::staticAction)
                ? " matches the target response for this leak family."
                : " is the cleaner response for this decision family.";
    return text;
}

} // namespace oxa
