#include "infrastructure/derived/HandFactsCoding.h"

#include "application/leakmetric/LeakMetricEvidence.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace oxa::hand_facts_coding {
namespace {

uint64_t zigzag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
int64_t unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// Integers as base-128 varints (signed ones zigzagged), doubles as their eight bytes or, for a
// hand's amounts, most often as whole hundredths; texts and lists with their length first.
class Writer {
public:
    std::string bytes;

    void unsignedNumber(uint64_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<char>(value));
    }
    void number(int64_t value) { unsignedNumber(zigzag(value)); }
    void flag(bool value) { bytes.push_back(value ? 1 : 0); }
    template <typename Enum>
    void enumeration(Enum value) {
        static_assert(std::is_enum_v<Enum>);
        unsignedNumber(static_cast<uint64_t>(static_cast<std::underlying_type_t<Enum>>(value)));
    }
    void real(double value) {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes.append(raw, sizeof value);
    }
    // Most amounts of a hand (stakes, stacks, bets, results, counts, its time) are whole
    // hundredths: written as their number of hundredths, two or three bytes instead of eight.
    // Any other value (a fraction of a big blind, -0, not a number) as its eight bytes behind a
    // marker. Only a value that reads back to the same bits is written as hundredths.
    void amount(double value) {
        const double hundredths = value * 100.0;
        if (std::fabs(hundredths) < 0x1p52) {
            const auto whole = static_cast<int64_t>(std::nearbyint(hundredths));
            if (std::bit_cast<uint64_t>(static_cast<double>(whole) / 100.0) == std::bit_cast<uint64_t>(value)) {
                unsignedNumber(zigzag(whole) << 1);
                return;
            }
        }
        unsignedNumber(1);
        real(value);
    }
    void text(std::string_view value) {
        unsignedNumber(value.size());
        bytes.append(value);
    }
    void uuid(const Uuid& id) { bytes.append(reinterpret_cast<const char*>(id.bytes().data()), id.bytes().size()); }

    template <typename T, typename Write>
    void optional(const std::optional<T>& value, Write&& write) {
        flag(value.has_value());
        if (value) write(*value);
    }
    template <typename T, typename Write>
    void list(const std::vector<T>& values, Write&& write) {
        unsignedNumber(values.size());
        for (const T& value : values) write(value);
    }
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ == bytes_.size(); }

    uint64_t unsignedNumber() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<uint8_t>(take(1)[0]);
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        fail();
    }
    int64_t number() { return unzigzag(unsignedNumber()); }
    bool flag() {
        const char value = take(1)[0];
        if (value != 0 && value != 1) fail();
        return value == 1;
    }
    template <typename Enum>
    Enum enumeration(Enum last) {
        const uint64_t raw = unsignedNumber();
        if (raw > static_cast<uint64_t>(last)) fail();
        return static_cast<Enum>(raw);
    }
    double real() {
        double value = 0;
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }
    double amount() {
        const uint64_t raw = unsignedNumber();
        if (raw == 1) return real();
        if (raw & 1) fail();
        return static_cast<double>(unzigzag(raw >> 1)) / 100.0;
    }
    std::string text() { return std::string(segment()); }
    // A text's bytes where they lie.
    std::string_view segment() {
        const uint64_t size = unsignedNumber();
        if (size > bytes_.size() - at_) fail();
        return take(static_cast<size_t>(size));
    }
    size_t at() const { return at_; }
    size_t left() const { return bytes_.size() - at_; }
    Uuid uuid() {
        Uuid::Bytes raw{};
        std::memcpy(raw.data(), take(raw.size()).data(), raw.size());
        return Uuid(raw);
    }
    int integer() { return static_cast<int>(number()); }

    template <typename Read>
    auto optional(Read&& read) -> std::optional<decltype(read())> {
        if (!flag()) return std::nullopt;
        return read();
    }
    template <typename Read>
    auto list(Read&& read) -> std::vector<decltype(read())> {
        const uint64_t size = unsignedNumber();
        if (size > bytes_.size() - at_) fail(); // every element takes at least one byte
        std::vector<decltype(read())> values;
        values.reserve(static_cast<size_t>(size));
        for (uint64_t index = 0; index < size; ++index) values.push_back(read());
        return values;
    }

    [[noreturn]] static void fail() { throw HandFactsDecodingError("the derived hand facts could not be read"); }

private:
    std::string_view take(size_t count) {
        if (count > bytes_.size() - at_) fail();
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }

    std::string_view bytes_;
    size_t at_ = 0;
};

// --- cards, players, actions

void writeCard(Writer& out, const Card& card) {
    out.enumeration(card.rank);
    out.enumeration(card.suit);
}
Card readCard(Reader& in) { return Card{in.enumeration(Rank::unknown), in.enumeration(Suit::unknown)}; }

