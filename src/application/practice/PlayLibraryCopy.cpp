/*
 * Builds the practice texts that depend on a value, and the leak-focused card. buildPlayFocusCard
 * lets PlayLeakFocusPolicy pick a leak and its opponent, then stores both in the card's
 * configuration with the leak's display name. The card's own methods work out their text from
 * those fields on every call, so nothing has to be refreshed when a field changes.
 */
#include "application/practice/PlayLibraryCopy.h"

#include "application/practice/HUActionOption.h"
#include "application/practice/PlayLeakFocusPolicy.h"

#include <fmt/format.h>

namespace oxa {

std::string_view PlayLibraryCopy::opponentListHeading(bool hasFocusCard) {
    return hasFocusCard ? "Or pick an opponent" : "Choose your opponent";
}

// The qualified name is needed: inside PlayLibraryCopy a plain title is the constant "Play", which
// hides the function.
std::string PlayLibraryCopy::playAgainst(PlayPersona persona) { return "Play against " + std::string(oxa::title(persona)); }

std::string PlaySessionCopy::handTitle(int64_t handNumber) { return fmt::format("Hand {}", handNumber); }

std::string PlayFocusCardModel::cardLabel() const { return capitalisedWords(eyebrow) + ": " + displayName; }

std::string PlayFocusCardModel::personaLine() const {
    const std::string opponent = "Practice against " + std::string(title(configuration.persona));
    // The reasons given here must agree with the opponents that PlayLeakFocusPolicy pairs with its
    // leaks. A leak moved to another persona gets that persona's reason without a change here.
    switch (configuration.persona) {
    case PlayPersona::callingStation:
        return opponent + ", which calls every bet and raise, so each bet or raise you skip with a good hand is "
                          "value it would have paid.";
    case PlayPersona::maniac:
        return opponent + ", which bets and raises with any two cards, so each hand you fold that could go on "
                          "hands it the pot.";
    case PlayPersona::rock: break;
    }
    // No leak is practised against the rock; its line says only what it does.
    return opponent + ", which never puts a chip in beyond its blind and folds to every bet and raise.";
}

std::optional<PlayFocusCardModel> buildPlayFocusCard(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                                     const LeakFocusRanking::SpecLookup& specFor,
                                                     const PlayLeakDisplayNameLookup& displayNameFor) {
    // Resolution takes the first ranked leak that has an opponent, which need not be the top one.
    // With "preflop.call_3bet_too_often" ranked first and "preflop.limping_preflop" second, it
    // trains limping against the calling station and keeps the first as the top leak.
    const auto resolution = PlayLeakFocusPolicy::resolve(prioritizedLeaks, specFor);
    if (!resolution) return std::nullopt;
    PlayFocusCardModel card;
    card.displayName = displayNameFor(resolution->trainableLeakID);
    // Equal identifiers mean the top leak itself is trained, so supportingLine stays empty.
    // Otherwise the card names both leaks, and the lookup is called a second time.
    if (resolution->trainableLeakID == resolution->topLeakID) {
        card.eyebrow = "TRAIN MY BIGGEST LEAK";
    } else {
        card.eyebrow = "TOP LEAK YOU CAN PRACTICE";
        card.supportingLine = "Your biggest leak is " + displayNameFor(resolution->topLeakID) +
                              ". No opponent practices that spot yet, so this is the closest one you can practice here.";
    }
    // The focus carries the display name too, so a session started from this card can build its
    // title without a lookup.
    card.configuration = PlaySessionConfiguration{resolution->persona,
                                                  PlayLeakFocus{resolution->trainableLeakID, card.displayName}};
    return card;
}

} // namespace oxa
