#pragma once

#include "application/spot/SpotContext.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The spot contexts of one hand's decisions in a compact coded form, worked out when the hand's
// facts are and kept beside them, so that a summary of many evidence spots counts small codes
// instead of reading and resolving every evidence hand again.
//
// A context is a pure function of its hand and the evidence spot; of the spot, the context
// builder reads the hero action, its type and street, the board, the pot and the villain
// pressure (not the kind, hero position or hero cards). A kept decision answers for a spot only
// when its hero action and the digest of those fields match.
namespace KeptSpotContexts {

struct Decision {
    Uuid heroActionId;
    uint64_t spotDigest = 0;
    // Only the tags a summary counts are kept: the hand id, decision index, street and hero
    // position of a decoded context stay at their defaults. None: the spot could not be resolved.
    std::optional<SpotContext> context;

    friend bool operator==(const Decision&, const Decision&) = default;
};

// The tags a summary counts, one byte each, as a kept decision holds them; the hand id, decision
// index, street and hero position stay out. Decoding throws std::runtime_error on a tag out of
// range.
inline constexpr size_t tagCount = 16;
void encodeTags(const SpotContext& context, uint8_t (&tags)[tagCount]);
SpotContext decodeTags(const uint8_t (&tags)[tagCount]);

// A digest of the spot's fields the context builder reads besides the hand and hero action.
uint64_t spotDigest(const LeakEvidenceSpot& spot);

// Decisions equal in hero action and digest are kept once.
std::string encode(const std::vector<Decision>& decisions);
// Throws std::runtime_error when the bytes are not a coded list of decisions.
std::vector<Decision> decode(std::string_view bytes);

// The kept decision that answers for the spot; none when the hand kept none for it.
const Decision* find(const std::vector<Decision>& decisions, const LeakEvidenceSpot& spot);

} // namespace KeptSpotContexts
} // namespace oxa
