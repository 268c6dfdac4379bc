#pragma once

// The hand row's card, action and player columns, written and read without building a JSON
// document, which dominated the cost of storing and of reading hands.
//
// The writers produce byte for byte the text of the document encoder (record_json::encode:
// compact, keys in the library's sorted order, numbers in its shortest form, its escapes).
// The readers take the text those writers produce, and any other well-formed text whose
// values are the stored raw words; they give the value the document decoder gives for it.
// Both answer none for anything else (a number that is not finite, text that is not UTF-8,
// escapes, unknown keys, lenient spellings, malformed text), and the caller then takes the
// document coder, which alone decides about errors and their messages.

#include "domain/hand/Card.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/HandPlayer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa::hand_record_json {

std::optional<std::string> writeCards(const std::vector<Card>& cards);
std::optional<std::string> writeActions(const std::vector<HandAction>& actions);
std::optional<std::string> writePlayers(const std::vector<HandPlayer>& players);

std::optional<std::vector<Card>> readCards(std::string_view text);
std::optional<std::vector<HandAction>> readActions(std::string_view text);
std::optional<std::vector<HandPlayer>> readPlayers(std::string_view text);

} // namespace oxa::hand_record_json
