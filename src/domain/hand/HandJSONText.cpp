/*
 * Turns lists of cards, actions and players into compact JSON text and back by driving a text
 * writer and reader directly. Each public function hands a per-element routine to one of two
 * templates, writeList or readList, which deal with the list as a whole. A false from an element
 * routine travels up and becomes nullopt for the entire list, so no partial result is returned.
 * The writers emit keys in one fixed order; the readers accept the keys in whatever order they
 * come and track the required ones in a bit mask.
 */
#include "domain/hand/HandJSONText.h"

namespace oxa::hand_json_text {
namespace {

using namespace json_text;

// Keys in the order the document encoder sorts them.
void writeCard(Writer& writer, const Card& card) {
    // Words go between literal quotes without escaping, which holds only while no rank or suit
    // word contains a quote, a backslash or a control character.
    writer.raw("{\"rank\":\"");
    writer.raw(rawValue(card.rank));
    writer.raw("\",\"suit\":\"");
    writer.raw(rawValue(card.suit));
    writer.raw("\"}");
}

// The result is true in every case, which is why writePlayer can ignore it.
bool writeCardList(Writer& writer, const std::vector<Card>& cards) {
    writer.raw('[');
    for (size_t index = 0; index < cards.size(); ++index) {
        if (index > 0) writer.raw(',');
        writeCard(writer, cards[index]);
    }
    writer.raw(']');
    return true;
}

bool writeAction(Writer& writer, const HandAction& action) {
    writer.raw('{');
    // An absent amount drops the key instead of writing null. The comma belongs to the optional
    // part because `id` is written in either case, so no stray comma can appear.
    if (action.amount) {
        writer.raw("\"amount\":");
        if (!writer.number(*action.amount)) return false;
        writer.raw(',');
    }
    writer.raw("\"id\":\"");
    writer.raw(action.id.string());
    writer.raw("\",\"isAllIn\":");
    writer.boolean(action.isAllIn);
    writer.raw(",\"isHero\":");
    writer.boolean(action.isHero);
    writer.raw(",\"playerName\":");
    if (!writer.text(action.playerName)) return false;
    writer.raw(",\"position\":\"");
    writer.raw(rawValue(action.position));
    writer.raw("\",\"street\":\"");
    writer.raw(rawValue(action.street));
    writer.raw("\",\"type\":\"");
    writer.raw(rawValue(action.type));
    writer.raw("\"}");
    return true;
}

bool writePlayer(Writer& writer, const HandPlayer& player) {
    writer.raw('{');
    // Both optional keys sort before `position`, which is written in either case, so each can
    // carry its own trailing comma.
    if (player.collected) {
        writer.raw("\"collected\":");
        if (!writer.number(*player.collected)) return false;
        writer.raw(',');
    }
    if (player.holeCards) {
        writer.raw("\"holeCards\":");
        writeCardList(writer, *player.holeCards);
        writer.raw(',');
    }
    writer.raw("\"position\":\"");
    writer.raw(rawValue(player.position));
    writer.raw("\",\"seat\":");
    writer.integer(player.seat);
    writer.raw(",\"startingStack\":");
    if (!writer.number(player.startingStack)) return false;
    writer.raw(",\"username\":");
    if (!writer.text(player.username)) return false;
    writer.raw('}');
    return true;
}

template <class T, class Write>
std::optional<std::string> writeList(const std::vector<T>& values, size_t bytesPerValue, Write&& write) {
    Writer writer(2 + values.size() * bytesPerValue);
    writer.raw('[');
    for (size_t index = 0; index < values.size(); ++index) {
        if (index > 0) writer.raw(',');
        // The writer may hold half an element at this point; returning drops it with the text so
        // far.
        if (!write(writer, values[index])) return std::nullopt;
    }
    writer.raw(']');
    return writer.take();
}

// Duplicate keys: the last value stands, as in the document.
bool readAction(Reader& reader, HandAction& action) {
    // Each required key owns one bit, 127 together. `amount` has none because an action may lack
    // it.
    enum : unsigned { id = 1, street = 2, playerName = 4, position = 8, type = 16, isAllIn = 32, isHero = 64 };
    unsigned seen = 0;
    const bool read = readObject(reader, [&](std::string_view key) {
        std::string_view text;
        if (key == "amount") {
            // The reset lets a null that follows an earlier `amount` of 5 in the same object clear
            // it.
            if (reader.null()) {
                action.amount.reset();
                return true;
            }
            double amount = 0;
            if (!reader.number(amount)) return false;
            action.amount = amount;
            return true;
        }
        if (key == "id") {
            seen |= id;
            return uuid(reader, action.id);
        }
        if (key == "isAllIn") {
            seen |= isAllIn;
            return reader.boolean(action.isAllIn);
        }
        if (key == "isHero") {
            seen |= isHero;
            return reader.boolean(action.isHero);
        }
        if (key == "playerName") {
            if (!reader.string(text)) return false;
            action.playerName.assign(text);
            seen |= playerName;
            return true;
        }
        if (key == "position") {
            seen |= position;
            return rawWord(reader, action.position, positionFromRaw);
        }
        if (key == "street") {
            seen |= street;
            return rawWord(reader, action.street, streetFromRaw);
        }
        if (key == "type") {
            seen |= type;
            return rawWord(reader, action.type, actionTypeFromRaw);
        }
        // A field newly added to the stored JSON needs a branch here, or every list whose text
        // carries it is refused.
        return false;
    });
    // An action without `position` ends with 119 instead of 127 and is refused, even though its
    // text is well formed.
    return read && seen == (id | street | playerName | position | type | isAllIn | isHero);
}

bool readPlayer(Reader& reader, HandPlayer& player) {
    // The four required keys make 15; without `seat` the mask stops at 13. `collected` and
    // `holeCards` may be absent.
    enum : unsigned { username = 1, seat = 2, position = 4, startingStack = 8 };
    unsigned seen = 0;
    const bool read = readObject(reader, [&](std::string_view key) {
        if (key == "collected") {
            if (reader.null()) {
                player.collected.reset();
                return true;
            }
            player.collected.emplace();
            return reader.number(*player.collected);
        }
        if (key == "holeCards") {
            if (reader.null()) {
                player.holeCards.reset();
                return true;
            }
            // A repeated key starts again from an empty list, so cards of an earlier `holeCards`
            // are not kept.
            player.holeCards.emplace();
            return readCardArray(reader, *player.holeCards);
        }
        if (key == "position") {
            seen |= position;
            return rawWord(reader, player.position, positionFromRaw);
        }
        if (key == "seat") {
            seen |= seat;
            return reader.integer(player.seat);
        }
        if (key == "startingStack") {
            seen |= startingStack;
            return reader.number(player.startingStack);
        }
        if (key == "username") {
            std::string_view text;
            if (!reader.string(text)) return false;
            player.username.assign(text);
            seen |= username;
            return true;
        }
        return false;
    });
    return read && seen == (username | seat | position | startingStack);
}

// Elements are read into a buffer kept by the thread and then moved into a list of their exact
// number, so that a hand read costs one allocation per list and holds no spare room.
template <class T, class Element>
std::optional<std::vector<T>> readList(std::string_view text, Element&& element) {
    // Each element type has its own buffer per thread. Elements stay in it after the call,
    // moved-from on success, so correct results depend on readArray replacing them.
    thread_local std::vector<T> buffer;
    Reader reader(text);
    // Text left over after the closing bracket, as in "[]x", refuses the list too.
    if (!readArray(reader, buffer, element) || !reader.atEnd()) return std::nullopt;
    return std::vector<T>(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.end()));
}

} // namespace

std::optional<std::string> writeCards(const std::vector<Card>& cards) {
    // The 28 is an estimate, not a limit: a one-character rank with a six-letter suit takes
    // exactly 28 bytes, and the separating comma comes on top.
    return writeList(cards, 28, [](Writer& writer, const Card& card) {
        writeCard(writer, card);
        return true;
    });
}

std::optional<std::string> writeActions(const std::vector<HandAction>& actions) {
    return writeList(actions, 160, writeAction);
}

std::optional<std::string> writePlayers(const std::vector<HandPlayer>& players) {
    return writeList(players, 90, writePlayer);
}

std::optional<std::vector<Card>> readCards(std::string_view text) { return readList<Card>(text, readCard); }

std::optional<std::vector<HandAction>> readActions(std::string_view text) {
    return readList<HandAction>(text, readAction);
}

std::optional<std::vector<HandPlayer>> readPlayers(std::string_view text) {
    return readList<HandPlayer>(text, readPlayer);
}

} // namespace oxa::hand_json_text
