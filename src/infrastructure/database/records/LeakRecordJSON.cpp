#include "infrastructure/database/records/LeakRecordJSON.h"

#include "domain/hand/HandJSONText.h"
#include "infrastructure/database/OrderedParallelMap.h"
#include "support/ParallelPieces.h"
#include "support/UsableCores.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <iterator>
#include <string_view>
#include <thread>
#include <utility>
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

// A piece of a long text ends where a spot object's closing brace, a comma and the next spot's
// first key meet: the text `{"` cannot lie inside a string of a text the reader takes (the quote
// would end the string, and a letter cannot follow a string's end), and only spot objects hold
// the key boardCards, so in such a text every cut separates two spots of the list, and each spot
// holds that key's text once.
constexpr std::string_view spotStart = "{\"boardCards\":";
constexpr std::string_view spotsMeet = "},{\"boardCards\":";

size_t spotStarts(std::string_view text) {
    size_t count = 0;
    for (size_t at = text.find(spotStart); at != std::string_view::npos; at = text.find(spotStart, at + spotStart.size()))
        ++count;
    return count;
}

// A piece's spots read with the whole text's own grammar: the first piece opens the list, the
// last one closes it, and a piece holds its spots separated by commas, as many as their first
// keys tell.
bool readPiece(std::string_view bytes, bool first, bool last, std::vector<LeakEvidenceSpot>& spots) {
    const size_t count = spotStarts(bytes);
    spots.resize(count);
    Reader reader(bytes);
    if (first && !reader.take('[')) return false;
    size_t read = 0;
    do {
        if (read == count || !readSpot(reader, spots[read])) return false;
        ++read;
    } while (reader.take(','));
    if (last && !reader.take(']')) return false;
    return read == count && reader.atEnd();
}

// A part of the text as read, behind the bytes carried over from the parts before it, and the
// piece of spots it completes (none while a spot runs on into the next part).
struct Part {
    const char* bytes = nullptr;
    size_t carried = 0;
    size_t size = 0;     // the carried bytes and the part's own
    size_t pieceEnd = 0; // the piece is bytes[0, pieceEnd)
    bool first = false;  // the piece opens the list
    bool last = false;   // the piece closes it
};

struct PartRead {
    Sha256Digest digest{};
    std::vector<LeakEvidenceSpot> spots;
    bool read = true;
};

} // namespace

std::optional<std::string> writeEvidenceSpots(const LeakEvidenceSet& spots) {
    EvidenceWriting writing;
    std::string text;
    if (!writing.write(spots, text)) return std::nullopt;
    return text;
}