void writeCards(Writer& out, const std::vector<Card>& cards) {
    out.list(cards, [&](const Card& card) { writeCard(out, card); });
}
std::vector<Card> readCards(Reader& in) {
    return in.list([&] { return readCard(in); });
}
// Into a list that may already hold cards: its memory is used again where it is large enough.
void readCardsInto(Reader& in, std::vector<Card>& cards) {
    const uint64_t size = in.unsignedNumber();
    if (size > in.left()) Reader::fail(); // every card takes at least one byte
    cards.resize(static_cast<size_t>(size));
    for (Card& card : cards) card = readCard(in);
}

// A player name is most often one of the hand's players: written as its index plus one, or 0
// and the name.
void writeName(Writer& out, const std::string& name, const std::vector<HandPlayer>& players) {
    for (size_t index = 0; index < players.size(); ++index) {
        if (players[index].username != name) continue;
        out.unsignedNumber(index + 1);
        return;
    }
    out.unsignedNumber(0);
    out.text(name);
}
std::string readName(Reader& in, const std::vector<HandPlayer>& players) {
    const uint64_t index = in.unsignedNumber();
    if (index == 0) return in.text();
    if (index > players.size()) Reader::fail();
    return players[static_cast<size_t>(index - 1)].username;
}

constexpr uint64_t positions = static_cast<uint64_t>(Position::unknown) + 1;
constexpr uint64_t actionTypes = static_cast<uint64_t>(ActionType::unknown) + 1;

// An action's street, position and type and whether it has an amount, is all-in and the hero's
// make one number: two bytes instead of six.
void writeAction(Writer& out, const HandAction& action, const std::vector<HandPlayer>& players) {
    out.uuid(action.id);
    const uint64_t kind = (static_cast<uint64_t>(action.street) * positions + static_cast<uint64_t>(action.position)) *
                              actionTypes +
                          static_cast<uint64_t>(action.type);
    out.unsignedNumber(kind << 3 | uint64_t{action.amount.has_value()} << 2 | uint64_t{action.isAllIn} << 1 |
                       uint64_t{action.isHero});
    writeName(out, action.playerName, players);
    if (action.amount) out.amount(*action.amount);
}
HandAction readAction(Reader& in, const std::vector<HandPlayer>& players) {
    HandAction action;
    action.id = in.uuid();
    const uint64_t packed = in.unsignedNumber();
    uint64_t kind = packed >> 3;
    action.type = static_cast<ActionType>(kind % actionTypes);
    kind /= actionTypes;
    action.position = static_cast<Position>(kind % positions);
    kind /= positions;
    if (kind > static_cast<uint64_t>(Street::unknown)) Reader::fail();
    action.street = static_cast<Street>(kind);
    action.isAllIn = (packed >> 1) & 1;
    action.isHero = packed & 1;
    action.playerName = readName(in, players);
    if ((packed >> 2) & 1) action.amount = in.amount();
    return action;
}

void writeHand(Writer& out, const ParsedHand& hand) {
    out.uuid(hand.id);
    out.optional(hand.pokerIdentityID, [&](const PokerIdentityID& id) { out.uuid(id.rawValue); });
    out.text(hand.site);
    out.text(hand.handNumber);
    out.amount(hand.timestamp.secondsSinceReferenceDate);
    out.optional(hand.sourceTimeZoneOffsetSeconds, [&](int offset) { out.number(offset); });
    out.optional(hand.sourceTimeZoneAbbreviation, [&](const std::string& text) { out.text(text); });
    out.text(hand.tableName);
    out.number(hand.tableSize);
    out.optional(hand.currencyCode, [&](const std::string& text) { out.text(text); });
    out.enumeration(hand.gameFormat);
    out.optional(hand.tournamentContext, [&](const TournamentContext& context) {
        out.text(context.tournamentId);
        out.optional(context.level, [&](const std::string& text) { out.text(text); });
        for (const auto* amount : {&context.ante, &context.buyIn, &context.bounty, &context.fee})
            out.optional(*amount, [&](double value) { out.amount(value); });
        out.optional(context.currencyCode, [&](const std::string& text) { out.text(text); });
    });
    out.amount(hand.blinds.small);
    out.amount(hand.blinds.big);
    out.number(hand.buttonSeat);
    out.text(hand.heroUsername);
    out.number(hand.heroSeat);
    out.enumeration(hand.heroPosition);
    out.optional(hand.heroHoleCards, [&](const std::vector<Card>& cards) { writeCards(out, cards); });
    writeCards(out, hand.board);
    out.enumeration(hand.finalStreet);
    out.amount(hand.pot);
    out.amount(hand.rake);
    out.amount(hand.heroResult);
    out.list(hand.players, [&](const HandPlayer& player) {
        out.text(player.username);
        out.number(player.seat);
        out.enumeration(player.position);
        out.amount(player.startingStack);
        out.optional(player.holeCards, [&](const std::vector<Card>& cards) { writeCards(out, cards); });
    });
    out.list(hand.actions, [&](const HandAction& action) { writeAction(out, action, hand.players); });
}

