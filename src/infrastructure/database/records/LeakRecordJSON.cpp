#include "infrastructure/database/records/LeakRecordJSON.h"

#include "domain/hand/HandJSONText.h"
#include "support/ParallelPieces.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <vector>

namespace oxa::leak_record_json {
namespace {

using namespace json_text;

// The quoted text of Uuid::string (upper-case digits), written without a string of its own:
// a leak holds two or three ids per spot.
void writeUuid(Writer& writer, const Uuid& id) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::array<char, 38> text{};
    size_t at = 0;
    text[at++] = '"';
    const auto& bytes = id.bytes();
    for (size_t index = 0; index < bytes.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) text[at++] = '-';
        text[at++] = digits[bytes[index] >> 4];
        text[at++] = digits[bytes[index] & 0x0F];
    }
    text[at++] = '"';
    writer.raw(std::string_view(text.data(), at));
}

void writeCards(Writer& writer, const std::vector<Card>& cards) {
    writer.raw('[');
    for (size_t index = 0; index < cards.size(); ++index) {
        if (index > 0) writer.raw(',');
        writer.raw("{\"rank\":");
        writer.word(rawValue(cards[index].rank));
        writer.raw(",\"suit\":");
        writer.word(rawValue(cards[index].suit));
        writer.raw('}');
    }
    writer.raw(']');
}

// Keys in the order the document encoder sorts them.
bool writePressure(Writer& writer, const LeakVillainPressure& pressure) {
    writer.raw("{\"actionId\":");
    writeUuid(writer, pressure.actionId);
    writer.raw(",\"actionType\":");
    writer.word(rawValue(pressure.actionType));
    if (pressure.amountBB) {
        writer.raw(",\"amountBB\":");
        if (!writer.number(*pressure.amountBB)) return false;
    }
    writer.raw(",\"playerName\":");
    if (!writer.text(pressure.playerName)) return false;
    if (pressure.potBeforeActionBB) {
        writer.raw(",\"potBeforeActionBB\":");
        if (!writer.number(*pressure.potBeforeActionBB)) return false;
    }
    writer.raw('}');
    return true;
}

bool writeSpot(Writer& writer, const LeakEvidenceSpot& spot) {
    writer.raw("{\"boardCards\":");
    writeCards(writer, spot.boardCards);
    writer.raw(",\"handId\":");
    writeUuid(writer, spot.handId);
    writer.raw(",\"heroActionId\":");
    writeUuid(writer, spot.heroActionId);
    writer.raw(",\"heroActionType\":");
    writer.word(rawValue(spot.heroActionType));
    writer.raw(",\"heroCards\":");
    writeCards(writer, spot.heroCards);
    writer.raw(",\"heroPosition\":");
    writer.word(rawValue(spot.heroPosition));
    writer.raw(",\"kind\":");
    writer.word(rawValue(spot.kind));
    if (spot.potBeforeDecisionBB) {
        writer.raw(",\"potBeforeDecisionBB\":");
        if (!writer.number(*spot.potBeforeDecisionBB)) return false;
    }
    writer.raw(",\"street\":");
    writer.word(rawValue(spot.street));
    if (spot.villainPressure) {
        writer.raw(",\"villainPressure\":");
        if (!writePressure(writer, *spot.villainPressure)) return false;
    }
    writer.raw('}');
    return true;
}

// Null is absent, as in the document decoder.
bool optionalNumber(Reader& reader, std::optional<double>& value) {
    if (reader.null()) {
        value.reset();
        return true;
    }
    double number = 0;
    if (!reader.number(number)) return false;
    value = number;
    return true;
}

