#include "infrastructure/database/records/LeakRecordJSON.h"

#include "infrastructure/database/records/RecordJSONText.h"

namespace oxa::leak_record_json {
namespace {

using namespace record_json_text;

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
    writer.raw("{\"actionId\":\"");
    writer.raw(pressure.actionId.string());
    writer.raw("\",\"actionType\":");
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
    writer.raw(",\"handId\":\"");
    writer.raw(spot.handId.string());
    writer.raw("\",\"heroActionId\":\"");
    writer.raw(spot.heroActionId.string());
    writer.raw("\",\"heroActionType\":");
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

bool uuid(Reader& reader, Uuid& value) {
    std::string_view text;
    if (!reader.string(text)) return false;
    const auto parsed = Uuid::parse(text);
    if (!parsed) return false;
    value = *parsed;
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
            return readCards(reader, spot.boardCards);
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
            return readCards(reader, spot.heroCards);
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

} // namespace

std::optional<std::string> writeEvidenceSpots(const LeakEvidenceSet& spots) {
    Writer writer(2 + spots.count() * 420);
    writer.raw('[');
    for (size_t index = 0; index < spots.count(); ++index) {
        if (index > 0) writer.raw(',');
        if (!writeSpot(writer, spots[index])) return std::nullopt;
    }
    writer.raw(']');
    return writer.take();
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