ParsedHand readHand(Reader& in) {
    ParsedHand hand;
    hand.id = in.uuid();
    hand.pokerIdentityID = in.optional([&] { return PokerIdentityID{in.uuid()}; });
    hand.site = in.text();
    hand.handNumber = in.text();
    hand.timestamp = Date{in.amount()};
    hand.sourceTimeZoneOffsetSeconds = in.optional([&] { return in.integer(); });
    hand.sourceTimeZoneAbbreviation = in.optional([&] { return in.text(); });
    hand.tableName = in.text();
    hand.tableSize = in.integer();
    hand.currencyCode = in.optional([&] { return in.text(); });
    hand.gameFormat = in.enumeration(GameFormat::tournament);
    hand.tournamentContext = in.optional([&] {
        TournamentContext context;
        context.tournamentId = in.text();
        context.level = in.optional([&] { return in.text(); });
        for (auto* amount : {&context.ante, &context.buyIn, &context.bounty, &context.fee})
            *amount = in.optional([&] { return in.amount(); });
        context.currencyCode = in.optional([&] { return in.text(); });
        return context;
    });
    hand.blinds.small = in.amount();
    hand.blinds.big = in.amount();
    hand.buttonSeat = in.integer();
    hand.heroUsername = in.text();
    hand.heroSeat = in.integer();
    hand.heroPosition = in.enumeration(Position::unknown);
    hand.heroHoleCards = in.optional([&] { return readCards(in); });
    hand.board = readCards(in);
    hand.finalStreet = in.enumeration(Street::unknown);
    hand.pot = in.amount();
    hand.rake = in.amount();
    hand.heroResult = in.amount();
    hand.players = in.list([&] {
        HandPlayer player;
        player.username = in.text();
        player.seat = in.integer();
        player.position = in.enumeration(Position::unknown);
        player.startingStack = in.amount();
        player.holeCards = in.optional([&] { return readCards(in); });
        return player;
    });
    hand.actions = in.list([&] { return readAction(in, hand.players); });
    return hand;
}

// --- opportunities: identifiers and actions that repeat the hand's are written as references

// A spot's decision: where, what and with which cards, before the pot.
void writeSpotDecision(Writer& out, const LeakEvidenceSpot& spot) {
    out.enumeration(spot.street);
    out.enumeration(spot.kind);
    out.enumeration(spot.heroActionType);
    out.enumeration(spot.heroPosition);
    writeCards(out, spot.heroCards);
    writeCards(out, spot.boardCards);
    out.optional(spot.potBeforeDecisionBB, [&](double value) { out.amount(value); });
}
void readSpotDecision(Reader& in, LeakEvidenceSpot& spot) {
    spot.street = in.enumeration(Street::unknown);
    spot.kind = in.enumeration(DecisionOpportunityKind::turnBarrelContinuation);
    spot.heroActionType = in.enumeration(ActionType::unknown);
    spot.heroPosition = in.enumeration(Position::unknown);
    readCardsInto(in, spot.heroCards);
    readCardsInto(in, spot.boardCards);
    spot.potBeforeDecisionBB = in.optional([&] { return in.amount(); });
}

void writeHandId(Writer& out, const Uuid& id, const ParsedHand& hand) {
    out.flag(id == hand.id);
    if (id != hand.id) out.uuid(id);
}
Uuid readHandId(Reader& in, const ParsedHand& hand) { return in.flag() ? hand.id : in.uuid(); }

// An action id is most often one of the hand's actions': written as its index plus one, or 0
// and the id.
void writeActionId(Writer& out, const Uuid& id, const ParsedHand& hand) {
    for (size_t index = 0; index < hand.actions.size(); ++index) {
        if (hand.actions[index].id != id) continue;
        out.unsignedNumber(index + 1);
        return;
    }
    out.unsignedNumber(0);
    out.uuid(id);
}
Uuid readActionId(Reader& in, const ParsedHand& hand) {
    const uint64_t index = in.unsignedNumber();
    if (index == 0) return in.uuid();
    if (index > hand.actions.size()) Reader::fail();
    return hand.actions[static_cast<size_t>(index - 1)].id;
}

void writePressure(Writer& out, const LeakVillainPressure& pressure, const ParsedHand& hand) {
    writeActionId(out, pressure.actionId, hand);
    writeName(out, pressure.playerName, hand.players);
    out.enumeration(pressure.actionType);
    out.optional(pressure.amountBB, [&](double value) { out.amount(value); });
    out.optional(pressure.potBeforeActionBB, [&](double value) { out.amount(value); });
}
LeakVillainPressure readPressure(Reader& in, const ParsedHand& hand) {
    LeakVillainPressure pressure;
    pressure.actionId = readActionId(in, hand);
    pressure.playerName = readName(in, hand.players);
    pressure.actionType = in.enumeration(ActionType::unknown);
    pressure.amountBB = in.optional([&] { return in.amount(); });
    pressure.potBeforeActionBB = in.optional([&] { return in.amount(); });
    return pressure;
}

