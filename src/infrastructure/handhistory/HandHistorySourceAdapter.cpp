/*
 * Picks the site parser for a hand-history text and turns the parser's result into a bundle
 * stamped with its site and import time. makeBundle runs the classifier first, refuses unsupported
 * or empty content and a hint that contradicts the detected site, and only then parses. The two
 * complete-hands methods skip the classifier and go straight to selectParser. Parsers are built
 * for each call, so a call shares only the classifier and the clock with others.
 */
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"

#include "domain/identity/HandHistoryImportValidationError.h"
#include "domain/identity/PokerSiteID.h"
#include "infrastructure/handhistory/CoinPokerParser.h"
#include "infrastructure/handhistory/GGPokerParser.h"
#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "support/Text.h"
#include "support/TrimmedView.h"

#include <array>
#include <unicode/utf8.h>

namespace oxa {

namespace {

// Rebuilt at every call: the parsers are small immutable values.
std::array<std::unique_ptr<HandHistoryParser>, 3> makeParsers() {
    // The order counts when no site is named: selectParser takes the first parser that accepts the
    // line.
    return {std::make_unique<PokerStarsParser>("PokerStars"), std::make_unique<GGPokerParser>("GGPoker"),
            std::make_unique<CoinPokerParser>("CoinPoker")};
}

// Line feed, vertical tab, form feed, carriage return (alone or before a line feed), U+0085,
// U+2028 and U+2029; the length of the break at `offset`, or 0.
size_t lineBreakLength(std::string_view text, size_t offset) {
    // Plain char may be signed, and then bytes such as 0xC2 would compare as negative numbers and
    // not match. The offset must lie inside the text.
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte == '\n' || byte == '\v' || byte == '\f') return 1;
    // A carriage return with its line feed is one break of length 2, so the pair does not produce
    // an extra empty line.
    if (byte == '\r') return offset + 1 < text.size() && text[offset + 1] == '\n' ? 2 : 1;
    if (byte == 0xC2 && offset + 1 < text.size() && static_cast<unsigned char>(text[offset + 1]) == 0x85) return 2;
    if (byte == 0xE2 && offset + 2 < text.size() && static_cast<unsigned char>(text[offset + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[offset + 2]) == 0xA8 || static_cast<unsigned char>(text[offset + 2]) == 0xA9)) {
        return 3;
    }
    return 0;
}

// The first line, at a break of any kind, that is not empty once trimmed of spaces and tabs.
std::string_view firstNonEmptyLine(std::string_view text) {
    size_t start = 0;
    // The index runs one past the last byte, and the end counts as a break, so a last line without
    // a line break is still looked at. With "\r\n  \nPoker" the breaks at 0 and 4 give blank
    // lines, and the end at 10 gives "Poker".
    for (size_t i = 0; i <= text.size();) {
        const size_t breakLength = i < text.size() ? lineBreakLength(text, i) : 1;
        if (breakLength == 0) {
            ++i;
            continue;
        }
        const std::string_view line = text::trimmedSpacesTabsView(text.substr(start, i - start));
        if (!line.empty()) return line;
        i += breakLength;
        start = i;
    }
    return {};
}

std::string unsupportedContentMessage() {
    return "This file doesn't look like a supported " + pokerSite::joinedDisplayNames("or") + " hand history.";
}

} // namespace

HandHistorySourceAdapter::HandHistorySourceAdapter(std::shared_ptr<const HandHistoryFileClassifying> classifier,
                                                   std::shared_ptr<const Clock> clock)
    : classifier_(std::move(classifier)), clock_(std::move(clock)) {}

std::unique_ptr<HandHistoryParser> HandHistorySourceAdapter::selectParser(std::string_view text,
                                                                          const std::optional<std::string>& siteName) {
    auto parsers = makeParsers();
    // A name that is blank after trimming counts as no name, and the text decides. Any other name
    // is binding: if no parser bears it the call throws, even when a parser would accept the text.
    if (siteName) {
        const std::string name = text::trimWhitespaceNewlines(*siteName);
        if (!name.empty()) {
            const std::string wanted = text::lowercased(name);
            for (auto& parser : parsers) {
                // The loop variable is a reference into the local array, so the parser has to be
                // moved out; the others are destroyed with the array.
                if (text::lowercased(parser->siteName()) == wanted) return std::move(parser);
            }
            throw HandHistoryImportValidationError::unsupportedSite(name);
        }
    }
    const std::string_view firstLine = firstNonEmptyLine(text);
    for (auto& parser : parsers) {
        if (parser->canParse(firstLine)) return std::move(parser);
    }
    throw HandHistoryImportValidationError::unsupportedContent(unsupportedContentMessage());
}

CanonicalHandBundle HandHistorySourceAdapter::makeBundle(std::string_view text,
                                                         const std::optional<std::string>& siteHint) const {
    const HandHistoryFileKind kind = classifier_->classify(text);
    if (const auto* unsupported = std::get_if<HandHistoryFileKind::Unsupported>(&kind.value)) {
        throw HandHistoryImportValidationError::unsupportedContent(unsupported->message);
    }
    if (std::holds_alternative<HandHistoryFileKind::Empty>(kind.value)) throw HandHistoryImportValidationError::emptyFile();
    // Reading the Supported value relies on the two checks above, since std::get throws on another
    // alternative. The reference points into the local `kind`, which must stay alive until the
    // parser is chosen.
    const std::optional<std::string>& detected = std::get<HandHistoryFileKind::Supported>(kind.value).siteHint;

    // Only two known sites can contradict each other. A blank hint passes, and " pokerstars "
    // agrees with a detected "PokerStars", because spaces and letter case are ignored.
    if (siteHint && detected) {
        const std::string given = text::trimWhitespaceNewlines(*siteHint);
        if (!given.empty() && text::lowercased(given) != text::lowercased(*detected)) {
            throw HandHistoryImportValidationError::siteMismatch(given, *detected);
        }
    }

    // The site found in the text goes before the caller's hint, and with neither the first
    // non-empty line decides.
    const std::unique_ptr<HandHistoryParser> parser = selectParser(text, detected ? detected : siteHint);
    HandHistoryParseResult result = parser->parse(text);
    if (result.hands.empty()) throw ParseError::noHandsFound();

    CanonicalHandBundle bundle;
    bundle.site = parser->siteName();
    bundle.source = SessionSource::imported;
    bundle.hands = std::move(result.hands);
    bundle.errors = std::move(result.errors);
    bundle.provenance = IngestionProvenance{SessionSource::imported, parser->siteName(), clock_->now()};
    return bundle;
}

std::string HandHistorySourceAdapter::completeHandText(std::string_view text,
                                                       const std::optional<std::string>& siteHint) const {
    // No mismatch check happens here: a non-blank hint alone selects the parser, whatever site the
    // text belongs to.
    return selectParser(text, siteHint)->completeHandText(text);
}

CompleteHandText HandHistorySourceAdapter::completeHands(std::string_view text,
                                                         const std::optional<std::string>& siteHint) const {
    return selectParser(text, siteHint)->completeHands(text);
}

} // namespace oxa
