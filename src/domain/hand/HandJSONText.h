#pragma once

// A hand's card, action and player lists in their JSON form, written and read without building
// a JSON document, which dominated the cost of storing, reading and summing up hands.
//
// The writers produce byte for byte the text of the document encoder (json::encode and
// json::dump: compact, keys in the library's sorted order, numbers in its shortest form, its
// escapes). The readers take the text those writers produce, and any other well-formed text
// whose values are the raw words; they give the value the document decoder gives for it.
// Both answer none for anything else (a number that is not finite, text that is not UTF-8,
// escapes, unknown keys, lenient spellings, malformed text), and the caller then takes the
// document coder, which alone decides about errors and their messages.

#include "domain/hand/Card.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/HandPlayer.h"
#include "support/JsonText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa::hand_json_text {

std::optional<std::string> writeCards(const std::vector<Card>& cards);
std::optional<std::string> writeActions(const std::vector<HandAction>& actions);
std::optional<std::string> writePlayers(const std::vector<HandPlayer>& players);

std::optional<std::vector<Card>> readCards(std::string_view text);
std::optional<std::vector<HandAction>> readActions(std::string_view text);
std::optional<std::vector<HandPlayer>> readPlayers(std::string_view text);

// The card readers, for the direct coders of other values that hold cards. A rank or suit that
// is missing or null is unknown, as in the document decoder.
inline bool readCard(json_text::Reader& reader, Card& card) {
    card = Card{};
    return json_text::readObject(reader, [&](std::string_view key) {
        if (key == "rank") {
            if (reader.null()) {
                card.rank = Rank::unknown;
                return true;
            }
            return json_text::rawWord(reader, card.rank, rankFromRaw);
        }
        if (key == "suit") {
            if (reader.null()) {
                card.suit = Suit::unknown;
                return true;
            }
            return json_text::rawWord(reader, card.suit, suitFromRaw);
        }
        return false;
    });
}

inline bool readCardArray(json_text::Reader& reader, std::vector<Card>& cards) {
    if (!json_text::readArray(reader, cards, readCard)) return false;
    cards.shrink_to_fit();
    return true;
}

} // namespace oxa::hand_json_text