void writeDecision(Writer& out, const DecisionOpportunity& decision, const ParsedHand& hand) {
    writeHandId(out, decision.handId, hand);
    out.number(decision.decisionPointIndex);
    const bool handAction = decision.decisionPointIndex >= 0 &&
                            decision.decisionPointIndex < static_cast<int64_t>(hand.actions.size()) &&
                            hand.actions[static_cast<size_t>(decision.decisionPointIndex)] == decision.heroAction;
    out.flag(handAction);
    if (!handAction) writeAction(out, decision.heroAction, hand.players);
    const LeakEvidenceSpot& spot = decision.evidenceSpot;
    writeHandId(out, spot.handId, hand);
    out.flag(spot.heroActionId == decision.heroAction.id);
    if (spot.heroActionId != decision.heroAction.id) out.uuid(spot.heroActionId);
    writeSpotDecision(out, spot);
    out.optional(spot.villainPressure, [&](const LeakVillainPressure& pressure) { writePressure(out, pressure, hand); });
}
DecisionOpportunity readDecision(Reader& in, const ParsedHand& hand) {
    DecisionOpportunity decision;
    decision.handId = readHandId(in, hand);
    decision.decisionPointIndex = in.number();
    if (in.flag()) {
        if (decision.decisionPointIndex < 0 || decision.decisionPointIndex >= static_cast<int64_t>(hand.actions.size()))
            Reader::fail();
        decision.heroAction = hand.actions[static_cast<size_t>(decision.decisionPointIndex)];
    } else {
        decision.heroAction = readAction(in, hand.players);
    }
    LeakEvidenceSpot& spot = decision.evidenceSpot;
    spot.handId = readHandId(in, hand);
    spot.heroActionId = in.flag() ? decision.heroAction.id : in.uuid();
    readSpotDecision(in, spot);
    spot.villainPressure = in.optional([&] { return readPressure(in, hand); });
    return decision;
}

void writeSpotContext(Writer& out, const SpotContext& context, const ParsedHand& hand) {
    writeHandId(out, context.handID, hand);
    out.number(context.decisionPointIndex);
    out.enumeration(context.street);
    out.enumeration(context.heroPosition);
    out.enumeration(context.potType);
    out.enumeration(context.tableShape);
    out.enumeration(context.heroRole);
    out.enumeration(context.positionRole);
    out.enumeration(context.pressure);
    out.optional(context.betSizeBucket, [&](BetSizeBucket bucket) { out.enumeration(bucket); });
    out.optional(context.boardTexture, [&](const BoardTexture& texture) {
        out.enumeration(texture.wetness);
        out.enumeration(texture.pairing);
        out.enumeration(texture.suitTexture);
        out.enumeration(texture.highCard);
        out.enumeration(texture.connectivity);
    });
    out.enumeration(context.aggressionRole);
    out.optional(context.sprBucket, [&](SPRBucket bucket) { out.enumeration(bucket); });
    out.optional(context.effectiveStackBucket, [&](StackDepthBucket bucket) { out.enumeration(bucket); });
    out.optional(context.tournamentStackBucket, [&](TournamentStackBucket bucket) { out.enumeration(bucket); });
}
SpotContext readSpotContext(Reader& in, const ParsedHand& hand) {
    SpotContext context;
    context.handID = readHandId(in, hand);
    context.decisionPointIndex = in.number();
    context.street = in.enumeration(Street::unknown);
    context.heroPosition = in.enumeration(Position::unknown);
    context.potType = in.enumeration(PotTypeTag::unknown);
    context.tableShape = in.enumeration(TableShapeTag::unknown);
    context.heroRole = in.enumeration(HeroRoleTag::unknown);
    context.positionRole = in.enumeration(PositionRoleTag::unknown);
    context.pressure = in.enumeration(PressureTag::facingAllIn);
    context.betSizeBucket = in.optional([&] { return in.enumeration(BetSizeBucket::overbet); });
    context.boardTexture = in.optional([&] {
        BoardTexture texture;
        texture.wetness = in.enumeration(BoardWetnessTag::unknown);
        texture.pairing = in.enumeration(BoardPairingTag::unknown);
        texture.suitTexture = in.enumeration(BoardSuitTextureTag::unknown);
        texture.highCard = in.enumeration(BoardHighCardTag::unknown);
        texture.connectivity = in.enumeration(BoardConnectivityTag::unknown);
        return texture;
    });
    context.aggressionRole = in.enumeration(AggressionRoleTag::unknown);
    context.sprBucket = in.optional([&] { return in.enumeration(SPRBucket::high); });
    context.effectiveStackBucket = in.optional([&] { return in.enumeration(StackDepthBucket::deep); });
    context.tournamentStackBucket = in.optional([&] { return in.enumeration(TournamentStackBucket::deep); });
    return context;
}

