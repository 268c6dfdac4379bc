#include "infrastructure/handhistory/HandHistoryParser.h"

#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"
#include "support/TrimmedView.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace oxa {
namespace {

// Whether any line of any hand, trimmed, starts with "Dealt to " (and, when asked, holds a "[").
bool hasHoleCardLine(const std::vector<StarsStyleHandText>& hands, HandHistoryParser::HoleCardCheck check) {
    for (const StarsStyleHandText& hand : hands) {
        std::string_view rest = hand.text;
        while (!rest.empty()) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = text::trimmedSpacesTabsView(rest.substr(0, end));
            rest = end < rest.size() ? rest.substr(end + 1) : std::string_view{};
            if (!line.starts_with("Dealt to ")) continue;
            if (check == HandHistoryParser::HoleCardCheck::dealtToPrefix || line.find('[') != std::string_view::npos)
                return true;
        }
    }
    return false;
}

// The first line of a hand text, empty leading lines skipped.
std::string handLabel(std::string_view hand) {
    while (!hand.empty()) {
        const size_t end = std::min(hand.find('\n'), hand.size());
        const std::string_view line = hand.substr(0, end);
        if (!line.empty()) return std::string(line);
        hand = end < hand.size() ? hand.substr(end + 1) : std::string_view{};
    }
    return "Unknown hand";
}

} // namespace

HandHistoryParseResult HandHistoryParser::parseFile(std::string_view text, const Regex& handStart,
                                                    std::string_view siteName, HoleCardCheck holeCardCheck,
                                                    const HandReader& readHand, std::string_view handStartMarker) {
    const std::vector<StarsStyleHandText> hands = StarsStyleHandTextParser::splitHandTexts(text, handStart, handStartMarker);
    if (hands.empty()) throw ParseError::noHandsFound();
    // Files of observed hands or of other players' summaries hold no hole cards of the player.
    if (!hasHoleCardLine(hands, holeCardCheck)) throw ParseError::missingHoleCards();

    HandHistoryParseResult result;
    result.hands.reserve(hands.size());
    bool onlyOtherGames = true;
    for (size_t index = 0; index < hands.size(); ++index) {
        const std::string& hand = hands[index].text;
        std::string description;
        try {
            // Read whole, a cut hand would be stored with whatever it holds up to the cut.
            if (hands[index].cutShort && !StarsStyleHandTextParser::isCompleteHand(hand))
                throw ParseError::invalidFormat("Incomplete hand: the next hand begins inside it");
            result.hands.push_back(readHand(hand, siteName));
            continue;
        } catch (const ParseError& error) {
            onlyOtherGames = onlyOtherGames && error.kind() == ParseError::Kind::unsupportedGame;
            description = error.description();
        } catch (const UserFacingError& error) {
            onlyOtherGames = false;
            description = error.description();
        } catch (const std::exception& error) {
            onlyOtherGames = false;
            description = error.what();
        }
        result.errors.push_back(fmt::format("Hand {} ({}): {}", index + 1, handLabel(hand), description));
    }
    if (result.hands.empty()) {
        // A file of another game is that, said once; not a text that could not be parsed.
        if (onlyOtherGames && !result.errors.empty()) throw ParseError::unsupportedGame();
        throw ParseError::invalidFormat(result.errors.empty() ? std::string("No parseable hands") : result.errors.front());
    }
    return result;
}

} // namespace oxa