// Duplicate keys: the last value stands, as in the document.
bool readPressure(Reader& reader, LeakVillainPressure& pressure) {
    enum : unsigned { actionId = 1, playerName = 2, actionType = 4 };
    unsigned seen = 0;
    pressure = LeakVillainPressure{};
    const bool read = readObject(reader, [&](std::string_view key) {
        if (key == "actionId") {
            seen |= actionId;
            return uuid(reader, pressure.actionId);
        }
        if (key == "actionType") {
            seen |= actionType;
            return rawWord(reader, pressure.actionType, actionTypeFromRaw);
        }
        if (key == "amountBB") return optionalNumber(reader, pressure.amountBB);
        if (key == "playerName") {
            std::string_view text;
            if (!reader.string(text)) return false;
            pressure.playerName.assign(text);
            seen |= playerName;
            return true;
        }
        if (key == "potBeforeActionBB") return optionalNumber(reader, pressure.potBeforeActionBB);
        return false;
    });
    return read && seen == (actionId | playerName | actionType);
}

bool readSpot(Reader& reader, LeakEvidenceSpot& spot) {
    enum : unsigned {
        handId = 1,
        heroActionId = 2,
        street = 4,
        kind = 8,
        heroActionType = 16,
        heroPosition = 32,
        heroCards = 64,
        boardCards = 128,
    };
    constexpr unsigned all = handId | heroActionId | street | kind | heroActionType | heroPosition | heroCards | boardCards;
    unsigned seen = 0;
    const bool read = readObject(reader, [&](std::string_view key) {
        if (key == "boardCards") {
            seen |= boardCards;
            return hand_json_text::readCardArray(reader, spot.boardCards);
        }
        if (key == "handId") {
            seen |= handId;
            return uuid(reader, spot.handId);
        }
        if (key == "heroActionId") {
            seen |= heroActionId;
            return uuid(reader, spot.heroActionId);
        }
        if (key == "heroActionType") {
            seen |= heroActionType;
            return rawWord(reader, spot.heroActionType, actionTypeFromRaw);
        }
        if (key == "heroCards") {
            seen |= heroCards;
            return hand_json_text::readCardArray(reader, spot.heroCards);
        }
        if (key == "heroPosition") {
            seen |= heroPosition;
            return rawWord(reader, spot.heroPosition, positionFromRaw);
        }
        if (key == "kind") {
            seen |= kind;
            return rawWord(reader, spot.kind, decisionOpportunityKindFromRaw);
        }
        if (key == "potBeforeDecisionBB") return optionalNumber(reader, spot.potBeforeDecisionBB);
        if (key == "street") {
            seen |= street;
            return rawWord(reader, spot.street, streetFromRaw);
        }
        if (key == "villainPressure") {
            if (reader.null()) {
                spot.villainPressure.reset();
                return true;
            }
            return readPressure(reader, spot.villainPressure.emplace());
        }
        return false;
    });
    return read && seen == all;
}

// Large sets are written in pieces on several threads: one leak can hold tens of thousands of
// spots, tens of megabytes of text. The writer's spots take about 480 bytes. (Reading in
// pieces was measured slower: the threads' fresh memory cost more than the parsing saved.)
constexpr size_t bytesPerSpot = 512;
constexpr size_t spotsPerPiece = 2'000;
constexpr size_t maxPieces = 64;

bool writeSpots(Writer& writer, const LeakEvidenceSet& spots, size_t begin, size_t end) {
    for (size_t index = begin; index < end; ++index) {
        if (index > begin) writer.raw(',');
        if (!writeSpot(writer, spots[index])) return false;
    }
    return true;
}

// Long texts are read in pieces of about this size. A cut falls only where a spot object's
// closing brace, a comma and the next spot's first key meet: the text `{"` cannot lie inside a
// string of a text the reader takes (the quote would end the string, and a letter cannot follow
// a string's end), and only spot objects hold the key boardCards, so in such a text every cut
// separates two spots of the list, and each spot holds that key's text once.
constexpr size_t bytesPerReadPiece = size_t(1) << 20;
constexpr std::string_view spotStart = "{\"boardCards\":";

struct ReadPiece {
    std::string_view bytes;
    bool first = false; // opens with the list's '['
    bool last = false;  // closes with the list's ']'
    size_t offset = 0;  // of its first spot in the set
    size_t count = 0;   // of its spots, as their first keys tell
};