void writeOpportunity(Writer& out, const LeakOpportunity& opportunity, const ParsedHand& hand) {
    writeHandId(out, opportunity.handId, hand);
    out.enumeration(opportunity.category);
    out.enumeration(opportunity.heroPosition);
    out.optional(opportunity.decision, [&](const DecisionOpportunity& decision) { writeDecision(out, decision, hand); });
    out.optional(opportunity.spotContext, [&](const SpotContext& context) { writeSpotContext(out, context, hand); });
    out.unsignedNumber(opportunity.payload.index());
    std::visit(
        [&](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, PreflopOpportunityContext>) {
                // The eight flags as the bits of one byte.
                const bool flags[] = {payload.heroEnteredPot,        payload.unopenedBeforeHero,
                                      payload.openRaiseWasFirstVoluntaryAction, payload.heroFacingOpen,
                                      payload.heroFacingOpenNoAllIn, payload.heroFacingAllIn,
                                      payload.hasInterveningVoluntaryActionAfterOpenBeforeHero, payload.heroOpenedPot};
                uint64_t packed = 0;
                for (size_t bit = 0; bit < std::size(flags); ++bit) packed |= uint64_t{flags[bit]} << bit;
                out.unsignedNumber(packed);
                out.optional(payload.openRaiserPosition, [&](Position position) { out.enumeration(position); });
                out.optional(payload.openRaiserActionType, [&](ActionType type) { out.enumeration(type); });
                out.optional(payload.threeBetResponse,
                             [&](const DecisionOpportunity& decision) { writeDecision(out, decision, hand); });
            } else if constexpr (std::is_same_v<Payload, CBetOpportunityContext>) {
                out.number(payload.playersSeeingFlop);
            } else if constexpr (std::is_same_v<Payload, AggressionOpportunityContext>) {
                writePressure(out, payload.villainPressure, hand);
                out.optional(payload.heroResponse,
                             [&](const DecisionOpportunity& decision) { writeDecision(out, decision, hand); });
            } else if constexpr (std::is_same_v<Payload, PassiveInPositionPayload>) {
                out.flag(payload.stayedPassive);
            } else {
                out.flag(payload.flopCBetWasCalled);
            }
        },
        opportunity.payload);
}

LeakOpportunity readOpportunity(Reader& in, const ParsedHand& hand) {
    LeakOpportunity opportunity;
    opportunity.handId = readHandId(in, hand);
    opportunity.category = in.enumeration(LeakOpportunityCategory::turnBarrel);
    opportunity.heroPosition = in.enumeration(Position::unknown);
    opportunity.decision = in.optional([&] { return readDecision(in, hand); });
    opportunity.spotContext = in.optional([&] { return readSpotContext(in, hand); });
    switch (in.unsignedNumber()) {
    case 0: {
        PreflopOpportunityContext payload;
        bool* flags[] = {&payload.heroEnteredPot,        &payload.unopenedBeforeHero,
                         &payload.openRaiseWasFirstVoluntaryAction, &payload.heroFacingOpen,
                         &payload.heroFacingOpenNoAllIn, &payload.heroFacingAllIn,
                         &payload.hasInterveningVoluntaryActionAfterOpenBeforeHero, &payload.heroOpenedPot};
        const uint64_t packed = in.unsignedNumber();
        if (packed >> std::size(flags)) Reader::fail();
        for (size_t bit = 0; bit < std::size(flags); ++bit) *flags[bit] = (packed >> bit) & 1;
        payload.openRaiserPosition = in.optional([&] { return in.enumeration(Position::unknown); });
        payload.openRaiserActionType = in.optional([&] { return in.enumeration(ActionType::unknown); });
        payload.threeBetResponse = in.optional([&] { return readDecision(in, hand); });
        opportunity.payload = std::move(payload);
        break;
    }
    case 1: opportunity.payload = CBetOpportunityContext{in.integer()}; break;
    case 2: {
        AggressionOpportunityContext payload;
        payload.villainPressure = readPressure(in, hand);
        payload.heroResponse = in.optional([&] { return readDecision(in, hand); });
        opportunity.payload = std::move(payload);
        break;
    }
    case 3: opportunity.payload = PassiveInPositionPayload{in.flag()}; break;
    case 4: opportunity.payload = TurnBarrelPayload{in.flag()}; break;
    default: Reader::fail();
    }
    return opportunity;
}

// --- the light part

void writeContext(Writer& out, const GradingContext& context) {
    out.enumeration(context.format);
    out.enumeration(context.players);
    out.optional(context.stakes, [&](GradingStakes stakes) { out.enumeration(stakes); });
    out.optional(context.stack, [&](GradingStack stack) { out.enumeration(stack); });
    out.optional(context.ante, [&](bool ante) { out.flag(ante); });
    out.optional(context.position, [&](Position position) { out.enumeration(position); });
    out.optional(context.opener, [&](Position position) { out.enumeration(position); });
}
GradingContext readContext(Reader& in) {
    GradingContext context;
    context.format = in.enumeration(GameFormat::tournament);
    context.players = in.enumeration(GradingPlayers::fullRing);
    context.stakes = in.optional([&] { return in.enumeration(GradingStakes::high); });
    context.stack = in.optional([&] { return in.enumeration(GradingStack::pushFold); });
    context.ante = in.optional([&] { return in.flag(); });
    context.position = in.optional([&] { return in.enumeration(Position::unknown); });
    context.opener = in.optional([&] { return in.enumeration(Position::unknown); });
    return context;
}

} // namespace

