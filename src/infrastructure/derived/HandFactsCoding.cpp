/*
 * Packs a hand's facts into compact bytes and rebuilds them, in two parts that are decoded
 * independently: a light one with the statistics, grading context and observations, and a heavy
 * one with the hand and its opportunities. Writers and readers come in pairs that must handle the
 * same fields in the same order, because the bytes carry no field names or version. The hand goes
 * first in the heavy part, since later names, action ids and decisions may be mere references into
 * its players and actions. On reading, enumerations, references and list counts are checked
 * against their bounds, and both decoders refuse leftover bytes.
 */
#include "infrastructure/derived/HandFactsCoding.h"

#include "infrastructure/derived/HandFactsByteCoding.h"

#include <cstdint>

namespace oxa::hand_facts_coding {
namespace {

// --- cards, players, actions

void writeCard(Writer& out, const Card& card) {
    out.enumeration(card.rank);
    out.enumeration(card.suit);
}
// The braces matter: a braced list is evaluated from left to right, so the rank is read before the
// suit, as they were written. Each unknown value is the highest one accepted.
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
    // Checked before the resize, so that a damaged count cannot demand a huge allocation.
    if (size > in.left()) Reader::fail(); // every card takes at least one byte
    // Cards kept by the resize are overwritten in the loop below. If a read fails there, the list
    // is left partly filled.
    cards.resize(static_cast<size_t>(size));
    for (Card& card : cards) card = readCard(in);
}

// A player name is most often one of the hand's players: written as its index plus one, or 0
// and the name.
void writeName(Writer& out, const std::string& name, const std::vector<HandPlayer>& players) {
    // The first player with the name wins. For a name held by the third player the single number 3
    // is written; with duplicate names the reader still gets the same text back.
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
    // Valid references run from 1 to the number of players. This works only when the players are
    // those the name was written with, in the same order.
    if (index > players.size()) Reader::fail();
    return players[static_cast<size_t>(index - 1)].username;
}

// These two counts are the bases of the packed action number, and they rely on unknown being the
// last enumerator. Adding an enumerator to either type changes the base, so bytes written earlier
// would unpack to other actions.
constexpr uint64_t positions = static_cast<uint64_t>(Position::unknown) + 1;
constexpr uint64_t actionTypes = static_cast<uint64_t>(ActionType::unknown) + 1;

// An action's street, position and type and whether it has an amount, is all-in and the hero's
// make one number: two bytes instead of six.
void writeAction(Writer& out, const HandAction& action, const std::vector<HandPlayer>& players) {
    out.uuid(action.id);
    // Street, position and type are the digits of one number in mixed bases. If there were 10
    // positions and 8 action types, street 2, position 3 and type 4 would give (2 * 10 + 3) * 8 +
    // 4 = 188.
    const uint64_t kind = (static_cast<uint64_t>(action.street) * positions + static_cast<uint64_t>(action.position)) *
                              actionTypes +
                          static_cast<uint64_t>(action.type);
    // The three low bits are, from the top, has an amount, is all-in and is the hero's. A kind of
    // 188 with an amount, not all-in, by the hero becomes 188 * 8 + 4 + 1 = 1505, which fits a
    // two-byte varint.
    out.unsignedNumber(kind << 3 | uint64_t{action.amount.has_value()} << 2 | uint64_t{action.isAllIn} << 1 |
                       uint64_t{action.isHero});
    writeName(out, action.playerName, players);
    // The amount needs no presence flag of its own, as bit 2 of the packed number already tells
    // the reader whether one follows.
    if (action.amount) out.amount(*action.amount);
}
HandAction readAction(Reader& in, const std::vector<HandPlayer>& players) {
    HandAction action;
    action.id = in.uuid();
    const uint64_t packed = in.unsignedNumber();
    // The digits come off in the reverse order of packing: 188 with 8 types leaves type 4 and 23,
    // and 23 with 10 positions leaves position 3 and street 2.
    uint64_t kind = packed >> 3;
    action.type = static_cast<ActionType>(kind % actionTypes);
    kind /= actionTypes;
    action.position = static_cast<Position>(kind % positions);
    kind /= positions;
    // A remainder is below its base by nature, so type and position cannot be out of range.
    // Whatever is left over is the street, the one digit a damaged number can make too large.
    if (kind > static_cast<uint64_t>(Street::unknown)) Reader::fail();
    action.street = static_cast<Street>(kind);
    action.isAllIn = (packed >> 1) & 1;
    action.isHero = packed & 1;
    action.playerName = readName(in, players);
    if ((packed >> 2) & 1) action.amount = in.amount();
    return action;
}

// The order of these calls is the stored layout. A field added, removed or moved here needs the
// same change in readHand, and bytes already stored in the former layout can no longer be read
// correctly.
void writeHand(Writer& out, const ParsedHand& hand) {
    out.uuid(hand.id);
    out.optional(hand.pokerIdentityID, [&](const PokerIdentityID& id) { out.uuid(id.rawValue); });
    out.text(hand.site);
    out.text(hand.handNumber);
    // A time in whole hundredths of a second takes the short form: 700000000.25 seconds becomes
    // 70000000025 hundredths and six bytes. A finer time takes nine, the marker and the eight
    // bytes of the double.
    out.amount(hand.timestamp.secondsSinceReferenceDate);
    // The offset is signed, so it is zigzagged: -18000 becomes 35999 and takes three bytes, where
    // the plain two's complement pattern would take ten.
    out.optional(hand.sourceTimeZoneOffsetSeconds, [&](int offset) { out.number(offset); });
    out.optional(hand.sourceTimeZoneAbbreviation, [&](const std::string& text) { out.text(text); });
    out.text(hand.tableName);
    out.number(hand.tableSize);
    out.optional(hand.currencyCode, [&](const std::string& text) { out.text(text); });
    out.enumeration(hand.gameFormat);
    out.optional(hand.tournamentContext, [&](const TournamentContext& context) {
        out.text(context.tournamentId);
        out.optional(context.level, [&](const std::string& text) { out.text(text); });
        // Four optional amounts, each behind its own flag. The reader walks the same members in
        // the same order, so both lists must change together.
        for (const auto* amount : {&context.ante, &context.buyIn, &context.bounty, &context.fee})
            out.optional(*amount, [&](double value) { out.amount(value); });
        out.optional(context.currencyCode, [&](const std::string& text) { out.text(text); });
    });
    // A blind of 0.5 is 50 hundredths, which zigzag makes 100 and the shift 200: two bytes.
    out.amount(hand.blinds.small);
    out.amount(hand.blinds.big);
    out.number(hand.buttonSeat);
    out.text(hand.heroUsername);
    out.number(hand.heroSeat);
    out.enumeration(hand.heroPosition);
    // Unknown hole cards and an empty list stay distinct: the first is a lone 0 flag, the second a
    // 1 flag followed by a count of 0.
    out.optional(hand.heroHoleCards, [&](const std::vector<Card>& cards) { writeCards(out, cards); });
    writeCards(out, hand.board);
    out.enumeration(hand.finalStreet);
    out.amount(hand.pot);
    out.amount(hand.rake);
    out.amount(hand.heroResult);
    // The players must come before the actions, because an action names its player by the index in
    // this list.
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
    // The argument is the greatest value accepted, not a default. An enumerator added after it
    // would be written without complaint but refused on reading until this bound is raised; the
    // same goes for the other enumerations read here.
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
    // The lambda looks names up in hand.players, which is complete by now. Reading the actions any
    // earlier would turn valid references into failures.
    hand.actions = in.list([&] { return readAction(in, hand.players); });
    return hand;
}

// --- opportunities: identifiers and actions that repeat the hand's are written as references
} // namespace

