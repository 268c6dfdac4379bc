#include "application/practice/PlayLibraryCopy.h"

#include "application/practice/HUActionOption.h"
#include "application/practice/PlayLeakFocusPolicy.h"

#include <fmt/format.h>

namespace oxa {

std::string_view PlayLibraryCopy::opponentListHeading(bool hasFocusCard) {
    return hasFocusCard ? "Or pick an opponent" : "Choose your opponent";
}

std::string PlayLibraryCopy::playAgainst(PlayPersona persona) { return "Play against " + std::string(oxa::title(persona)); }

std::string PlaySessionCopy::handTitle(int64_t handNumber) { return fmt::format("Hand {}", handNumber); }

std::string PlayFocusCardModel::cardLabel() const { return capitalisedWords(eyebrow) + ": " + displayName; }

std::string PlayFocusCardModel::personaLine() const {
    return "Practice against " + std::string(title(configuration.persona)) +
           ", whose style puts you in this spot more often.";
}

std::optional<PlayFocusCardModel> buildPlayFocusCard(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                                     const LeakFocusRanking::SpecLookup& specFor,
                                                     const PlayLeakDisplayNameLookup& displayNameFor) {
    const auto resolution = PlayLeakFocusPolicy::resolve(prioritizedLeaks, specFor);
    if (!resolution) return std::nullopt;
    PlayFocusCardModel card;
    card.displayName = displayNameFor(resolution->trainableLeakID);
    if (resolution->trainableLeakID == resolution->topLeakID) {
        card.eyebrow = "TRAIN MY BIGGEST LEAK";
    } else {
        card.eyebrow = "TOP LEAK YOU CAN PRACTICE";
        card.supportingLine = "Your biggest leak is " + displayNameFor(resolution->topLeakID) +
                              ". No opponent practices that spot yet, so this is the closest one you can practice here.";
    }
    card.configuration = PlaySessionConfiguration{resolution->persona,
                                                  PlayLeakFocus{resolution->trainableLeakID, card.displayName}};
    return card;
}

} // namespace oxa