std::string encodeLight(const HandFacts& facts) {
    Writer out;
    const HandStatFacts& stats = facts.stats;
    const bool flags[] = {stats.preflopDecision,     stats.vpip,          stats.pfr,
                          stats.sawFlop,             stats.showdown,      stats.wonShowdown,
                          stats.threeBetOpportunity, stats.threeBetHit,   stats.threeBetResponded,
                          stats.threeBetFolded,      stats.foldToCbetOpportunity, stats.foldedToCbet};
    uint64_t packed = 0;
    for (size_t bit = 0; bit < std::size(flags); ++bit) packed |= static_cast<uint64_t>(flags[bit]) << bit;
    out.unsignedNumber(packed);
    out.optional(stats.cbet, [&](bool cbet) { out.flag(cbet); });
    out.number(stats.postflopAggressive);
    out.number(stats.postflopCalls);
    out.enumeration(stats.heroPosition);
    out.amount(stats.heroResult);
    out.amount(stats.bigBlind);
    writeContext(out, facts.gradingContext);
    out.list(facts.gradingObservations, [&](const GradingObservation& observation) {
        out.enumeration(observation.stat);
        writeContext(out, observation.context);
        out.amount(observation.events);
        out.amount(observation.opportunities);
    });
    return std::move(out.bytes);
}

void decodeLight(std::string_view bytes, HandFacts& facts) {
    Reader in(bytes);
    HandStatFacts& stats = facts.stats;
    const uint64_t packed = in.unsignedNumber();
    bool* flags[] = {&stats.preflopDecision,     &stats.vpip,          &stats.pfr,
                     &stats.sawFlop,             &stats.showdown,      &stats.wonShowdown,
                     &stats.threeBetOpportunity, &stats.threeBetHit,   &stats.threeBetResponded,
                     &stats.threeBetFolded,      &stats.foldToCbetOpportunity, &stats.foldedToCbet};
    if (packed >> std::size(flags)) Reader::fail();
    for (size_t bit = 0; bit < std::size(flags); ++bit) *flags[bit] = (packed >> bit) & 1;
    stats.cbet = in.optional([&] { return in.flag(); });
    stats.postflopAggressive = in.number();
    stats.postflopCalls = in.number();
    stats.heroPosition = in.enumeration(Position::unknown);
    stats.heroResult = in.amount();
    stats.bigBlind = in.amount();
    facts.gradingContext = readContext(in);
    facts.gradingObservations = in.list([&] {
        GradingObservation observation;
        observation.stat = in.enumeration(GradingStat::smallBlindFoldToSteal);
        observation.context = readContext(in);
        observation.events = in.amount();
        observation.opportunities = in.amount();
        return observation;
    });
    if (!in.atEnd()) Reader::fail();
}

std::string encodeHeavy(const HandFacts& facts) {
    Writer out;
    out.bytes.reserve(1024);
    writeHand(out, facts.hand);
    out.list(facts.opportunities, [&](const LeakOpportunity& opportunity) { writeOpportunity(out, opportunity, facts.hand); });
    return std::move(out.bytes);
}

void decodeHeavy(std::string_view bytes, HandFacts& facts) {
    Reader in(bytes);
    facts.hand = readHand(in);
    facts.opportunities = in.list([&] { return readOpportunity(in, facts.hand); });
    if (!in.atEnd()) Reader::fail();
}


// --- what detection counted over a block

