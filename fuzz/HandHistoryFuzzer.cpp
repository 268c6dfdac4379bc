// Feeds arbitrary bytes through everything a hand-history file meets on import: decoding,
// classification, every site parser and the source adapter. A crash, a hang or runaway
// memory on any input is a defect; the errors the import expects are not.

#include "domain/identity/HandHistoryImportValidationError.h"
#include "infrastructure/handhistory/CoinPokerParser.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/GGPokerParser.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/handhistory/HandHistoryTimestamp.h"
#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/PokerStarsParser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

void parseWith(const oxa::HandHistoryParser& parser, const std::string& text) {
    parser.canParse(text);
    parser.completeHandText(text);
    try {
        parser.parse(text);
    } catch (const oxa::ParseError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> text = oxa::DefaultHandHistoryTextLoader::decode(bytes);
    if (!text) return 0;

    oxa::DefaultHandHistoryFileClassifier{}.classify(*text);

    parseWith(oxa::PokerStarsParser("PokerStars"), *text);
    parseWith(oxa::GGPokerParser("GGPoker"), *text);
    parseWith(oxa::CoinPokerParser("CoinPoker"), *text);

    static const oxa::HandHistorySourceAdapter adapter(std::make_shared<oxa::DefaultHandHistoryFileClassifier>());
    try {
        adapter.makeBundle(*text, std::nullopt);
    } catch (const oxa::ParseError&) {
    } catch (const oxa::HandHistoryImportValidationError&) {
    }
    try {
        adapter.completeHandText(*text, std::nullopt);
    } catch (const oxa::HandHistoryImportValidationError&) {
    }

    // The time-stamp readers also see whatever a header line holds.
    const std::string_view firstLine = std::string_view(*text).substr(0, text->find('\n'));
    try {
        oxa::parsePokerStarsTimestamp(firstLine);
    } catch (const oxa::ParseError&) {
    }
    try {
        oxa::CoinPokerParser::parseHeader(firstLine);
    } catch (const oxa::ParseError&) {
    }
    return 0;
}
