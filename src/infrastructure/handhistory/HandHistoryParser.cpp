#include "infrastructure/handhistory/HandHistoryParser.h"

#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"
#include "support/ParallelPieces.h"
#include "support/TrimmedView.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <optional>

namespace oxa {
namespace {

// Hands read one after another on a thread: a few dozen take about as long as starting one.
constexpr size_t handsReadApart = 64;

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

// A hand text as the split found it, and the hands it swallowed: a hand whose start line does
// not read (a damaged first line) is not split off, so its lines follow the hand before it,
// with a summary of their own. Every hand has exactly one "*** SUMMARY ***" line; each further
// one is one more hand. The hand's own text ends at the first empty line after its summary,
// where hands are parted; without one it is left whole.
struct SwallowedHands {
    std::string_view own;
    int count = 0;
    std::string firstLabel; // the first line of the first hand swallowed
};

SwallowedHands swallowedHands(std::string_view hand) {
    SwallowedHands found{hand, 0, {}};
    bool inSummary = false;
    std::optional<size_t> ownEnd;
    size_t position = 0;
    while (position <= hand.size()) {
        const size_t end = std::min(hand.find('\n', position), hand.size());
        const std::string_view line = text::trimmedSpacesTabsView(hand.substr(position, end - position));
        if (line == "*** SUMMARY ***") {
            if (inSummary) ++found.count;
            inSummary = true;
        } else if (inSummary && found.count == 0 && line.empty() && !ownEnd) {
            ownEnd = position;
        } else if (ownEnd && found.count == 0 && found.firstLabel.empty() && !line.empty()) {
            found.firstLabel = std::string(line);
        }
        if (end == hand.size()) break;
        position = end + 1;
    }
    if (found.count == 0) return {hand, 0, {}};
    if (ownEnd) found.own = text::trimmedWhitespaceNewlinesView(hand.substr(0, *ownEnd));
    if (found.firstLabel.empty()) found.firstLabel = "Unknown hand";
    return found;
}

} // namespace

HandHistoryParseResult HandHistoryParser::parseFile(std::string_view text, const Regex& handStart,
                                                    std::string_view siteName, HoleCardCheck holeCardCheck,
                                                    const HandReader& readHand, std::string_view handStartMarker) {
    const std::vector<StarsStyleHandText> hands = StarsStyleHandTextParser::splitHandTexts(text, handStart, handStartMarker);
    if (hands.empty()) throw ParseError::noHandsFound();
    // Files of observed hands or of other players' summaries hold no hole cards of the player.
    if (!hasHoleCardLine(hands, holeCardCheck)) throw ParseError::missingHoleCards();

    // Each hand is read on its own, so a file of many hands (a long session) chosen alone is read
    // on the shared workers; on a reader of the folder scan, which reads files side by side, the
    // hands are read one after another there. What was read is taken in file order, as one pass
    // would take it.
    struct Read {
        SwallowedHands split;
        std::optional<ParsedHand> hand;
        std::string description; // why it could not be read
        bool otherGame = false;
    };
    std::vector<Read> reads(hands.size());
    const auto read = [&](size_t index) {
        Read& at = reads[index];
        at.split = swallowedHands(hands[index].text);
        const std::string_view hand = at.split.own;
        try {
            // Read whole, a hand that stops before its total pot would be stored with whatever
            // it holds up to where it stops. A site whose reader checks the total pot itself
            // says so in its own words.
            const bool complete = StarsStyleHandTextParser::isCompleteHand(hand);
            if (hands[index].cutShort && !complete)
                throw ParseError::invalidFormat("Incomplete hand: the next hand begins inside it");
            ParsedHand read = readHand(hand, siteName);
            if (!complete) throw ParseError::invalidFormat("Incomplete hand: it stops before its total pot");
            at.hand = std::move(read);
        } catch (const ParseError& error) {
            at.otherGame = error.kind() == ParseError::Kind::unsupportedGame;
            at.description = error.description();
        } catch (const UserFacingError& error) {
            at.description = error.description();
        } catch (const std::exception& error) {
            at.description = error.what();
        }
    };
    if (hands.size() < handsReadApart) {
        for (size_t index = 0; index < hands.size(); ++index) read(index);
    } else {
        const size_t pieces = (hands.size() + handsReadApart - 1) / handsReadApart;
        forEachPiece(pieces, [&](size_t piece) {
            for (size_t index = piece * handsReadApart; index < std::min(hands.size(), (piece + 1) * handsReadApart); ++index)
                read(index);
        });
    }

    HandHistoryParseResult result;
    result.hands.reserve(hands.size());
    bool onlyOtherGames = true;
    // Hands are numbered as the file holds them, swallowed ones counted.
    size_t number = 0;
    for (Read& at : reads) {
        ++number;
        if (at.hand) result.hands.push_back(std::move(*at.hand));
        else onlyOtherGames = onlyOtherGames && at.otherGame;
        if (!at.description.empty())
            result.errors.push_back(fmt::format("Hand {} ({}): {}", number, handLabel(at.split.own), at.description));
        for (int swallowed = 0; swallowed < at.split.count; ++swallowed) {
            onlyOtherGames = false;
            ++number;
            result.errors.push_back(
                fmt::format("Hand {} ({}): {}", number, swallowed == 0 ? at.split.firstLabel : std::string("Unknown hand"),
                            ParseError::invalidFormat("Its first line is not the start of a hand").description()));
        }
    }
    if (result.hands.empty()) {
        // A file of another game is that, said once; not a text that could not be parsed.
        if (onlyOtherGames && !result.errors.empty()) throw ParseError::unsupportedGame();
        throw ParseError::invalidFormat(result.errors.empty() ? std::string("No parseable hands") : result.errors.front());
    }
    return result;
}

} // namespace oxa