namespace {

void writeSpot(Writer& out, const LeakEvidenceSpot& spot) {
    out.uuid(spot.handId);
    out.uuid(spot.heroActionId);
    writeSpotDecision(out, spot);
    out.optional(spot.villainPressure, [&](const LeakVillainPressure& pressure) {
        out.uuid(pressure.actionId);
        out.text(pressure.playerName);
        out.enumeration(pressure.actionType);
        out.optional(pressure.amountBB, [&](double value) { out.real(value); });
        out.optional(pressure.potBeforeActionBB, [&](double value) { out.real(value); });
    });
}
// Reads a spot over `spot`, in place: a list of hundreds of thousands of spots is read without
// making each one apart and moving it into its place.
void readSpot(Reader& in, LeakEvidenceSpot& spot) {
    spot.handId = in.uuid();
    spot.heroActionId = in.uuid();
    readSpotDecision(in, spot);
    if (!in.flag()) {
        spot.villainPressure.reset();
        return;
    }
    LeakVillainPressure& pressure = spot.villainPressure ? *spot.villainPressure : spot.villainPressure.emplace();
    pressure.actionId = in.uuid();
    pressure.playerName.assign(in.segment());
    pressure.actionType = in.enumeration(ActionType::unknown);
    pressure.amountBB = in.optional([&] { return in.real(); });
    pressure.potBeforeActionBB = in.optional([&] { return in.real(); });
}

// A side's spots are written as one segment after their counts, so that a reader adding up
// blocks skips them and reads them only for the side a result takes.
void writeSide(Writer& out, const std::optional<std::vector<LeakEvidenceSpot>>& spots, int64_t total,
               int64_t distinct) {
    out.flag(spots.has_value());
    if (!spots) {
        out.number(total);
        out.number(distinct);
        return;
    }
    out.number(static_cast<int64_t>(spots->size()));
    out.number(LeakMetricEvidence::distinctCount(*spots));
    Writer segment;
    for (const LeakEvidenceSpot& spot : *spots) writeSpot(segment, spot);
    out.text(segment.bytes);
}

struct SideSegment {
    size_t offset = 0;
    size_t size = 0;
    int64_t count = 0;
};

// Reads a side as its counts, as a dropped side reads; where its spots lie when it listed them.
std::optional<SideSegment> readSide(Reader& in, int64_t& total, int64_t& distinct, bool& dropped) {
    const bool listed = in.flag();
    total = in.number();
    distinct = in.number();
    dropped = true;
    if (!listed) return std::nullopt;
    if (total < 0 || distinct < 0 || distinct > total) Reader::fail();
    SideSegment side;
    side.count = total;
    const std::string_view bytes = in.segment();
    side.size = bytes.size();
    side.offset = in.at() - bytes.size();
    return side;
}

// The listed spots of a side of a tally that may hold them elsewhere.
std::optional<std::vector<LeakEvidenceSpot>> sideSpots(const MeasuredBlock& block, size_t definition,
                                                       const LeakMetricTally& tally, bool events) {
    if (!(events ? tally.eventsDropped : tally.nonEventsDropped)) return events ? tally.events : tally.nonEvents;
    if (!block.evidence) return std::nullopt;
    return block.evidence->spots(definition, events);
}

void writeTally(Writer& out, const MeasuredBlock& block, size_t definition, const LeakMetricTally& tally) {
    for (const int64_t count : {tally.denominator, tally.candidates, tally.eligible, tally.decisions, tally.supported,
                                tally.secondarySample, tally.secondaryEvents, tally.primaryEvents})
        out.number(count);
    writeSide(out, sideSpots(block, definition, tally, true), tally.eventTotal, tally.distinctEvents);
    writeSide(out, sideSpots(block, definition, tally, false), tally.nonEventTotal, tally.distinctNonEvents);
    out.list(tally.exclusions, [&](const LeakMetricExclusionCount& exclusion) {
        out.text(exclusion.reason);
        out.number(exclusion.count);
    });
}

// The spots of a decoded block, read from its bytes when a result takes them.
class CodedBlockEvidence final : public BlockEvidence {
public:
    using Sides = std::pair<std::optional<SideSegment>, std::optional<SideSegment>>; // events, non-events

    CodedBlockEvidence(std::shared_ptr<const std::string> bytes, std::vector<Sides> sides)
        : bytes_(std::move(bytes)), sides_(std::move(sides)) {}

    std::optional<std::vector<LeakEvidenceSpot>> spots(size_t definition, bool events) const override {
        if (definition >= sides_.size()) return std::nullopt;
        const std::optional<SideSegment>& side = events ? sides_[definition].first : sides_[definition].second;
        if (!side) return std::nullopt;
        std::vector<LeakEvidenceSpot> spots(static_cast<size_t>(side->count));
        read(*side, spots.data());
        return spots;
    }

    std::optional<size_t> spotCount(size_t definition, bool events) const override {
        if (definition >= sides_.size()) return std::nullopt;
        const std::optional<SideSegment>& side = events ? sides_[definition].first : sides_[definition].second;
        if (!side) return std::nullopt;
        return static_cast<size_t>(side->count);
    }

    void readSpots(size_t definition, bool events, LeakEvidenceSpot* into) const override {
        if (definition >= sides_.size()) return;
        const std::optional<SideSegment>& side = events ? sides_[definition].first : sides_[definition].second;
        if (side) read(*side, into);
    }

private:
    void read(const SideSegment& side, LeakEvidenceSpot* into) const {
        Reader in(std::string_view(*bytes_).substr(side.offset, side.size));
        for (int64_t index = 0; index < side.count; ++index) readSpot(in, into[index]);
        if (!in.atEnd()) Reader::fail();
    }