size_t spotStarts(std::string_view text) {
    size_t count = 0;
    for (size_t at = text.find(spotStart); at != std::string_view::npos; at = text.find(spotStart, at + spotStart.size()))
        ++count;
    return count;
}

// The piece's spots read into their places with the whole text's own grammar: a first piece
// opens the list, the last one closes it, and a piece holds its spots separated by commas.
bool readPiece(const ReadPiece& piece, std::vector<LeakEvidenceSpot>& spots) {
    Reader reader(piece.bytes);
    if (piece.first && !reader.take('[')) return false;
    size_t read = 0;
    do {
        if (read == piece.count || !readSpot(reader, spots[piece.offset + read])) return false;
        ++read;
    } while (reader.take(','));
    if (piece.last && !reader.take(']')) return false;
    return read == piece.count && reader.atEnd();
}

} // namespace

std::optional<std::string> writeEvidenceSpots(const LeakEvidenceSet& spots) {
    const size_t pieces = std::min(maxPieces, spots.count() / spotsPerPiece);
    if (pieces <= 1) {
        Writer writer(2 + spots.count() * bytesPerSpot);
        writer.raw('[');
        if (!writeSpots(writer, spots, 0, spots.count())) return std::nullopt;
        writer.raw(']');
        return writer.take();
    }
    // The pieces are the same spots joined by the same commas, so the text is the same.
    std::vector<std::optional<std::string>> texts(pieces);
    forEachPiece(pieces, [&](size_t piece) {
        const size_t begin = spots.count() * piece / pieces;
        const size_t end = spots.count() * (piece + 1) / pieces;
        Writer writer((end - begin) * bytesPerSpot);
        if (writeSpots(writer, spots, begin, end)) texts[piece] = writer.take();
    });
    size_t length = 2 + pieces;
    for (const auto& text : texts) {
        if (!text) return std::nullopt;
        length += text->size();
    }
    std::string joined;
    joined.reserve(length);
    joined += '[';
    for (size_t piece = 0; piece < pieces; ++piece) {
        if (piece > 0) joined += ',';
        joined += *texts[piece];
    }
    joined += ']';
    return joined;
}

std::optional<LeakEvidenceSet> readEvidenceSpots(std::string_view text) {
    std::vector<LeakEvidenceSpot> spots;
    Reader reader(text);
    // An empty list is the document decoder's to refuse.
    if (!readArray(reader, spots, readSpot) || !reader.atEnd() || spots.empty()) return std::nullopt;
    spots.shrink_to_fit();
    return LeakEvidenceSet(std::move(spots));
}

} // namespace oxa::leak_record_json

namespace oxa::leak_record_json {

std::optional<LeakEvidenceSet> readEvidenceSpotsSideBySide(std::string_view text) {
    std::vector<ReadPiece> pieces;
    for (size_t begin = 0;;) {
        const size_t cut = text.size() - begin >= 2 * bytesPerReadPiece
                               ? text.find("},{\"boardCards\":", begin + bytesPerReadPiece)
                               : std::string_view::npos;
        if (cut == std::string_view::npos) {
            pieces.push_back({text.substr(begin), begin == 0, true});
            break;
        }
        pieces.push_back({text.substr(begin, cut + 1 - begin), begin == 0, false});
        begin = cut + 2;
    }
    if (pieces.size() == 1) return readEvidenceSpots(text);

    forEachPiece(pieces.size(), [&](size_t index) { pieces[index].count = spotStarts(pieces[index].bytes); });
    size_t total = 0;
    for (ReadPiece& piece : pieces) {
        piece.offset = total;
        total += piece.count;
    }
    std::vector<LeakEvidenceSpot> spots(total);
    std::vector<char> read(pieces.size(), 0);
    forEachPiece(pieces.size(), [&](size_t index) { read[index] = readPiece(pieces[index], spots) ? 1 : 0; });
    if (std::find(read.begin(), read.end(), 0) != read.end()) return readEvidenceSpots(text);
    return LeakEvidenceSet(std::move(spots));
}

} // namespace oxa::leak_record_json