bool EvidenceWriting::write(const LeakEvidenceSet& spots, std::string& into) {
    const size_t pieces = std::min(maxPieces, spots.count() / spotsPerPiece);
    if (pieces <= 1) {
        Writer writer(std::move(into), room_.leading + 2 + spots.count() * bytesPerSpot);
        writer.raw(std::string(room_.leading, ' '));
        writer.raw('[');
        const bool written = writeSpots(writer, spots, 0, spots.count());
        writer.raw(']');
        into = writer.take();
        return written;
    }
    // The pieces are the same spots joined by the same commas, so the text is the same.
    std::vector<std::string> texts(pieces);
    std::vector<char> written(pieces, 0);
    forEachPiece(pieces, [&](size_t piece) {
        const size_t begin = spots.count() * piece / pieces;
        const size_t end = spots.count() * (piece + 1) / pieces;
        Writer writer(std::string(), (end - begin) * bytesPerSpot);
        written[piece] = writeSpots(writer, spots, begin, end);
        texts[piece] = writer.take();
    });
    size_t length = 2 + pieces;
    for (size_t piece = 0; piece < pieces; ++piece) {
        if (!written[piece]) return false;
        length += texts[piece].size();
    }
    into.clear();
    into.reserve(room_.leading + length + (room_.spare ? room_.spare(length) : 0));
    into.append(room_.leading, ' ');
    into += '[';
    for (size_t piece = 0; piece < pieces; ++piece) {
        if (piece > 0) into += ',';
        into += texts[piece];
        std::string().swap(texts[piece]);
    }
    into += ']';
    return true;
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

TextReading readEvidenceText(size_t length, const TextParts& read, bool decode, size_t partBytes) {
    partBytes = std::max<size_t>(partBytes, 64);
    const size_t parts = std::max<size_t>(1, (length + partBytes - 1) / partBytes);
    const size_t workers = std::min<size_t>(parts - 1, usableCores() - 1);
    // Part k is read into buffer k modulo their count; with one batch fewer in flight than
    // buffers, the part read before a buffer is used again has been handed back.
    std::vector<std::vector<char>> buffers(workers + 2);
    std::vector<Sha256Digest> digests;
    digests.reserve(parts);
    std::vector<std::vector<LeakEvidenceSpot>> pieces;
    bool piecesRead = true;

    const auto map = [decode](const Part& part) {
        PartRead done;
        done.digest = sha256(std::string_view(part.bytes + part.carried, part.size - part.carried));
        if (decode && part.pieceEnd > 0)
            done.read = readPiece(std::string_view(part.bytes, part.pieceEnd), part.first, part.last, done.spots);
        return done;
    };
    const auto deliver = [&](PartRead&& done) {
        digests.push_back(done.digest);
        if (!done.read) piecesRead = false;
        else if (!done.spots.empty()) pieces.push_back(std::move(done.spots));
    };
    {
        OrderedParallelMap<Part, PartRead, decltype(map)> mapped(map, workers, buffers.size() - 1);
        const char* carryFrom = nullptr;
        size_t carried = 0;
        bool firstPiece = true;
        for (size_t index = 0; index < parts; ++index) {
            const size_t offset = index * partBytes;
            const size_t count = std::min(partBytes, length - std::min(length, offset));
            std::vector<char>& buffer = buffers[index % buffers.size()];
            if (buffer.size() < carried + count) buffer.resize(carried + count);
            if (carried > 0) std::memcpy(buffer.data(), carryFrom, carried);
            if (count > 0) read(offset, count, buffer.data() + carried);

            Part part{buffer.data(), carried, carried + count};
            part.last = index + 1 == parts;
            carried = 0;
            if (decode) {
                const std::string_view bytes(part.bytes, part.size);
                const size_t cut = part.last ? std::string_view::npos : bytes.rfind(spotsMeet);
                part.pieceEnd = part.last ? part.size : cut == std::string_view::npos ? 0 : cut + 1;
                // The bytes after the piece (past the comma) open the next one.
                const size_t next = part.pieceEnd == 0 ? 0 : part.pieceEnd + 1;
                if (!part.last) {
                    carryFrom = part.bytes + next;
                    carried = part.size - next;
                }
                if (part.pieceEnd > 0) part.first = std::exchange(firstPiece, false);
            }
            mapped.submit({part}, deliver);
        }
        mapped.finish(deliver);
    }

    TextReading reading;
    reading.digest = sha256(std::string_view(reinterpret_cast<const char*>(digests.data()),
                                             digests.size() * sizeof(Sha256Digest)));
    if (!decode) return reading;
    if (piecesRead && !pieces.empty()) {
        size_t total = 0;
        for (const auto& piece : pieces) total += piece.size();
        std::vector<LeakEvidenceSpot> spots;
        spots.reserve(total);
        for (auto& piece : pieces) {
            spots.insert(spots.end(), std::make_move_iterator(piece.begin()), std::make_move_iterator(piece.end()));
            piece = {};
        }
        reading.spots = LeakEvidenceSet(std::move(spots));
        return reading;
    }
    std::string whole(length, '\0');
    if (length > 0) read(0, length, whole.data());
    reading.spots = readEvidenceSpots(whole);
    return reading;
}

} // namespace oxa::leak_record_json