    std::shared_ptr<const std::string> bytes_;
    std::vector<Sides> sides_;
};

LeakMetricTally readTally(Reader& in, CodedBlockEvidence::Sides& sides) {
    LeakMetricTally tally;
    for (int64_t* count : {&tally.denominator, &tally.candidates, &tally.eligible, &tally.decisions, &tally.supported,
                           &tally.secondarySample, &tally.secondaryEvents, &tally.primaryEvents})
        *count = in.number();
    sides.first = readSide(in, tally.eventTotal, tally.distinctEvents, tally.eventsDropped);
    sides.second = readSide(in, tally.nonEventTotal, tally.distinctNonEvents, tally.nonEventsDropped);
    tally.exclusions = in.list([&] {
        LeakMetricExclusionCount exclusion;
        exclusion.reason = in.text();
        exclusion.count = in.number();
        return exclusion;
    });
    return tally;
}

// FNV-1a over the block's bytes: a block whose bytes were damaged is counted again rather than
// read, since its spots are read only later, when nothing can be counted again any more.
uint64_t checksum(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char byte : bytes) {
        hash ^= static_cast<uint8_t>(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

void writeStatsSum(Writer& out, const StatsService::StatsSum& sum) {
    const PlayerStatOpportunityCounts& counts = sum.counts;
    for (const int64_t count :
         {counts.totalHands, counts.preflopDecisionHands, counts.vpipHands, counts.pfrHands, counts.threeBetHands,
          counts.threeBetOpportunities, counts.cbetHands, counts.cbetOpportunities, counts.foldToCbetHands,
          counts.foldToCbetOpportunities, counts.showdownHands, counts.flopsSeen, sum.showdownsWon,
          sum.postflopAggressive, sum.postflopCalls, sum.threeBetResponses, sum.threeBetFolds})
        out.number(count);
    out.real(sum.totalProfit);
    out.real(sum.bigBlinds);
    out.unsignedNumber(sum.positions.size());
    for (const auto& [position, positionSum] : sum.positions) {
        out.enumeration(position);
        out.number(positionSum.hands);
        out.number(positionSum.preflopDecisionHands);
        out.number(positionSum.vpipHands);
        out.number(positionSum.pfrHands);
        out.real(positionSum.profit);
        out.real(positionSum.bigBlindsWon);
    }
}
StatsService::StatsSum readStatsSum(Reader& in) {
    StatsService::StatsSum sum;
    PlayerStatOpportunityCounts& counts = sum.counts;
    for (int64_t* count :
         {&counts.totalHands, &counts.preflopDecisionHands, &counts.vpipHands, &counts.pfrHands, &counts.threeBetHands,
          &counts.threeBetOpportunities, &counts.cbetHands, &counts.cbetOpportunities, &counts.foldToCbetHands,
          &counts.foldToCbetOpportunities, &counts.showdownHands, &counts.flopsSeen, &sum.showdownsWon,
          &sum.postflopAggressive, &sum.postflopCalls, &sum.threeBetResponses, &sum.threeBetFolds})
        *count = in.number();
    sum.totalProfit = in.real();
    sum.bigBlinds = in.real();
    const uint64_t positions = in.unsignedNumber();
    for (uint64_t index = 0; index < positions; ++index) {
        auto& positionSum = sum.positions[in.enumeration(Position::unknown)];
        positionSum.hands = in.number();
        positionSum.preflopDecisionHands = in.number();
        positionSum.vpipHands = in.number();
        positionSum.pfrHands = in.number();
        positionSum.profit = in.real();
        positionSum.bigBlindsWon = in.real();
    }
    return sum;
}

} // namespace

void writeObservationSums(Writer& out, const GradingObservationSums& sums) {
    out.list(sums.sums(), [&](const GradingObservation& observation) {
        out.enumeration(observation.stat);
        writeContext(out, observation.context);
        out.real(observation.events);
        out.real(observation.opportunities);
    });
}
GradingObservationSums readObservationSums(Reader& in) {
    GradingObservationSums sums;
    const uint64_t observations = in.unsignedNumber();
    for (uint64_t index = 0; index < observations; ++index) {
        GradingObservation observation;
        observation.stat = in.enumeration(GradingStat::smallBlindFoldToSteal);
        observation.context = readContext(in);
        observation.events = in.real();
        observation.opportunities = in.real();
        sums.add(observation);
    }
    return sums;
}

std::string encodeBlock(const MeasuredBlock& block) {
    Writer out;
    writeObservationSums(out, block.observations);
    out.list(block.rangeStats, [&](const StatsService::StatsSum& sum) { writeStatsSum(out, sum); });
    out.unsignedNumber(block.tallies.size());
    for (size_t definition = 0; definition < block.tallies.size(); ++definition)
        out.optional(block.tallies[definition],
                     [&](const LeakMetricTally& tally) { writeTally(out, block, definition, tally); });
    const uint64_t sum = checksum(out.bytes);
    out.bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    return std::move(out.bytes);
}

MeasuredBlock decodeBlock(std::shared_ptr<const std::string> bytes) {
    uint64_t sum = 0;
    if (bytes->size() < sizeof sum) Reader::fail();
    const std::string_view content = std::string_view(*bytes).substr(0, bytes->size() - sizeof sum);
    std::memcpy(&sum, bytes->data() + content.size(), sizeof sum);
    if (sum != checksum(content)) Reader::fail();
    Reader in(content);
    MeasuredBlock block;
    block.observations = readObservationSums(in);
    block.rangeStats = in.list([&] { return readStatsSum(in); });
    std::vector<CodedBlockEvidence::Sides> sides;
    block.tallies = in.list([&] {
        sides.emplace_back();
        return in.optional([&] { return readTally(in, sides.back()); });
    });
    if (!in.atEnd()) Reader::fail();
    block.evidence = std::make_shared<CodedBlockEvidence>(std::move(bytes), std::move(sides));
    return block;
}

std::string encodeProfileBlock(const ProfileBlock& block) {
    Writer out;
    writeStatsSum(out, block.stats);
    writeObservationSums(out, block.observations);
    return std::move(out.bytes);
}

ProfileBlock decodeProfileBlock(std::string_view bytes) {
    Reader in(bytes);
    ProfileBlock block;
    block.stats = readStatsSum(in);
    block.observations = readObservationSums(in);
    if (!in.atEnd()) Reader::fail();
    return block;
}

} // namespace oxa::hand_facts_coding