// Shared through the header with the coding of counted blocks, so a change to these fields or
// their order changes that layout too. The ids and the villain's pressure are left to the caller.
void writeSpotDecision(Writer& out, const LeakEvidenceSpot& spot) {
    out.enumeration(spot.street);
    out.enumeration(spot.kind);
    out.enumeration(spot.heroActionType);
    out.enumeration(spot.heroPosition);
    writeCards(out, spot.heroCards);
    writeCards(out, spot.boardCards);
    out.optional(spot.potBeforeDecisionBB, [&](double value) { out.amount(value); });
}
// Fills a spot the caller owns and leaves its ids and villain pressure untouched. A spot that is
// used again keeps the memory of its card lists, but those members must then be set by the caller.
void readSpotDecision(Reader& in, LeakEvidenceSpot& spot) {
    spot.street = in.enumeration(Street::unknown);
    spot.kind = in.enumeration(DecisionOpportunityKind::turnBarrelContinuation);
    spot.heroActionType = in.enumeration(ActionType::unknown);
    spot.heroPosition = in.enumeration(Position::unknown);
    readCardsInto(in, spot.heroCards);
    readCardsInto(in, spot.boardCards);
    spot.potBeforeDecisionBB = in.optional([&] { return in.amount(); });
}

namespace {

// The id of the hand itself costs one flag byte; a different id follows its 0 flag in full, so it
// is preserved rather than replaced.
void writeHandId(Writer& out, const Uuid& id, const ParsedHand& hand) {
    out.flag(id == hand.id);
    if (id != hand.id) out.uuid(id);
}
Uuid readHandId(Reader& in, const ParsedHand& hand) { return in.flag() ? hand.id : in.uuid(); }

// An action id is most often one of the hand's actions': written as its index plus one, or 0
// and the id.
void writeActionId(Writer& out, const Uuid& id, const ParsedHand& hand) {
    // A linear search is enough for one hand's actions. The first action with the id is taken, and
    // the reader gets the same id back even if several share it.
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
    // An index beyond the hand's actions means that the bytes are damaged or belong to another
    // hand.
    if (index > hand.actions.size()) Reader::fail();
    return hand.actions[static_cast<size_t>(index - 1)].id;
}

// The action id and name may be references, so the reader must be given the same hand, with its
// players and actions already read.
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
    // The hero's action is left out only when the index points into the hand's actions and the
    // action there equals it. The bounds are tested first, so an index of -1 or one past the end
    // never reaches the lookup. The action itself is compared, not merely its id, so one that
    // differs from the hand's is written out in full.
    const bool handAction = decision.decisionPointIndex >= 0 &&
                            decision.decisionPointIndex < static_cast<int64_t>(hand.actions.size()) &&
                            hand.actions[static_cast<size_t>(decision.decisionPointIndex)] == decision.heroAction;
    out.flag(handAction);
    if (!handAction) writeAction(out, decision.heroAction, hand.players);
    const LeakEvidenceSpot& spot = decision.evidenceSpot;
    writeHandId(out, spot.handId, hand);
    // The spot's action is compared with the decision's own, so an equal id costs one flag. The
    // reader therefore needs the decision's action before it gets here.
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
        // The writer sets the flag only for an index inside the list, but damaged bytes can
        // combine it with any number, so the range is tested again before the lookup.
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
    // One flag covers the whole texture: either all five tags follow or none.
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
// Tags without an unknown value are bounded by the last enumerator named here, such as facingAllIn
// or overbet. These bounds have to move when an enumerator is added behind them.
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
    // The payload's index in its variant is the tag that readOpportunity switches on. Reordering
    // the alternatives would make stored bytes select another payload, so a new one belongs at the
    // end, with a case of its own in the reader.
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
                // The place in the list is the bit number: heroEnteredPot is bit 0 and
                // heroFacingOpen bit 3, so these two alone give 1 + 8 = 9. The reader's list of
                // pointers must keep the same order.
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
                // The remaining alternative lands here. A type added to the variant would too, and
                // would compile only if it had this member.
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
    // The cases follow the order of the variant's alternatives, and each reads exactly what the
    // writer's branch for that type wrote.
    switch (in.unsignedNumber()) {
    case 0: {
        PreflopOpportunityContext payload;
        bool* flags[] = {&payload.heroEnteredPot,        &payload.unopenedBeforeHero,
                         &payload.openRaiseWasFirstVoluntaryAction, &payload.heroFacingOpen,
                         &payload.heroFacingOpenNoAllIn, &payload.heroFacingAllIn,
                         &payload.hasInterveningVoluntaryActionAfterOpenBeforeHero, &payload.heroOpenedPot};
        const uint64_t packed = in.unsignedNumber();
        // A bit above the eighth has no flag to go to, so the number cannot have come from this
        // layout.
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

} // namespace

// --- the light part

void writeContext(Writer& out, const GradingContext& context) {
    // Used for the hand's own context and again for the context of every grading observation, as
    // well as by the coding of counted blocks; one change here alters all of them.
    out.enumeration(context.format);
    out.enumeration(context.players);
    out.optional(context.stakes, [&](GradingStakes stakes) { out.enumeration(stakes); });
    out.optional(context.stack, [&](GradingStack stack) { out.enumeration(stack); });
    // An optional flag has three states: a single 0 for not known, 1 and 0 for no ante, 1 and 1
    // for an ante.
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

std::string encodeLight(const HandFacts& facts) {
    Writer out;
    const HandStatFacts& stats = facts.stats;
    const bool flags[] = {stats.preflopDecision,     stats.vpip,          stats.pfr,
                          stats.sawFlop,             stats.showdown,      stats.wonShowdown,
                          stats.threeBetOpportunity, stats.threeBetHit,   stats.threeBetResponded,
                          stats.threeBetFolded,      stats.foldToCbetOpportunity, stats.foldedToCbet};
    uint64_t packed = 0;
    // Twelve flags go into one number, the first in the lowest bit: preflopDecision, vpip and
    // sawFlop alone give 1 + 2 + 8 = 11. With none of the flags from the eighth on set, it takes
    // one byte, otherwise two.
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
        // Events and opportunities are written as amounts, so fractional counts survive exactly
        // while whole ones stay short.
        out.amount(observation.events);
        out.amount(observation.opportunities);
    });
    // A member of a local object is not moved implicitly on return, so without std::move the
    // string would be copied.
    return std::move(out.bytes);
}

// Sets the statistics, the grading context and the observations, and leaves the hand and
// opportunities alone, so it can run before or after decodeHeavy on the same facts. A failure can
// leave the statistics partly overwritten, so the facts should not be used after an exception.
void decodeLight(std::string_view bytes, HandFacts& facts) {
    Reader in(bytes);
    HandStatFacts& stats = facts.stats;
    const uint64_t packed = in.unsignedNumber();
    bool* flags[] = {&stats.preflopDecision,     &stats.vpip,          &stats.pfr,
                     &stats.sawFlop,             &stats.showdown,      &stats.wonShowdown,
                     &stats.threeBetOpportunity, &stats.threeBetHit,   &stats.threeBetResponded,
                     &stats.threeBetFolded,      &stats.foldToCbetOpportunity, &stats.foldedToCbet};
    // Twelve flags are known, so a value of 4096 or more is refused.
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
    // Bytes left over mean that writer and reader disagree about the layout, even though every
    // single value looked valid.
    if (!in.atEnd()) Reader::fail();
}

std::string encodeHeavy(const HandFacts& facts) {
    Writer out;
    // Room is reserved up front to spare repeated growth; longer results still grow as needed.
    out.bytes.reserve(1024);
    writeHand(out, facts.hand);
    out.list(facts.opportunities, [&](const LeakOpportunity& opportunity) { writeOpportunity(out, opportunity, facts.hand); });
    return std::move(out.bytes);
}

// The hand is stored in the facts before the opportunities are read, as their references are
// resolved against it. If an opportunity then fails, the facts hold the new hand beside the former
// opportunities and must not be used.
void decodeHeavy(std::string_view bytes, HandFacts& facts) {
    Reader in(bytes);
    facts.hand = readHand(in);
    facts.opportunities = in.list([&] { return readOpportunity(in, facts.hand); });
    if (!in.atEnd()) Reader::fail();
}

} // namespace oxa::hand_facts_coding
