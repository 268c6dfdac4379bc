/*
 * Turns the tagged decisions of one hand into a byte string and back, and picks the one that
 * answers for a given spot. encode writes fixed-size records and closes them with a checksum;
 * decode tests length and checksum before it reads a record. encodeTags and decodeTags must agree
 * on which byte holds which tag. find hashes the spot with spotDigest, so a kept record matches
 * only while that function hashes the same fields in the same order as when the record was
 * written.
 */
#include "application/spot/KeptSpotContexts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace oxa::KeptSpotContexts {
namespace {

// FNV-1a over the fields' bytes in a fixed order.
class Digest {
public:
    void byte(uint8_t value) {
        hash_ ^= value;
        hash_ *= 0x100000001b3ULL;
    }
    // Hashes the value's bytes in memory order, so the result depends on the machine's byte order,
    // and doubles that compare equal but differ in bits, such as 0.0 and -0.0, give different
    // digests.
    template <typename T> void raw(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) byte(b);
    }
    void number(int64_t value) { raw(value); }
    // The leading presence byte keeps an absent value apart from a present 0.0.
    void optional(const std::optional<double>& value) {
        byte(value ? 1 : 0);
        if (value) raw(*value);
    }
    // The length goes in first to fix where the text ends, so its characters cannot run into the
    // field hashed next.
    void text(const std::string& value) {
        number(static_cast<int64_t>(value.size()));
        for (const char c : value) byte(static_cast<uint8_t>(c));
    }
    void uuid(const Uuid& value) {
        for (const auto b : value.bytes()) byte(static_cast<uint8_t>(b));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Tags are written as their case index plus one; 0 is an absent optional.
constexpr uint8_t absent = 0;
// With 16 tag bytes a record takes 16 + 8 + 1 + 16 = 41 bytes, in the order id, digest, flag, tags
// that encode and decode share.
constexpr size_t decisionSize = 16 + 8 + 1 + tagCount;

template <typename Tag> uint8_t put(Tag tag) { return static_cast<uint8_t>(static_cast<int>(tag) + 1); }
template <typename Tag> uint8_t put(const std::optional<Tag>& tag) { return tag ? put(*tag) : absent; }

// `last` must be the enum's final case: codes run from 1 to its index plus one, so a case added
// behind it would be written by put but refused here. With a last index of 4, code 5 is taken and
// code 6 throws.
template <typename Tag> Tag take(uint8_t code, Tag last) {
    if (code == absent || code > static_cast<int>(last) + 1) throw std::runtime_error("a kept spot tag is out of range");
    return static_cast<Tag>(code - 1);
}
template <typename Tag> std::optional<Tag> takeOptional(uint8_t code, Tag last) {
    if (code == absent) return std::nullopt;
    return take(code, last);
}

} // namespace

// Clearing the array first leaves absent in the bytes that no line below sets, such as tags 6 to
// 10 of a context without a board texture.
void encodeTags(const SpotContext& context, uint8_t (&tags)[tagCount]) {
    std::fill(std::begin(tags), std::end(tags), absent);
    tags[0] = put(context.potType);
    tags[1] = put(context.tableShape);
    tags[2] = put(context.heroRole);
    tags[3] = put(context.positionRole);
    tags[4] = put(context.pressure);
    tags[5] = put(context.betSizeBucket);
    if (const auto& board = context.boardTexture) {
        tags[6] = put(board->wetness);
        tags[7] = put(board->pairing);
        tags[8] = put(board->suitTexture);
        tags[9] = put(board->highCard);
        tags[10] = put(board->connectivity);
    }
    tags[11] = put(context.aggressionRole);
    tags[12] = put(context.sprBucket);
    tags[13] = put(context.effectiveStackBucket);
    tags[14] = put(context.tournamentStackBucket);
}

SpotContext decodeTags(const uint8_t (&tags)[tagCount]) {
    SpotContext context;
    context.potType = take(tags[0], PotTypeTag::unknown);
    context.tableShape = take(tags[1], TableShapeTag::unknown);
    context.heroRole = take(tags[2], HeroRoleTag::unknown);
    context.positionRole = take(tags[3], PositionRoleTag::unknown);
    context.pressure = take(tags[4], PressureTag::facingAllIn);
    context.betSizeBucket = takeOptional(tags[5], BetSizeBucket::overbet);
    // The wetness byte alone decides whether there is a board; once it is set, a zero in one of
    // the other four throws, as those tags are not optional.
    if (tags[6] != absent) {
        BoardTexture board;
        board.wetness = take(tags[6], BoardWetnessTag::unknown);
        board.pairing = take(tags[7], BoardPairingTag::unknown);
        board.suitTexture = take(tags[8], BoardSuitTextureTag::unknown);
        board.highCard = take(tags[9], BoardHighCardTag::unknown);
        board.connectivity = take(tags[10], BoardConnectivityTag::unknown);
        context.boardTexture = board;
    }
    context.aggressionRole = take(tags[11], AggressionRoleTag::unknown);
    context.sprBucket = takeOptional(tags[12], SPRBucket::high);
    context.effectiveStackBucket = takeOptional(tags[13], StackDepthBucket::deep);
    context.tournamentStackBucket = takeOptional(tags[14], TournamentStackBucket::deep);
    return context;
}

// Leaves the hero action id out, since find compares it separately. The card count keeps the
// board's bytes apart from the fields after them.
uint64_t spotDigest(const LeakEvidenceSpot& spot) {
    Digest digest;
    digest.number(static_cast<int64_t>(spot.heroActionType));
    digest.number(static_cast<int64_t>(spot.street));
    digest.number(static_cast<int64_t>(spot.boardCards.size()));
    for (const Card& card : spot.boardCards) {
        digest.byte(static_cast<uint8_t>(card.rank));
        digest.byte(static_cast<uint8_t>(card.suit));
    }
    digest.optional(spot.potBeforeDecisionBB);
    digest.byte(spot.villainPressure ? 1 : 0);
    if (const auto& pressure = spot.villainPressure) {
        digest.uuid(pressure->actionId);
        digest.text(pressure->playerName);
        digest.number(static_cast<int64_t>(pressure->actionType));
        digest.optional(pressure->amountBB);
        digest.optional(pressure->potBeforeActionBB);
    }
    return digest.value();
}

std::string encode(const std::vector<Decision>& decisions) {
    std::string bytes;
    std::vector<const Decision*> written;
    for (const Decision& decision : decisions) {
        // The first of equal decisions wins, even when a later one carries another context.
        if (std::any_of(written.begin(), written.end(), [&](const Decision* kept) {
                return kept->heroActionId == decision.heroActionId && kept->spotDigest == decision.spotDigest;
            }))
            continue;
        written.push_back(&decision);
        bytes.append(reinterpret_cast<const char*>(decision.heroActionId.bytes().data()), 16);
        char digest[8];
        std::memcpy(digest, &decision.spotDigest, sizeof digest);
        bytes.append(digest, sizeof digest);
        bytes.push_back(decision.context ? '\1' : '\0');
        // A decision without a context still writes its tag bytes, as zeros, so that each record
        // has the same length.
        uint8_t tags[tagCount] = {};
        if (decision.context) encodeTags(*decision.context, tags);
        bytes.append(reinterpret_cast<const char*>(tags), tagCount);
    }
    // A checksum of the list, so that damaged bytes are refused rather than read as other tags.
    Digest checksum;
    for (const char c : bytes) checksum.byte(static_cast<uint8_t>(c));
    const uint64_t sum = checksum.value();
    char tail[8];
    std::memcpy(tail, &sum, sizeof tail);
    bytes.append(tail, sizeof tail);
    return bytes;
}

std::vector<Decision> decode(std::string_view coded) {
    // The size test comes first because the subtraction would wrap for fewer than 8 bytes. An
    // empty list is 8 bytes long, two records are 2 * 41 + 8 = 90.
    if (coded.size() < 8 || (coded.size() - 8) % decisionSize != 0)
        throw std::runtime_error("kept spot contexts have a wrong length");
    const std::string_view bytes = coded.substr(0, coded.size() - 8);
    Digest checksum;
    for (const char c : bytes) checksum.byte(static_cast<uint8_t>(c));
    uint64_t sum = 0;
    std::memcpy(&sum, coded.data() + bytes.size(), sizeof sum);
    if (sum != checksum.value()) throw std::runtime_error("kept spot contexts do not match their checksum");
    std::vector<Decision> decisions;
    decisions.reserve(bytes.size() / decisionSize);
    for (size_t at = 0; at < bytes.size(); at += decisionSize) {
        Decision decision;
        std::array<uint8_t, 16> id;
        std::memcpy(id.data(), bytes.data() + at, 16);
        decision.heroActionId = Uuid(id);
        std::memcpy(&decision.spotDigest, bytes.data() + at + 16, 8);
        const auto flag = static_cast<uint8_t>(bytes[at + 24]);
        if (flag > 1) throw std::runtime_error("a kept spot context has a wrong flag");
        if (flag == 1) {
            uint8_t tags[tagCount];
            std::memcpy(tags, bytes.data() + at + 25, tagCount);
            decision.context = decodeTags(tags);
        }
        decisions.push_back(std::move(decision));
    }
    return decisions;
}

// The result points into `decisions` and holds only as long as that vector keeps its elements in
// place.
const Decision* find(const std::vector<Decision>& decisions, const LeakEvidenceSpot& spot) {
    const uint64_t digest = spotDigest(spot);
    for (const Decision& decision : decisions)
        if (decision.heroActionId == spot.heroActionId && decision.spotDigest == digest) return &decision;
    return nullptr;
}

} // namespace oxa::KeptSpotContexts
