/*
 * Works out what a hand says about the decision behind a piece of leak evidence, and keeps those
 * facts as compact checked text. describe resolves the decision and reduces its context to tags,
 * encode packs the facts as fixed-size records sorted by key, and decode checks and unpacks them.
 * find then searches the decoded list by key. The sort order links these steps: encode creates it,
 * decode insists on it and find's binary search depends on it.
 */
#include "application/spot/EvidenceDecisionFacts.h"

#include "application/spot/KeptSpotContexts.h"
#include "application/spot/LeakDecisionSpot.h"
#include "application/spot/SpotContextBuilder.h"
#include "support/Base64.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace oxa::EvidenceDecisionFacts {
namespace {

// "v1:" and base64 of: per fact the key (8 bytes), its flags (1), its decision index (2), its
// street (1), its hero action type (1), its preflop bucket (1, 0 for none) and its context's
// tags (16); then an FNV-1a checksum of those bytes (8).
constexpr std::string_view prefix = "v1:";
// With 16 tags a record is 30 bytes. encode and decode both rely on this size and on the same
// field offsets, so a change to the layout has to be made in both.
constexpr size_t factSize = 8 + 1 + 2 + 1 + 1 + 1 + KeptSpotContexts::tagCount;
// One bit each, so they combine freely: a resolved fact with a context but no shown leak is 1 + 4
// = 5, and the largest valid value is 7.
constexpr uint8_t resolvedFlag = 1, showsFlag = 2, contextFlag = 4;

// The cast to uint8_t matters: where char is signed, a byte such as 0xFF would otherwise widen to
// a negative number and flip the upper bits of the hash.
uint64_t checksumOf(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

// Sets neither the key nor showsTheLeak. encode sorts by the key, so it has to be filled in before
// then. When no decision can be resolved, the fact carries the spot's street and action and
// nothing else.
EvidenceDecisionFact describe(const ParsedHand& hand, const LeakEvidenceSpot& spot) {
    EvidenceDecisionFact fact;
    fact.street = spot.street;
    fact.heroActionType = spot.heroActionType;
    if (const auto decision = LeakDecisionSpotResolver::resolve(hand, spot)) {
        fact.resolved = true;
        fact.decisionPointIndex = decision->decisionPointIndex;
        // The preflop bucket is worked out just for calls made preflop; for other decisions it
        // stays empty.
        if (spot.street == Street::preflop && decision->heroAction.type == ActionType::call)
            if (const auto preflop = PreflopDecisionContext::make(hand, decision->decisionPointIndex))
                fact.preflop = preflop->bucket;
        // Only what the tags hold, as a decoded fact reads.
        uint8_t tags[KeptSpotContexts::tagCount];
        // Encoding and decoding the tags at once drops whatever they cannot hold, so a fresh fact
        // equals one read back later. The street is set separately afterwards, as decode does too.
        KeptSpotContexts::encodeTags(SpotContextBuilder::build(hand, spot, *decision), tags);
        fact.context = KeptSpotContexts::decodeTags(tags);
        fact.context->street = spot.street;
    }
    return fact;
}

std::string encode(std::vector<EvidenceDecisionFact> facts) {
    // Of facts with the same key (spots that differ in street or action alone), the first is kept.
    // Their keys and places are sorted, not the facts: a first count keeps a million of them.
    std::vector<std::pair<uint64_t, size_t>> order;
    order.reserve(facts.size());
    for (size_t at = 0; at < facts.size(); ++at) order.emplace_back(facts[at].key, at);
    // Pairs sort by key and then by original place, which is what puts the first of equal keys in
    // front. Keys 7, 3, 7 become (3, 1), (7, 0), (7, 2), and the last one is skipped below.
    std::sort(order.begin(), order.end());
    std::string bytes;
    bytes.reserve(facts.size() * factSize + 8);
    for (size_t at = 0; at < order.size(); ++at) {
        const EvidenceDecisionFact& fact = facts[order[at].second];
        if (at > 0 && order[at - 1].first == fact.key) continue;
        // The index is stored in two bytes, so a fact whose index does not fit in 0 to 65535 is
        // left out, not cut short.
        if (fact.decisionPointIndex < 0 || fact.decisionPointIndex > 0xFFFF) continue;
        char key[8];
        std::memcpy(key, &fact.key, sizeof key);
        bytes.append(key, sizeof key);
        bytes.push_back(static_cast<char>((fact.resolved ? resolvedFlag : 0) | (fact.showsTheLeak ? showsFlag : 0) |
                                          (fact.context ? contextFlag : 0)));
        // Low byte first: 300 is written as 44 and 1, and decode reads it back as 44 + 1 * 256.
        const auto index = static_cast<uint16_t>(fact.decisionPointIndex);
        bytes.push_back(static_cast<char>(index & 0xFF));
        bytes.push_back(static_cast<char>(index >> 8));
        bytes.push_back(static_cast<char>(static_cast<int>(fact.street)));
        bytes.push_back(static_cast<char>(static_cast<int>(fact.heroActionType)));
        // Shifted up by one so that 0 can mean no bucket; the bucket numbered 0 is stored as 1.
        bytes.push_back(static_cast<char>(fact.preflop ? static_cast<int>(*fact.preflop) + 1 : 0));
        // Zeroed so that a fact without a context still fills its whole record with defined bytes.
        // The context flag, not the tags, tells decode whether to read them.
        uint8_t tags[KeptSpotContexts::tagCount] = {};
        if (fact.context) KeptSpotContexts::encodeTags(*fact.context, tags);
        bytes.append(reinterpret_cast<const char*>(tags), sizeof tags);
    }
    // Taken before the tail is appended, so it covers the records alone. An empty list still gets
    // a checksum and decodes to an empty list.
    const uint64_t sum = checksumOf(bytes);
    char tail[8];
    std::memcpy(tail, &sum, sizeof tail);
    bytes.append(tail, sizeof tail);
    return std::string(prefix) + base64::encode(bytes);
}

// Throws std::runtime_error at the first thing that does not fit, so a caller gets the complete
// list or nothing.
std::vector<EvidenceDecisionFact> decode(std::string_view text) {
    if (!text.starts_with(prefix)) throw std::runtime_error("kept evidence decisions have another form");
    const std::optional<std::string> decoded = base64::decode(text.substr(prefix.size()));
    // The size test comes before the subtraction, which would wrap around for fewer than 8 bytes.
    // Two 30-byte records make 68 bytes: 68 - 8 = 60, a multiple of 30.
    if (!decoded || decoded->size() < 8 || (decoded->size() - 8) % factSize != 0)
        throw std::runtime_error("kept evidence decisions have a wrong length");
    const std::string_view bytes = std::string_view(*decoded).substr(0, decoded->size() - 8);
    uint64_t sum = 0;
    std::memcpy(&sum, decoded->data() + bytes.size(), sizeof sum);
    if (sum != checksumOf(bytes)) throw std::runtime_error("kept evidence decisions do not match their checksum");
    std::vector<EvidenceDecisionFact> facts;
    facts.reserve(bytes.size() / factSize);
    for (size_t at = 0; at < bytes.size(); at += factSize) {
        const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        EvidenceDecisionFact fact;
        std::memcpy(&fact.key, raw, 8);
        const uint8_t flags = raw[8];
        if (flags > (resolvedFlag | showsFlag | contextFlag)) throw std::runtime_error("a kept evidence decision has wrong flags");
        fact.resolved = (flags & resolvedFlag) != 0;
        fact.showsTheLeak = (flags & showsFlag) != 0;
        fact.decisionPointIndex = raw[9] | (raw[10] << 8);
        // Numbers are checked before they are cast to an enum. This takes unknown to be the last
        // Street, as the next check does for ActionType, so a value added after it would be
        // refused.
        if (raw[11] > static_cast<int>(Street::unknown)) throw std::runtime_error("a kept evidence decision has a wrong street");
        fact.street = static_cast<Street>(raw[11]);
        if (raw[12] > static_cast<int>(ActionType::unknown))
            throw std::runtime_error("a kept evidence decision has a wrong action type");
        fact.heroActionType = static_cast<ActionType>(raw[12]);
        if (raw[13] > static_cast<int>(PreflopDecisionContextBucket::other) + 1)
            throw std::runtime_error("a kept evidence decision has a wrong preflop bucket");
        if (raw[13] != 0) fact.preflop = static_cast<PreflopDecisionContextBucket>(raw[13] - 1);
        if (flags & contextFlag) {
            uint8_t tags[KeptSpotContexts::tagCount];
            std::memcpy(tags, raw + 14, sizeof tags);
            fact.context = KeptSpotContexts::decodeTags(tags);
            fact.context->street = fact.street;
        }
        // Keys must rise strictly, which rejects duplicates as well as disorder.
        if (!facts.empty() && !(facts.back().key < fact.key)) throw std::runtime_error("kept evidence decisions are out of order");
        facts.push_back(std::move(fact));
    }
    return facts;
}

// Facts must be sorted by key, as decode returns them. A matching key is not enough: spots that
// differ in street or action alone share one, so both are compared and a mismatch gives nullptr.
// The pointer refers into the caller's vector and lasts until that vector is changed or destroyed.
const EvidenceDecisionFact* find(const std::vector<EvidenceDecisionFact>& facts, uint64_t key,
                                 const LeakEvidenceSpot& spot) {
    const auto found = std::lower_bound(facts.begin(), facts.end(), key,
                                        [](const EvidenceDecisionFact& fact, uint64_t wanted) { return fact.key < wanted; });
    if (found == facts.end() || found->key != key) return nullptr;
    return found->street == spot.street && found->heroActionType == spot.heroActionType ? &*found : nullptr;
}

} // namespace oxa::EvidenceDecisionFacts
