#pragma once

#include "application/spot/PreflopDecisionContext.h"
#include "application/spot/SpotContext.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// What a leak's page reads of one evidence decision, worked out once from its whole hand (when
// the decision's drill verdict is) and kept with the leak's verdicts, so that opening the page
// of a leak with a hundred thousand spots reads small codes instead of every evidence hand.
struct EvidenceDecisionFact {
    uint64_t key = 0; // the decision's key, as the drill verdicts key it
    bool resolved = false; // the spot's decision was found in its hand
    bool showsTheLeak = false; // its answer calls the hero's play a mistake
    int64_t decisionPointIndex = 0; // with `resolved`
    // The spot's street and hero action type: a fact answers only for a spot with both (the key
    // names the hand, the hero action and the kind of decision).
    Street street = Street::unknown;
    ActionType heroActionType = ActionType::unknown;
    // For a preflop call: the preflop context's bucket, when it has one.
    std::optional<PreflopDecisionContextBucket> preflop;
    // The spot's context (its tags; hand id, decision index and hero position left at their
    // defaults, the street set); none where the builder gives none.
    std::optional<SpotContext> context;

    friend bool operator==(const EvidenceDecisionFact&, const EvidenceDecisionFact&) = default;
};

namespace EvidenceDecisionFacts {

// The fact of the spot in its hand, without its key and verdict.
EvidenceDecisionFact describe(const ParsedHand& hand, const LeakEvidenceSpot& spot);

// Sorted by key, one a key. Facts whose decision index does not fit are left out (their spots
// are then worked out again from their hands).
std::string encode(std::vector<EvidenceDecisionFact> facts);
// Sorted by key; throws std::runtime_error when the text is not a coded list of facts.
std::vector<EvidenceDecisionFact> decode(std::string_view text);
// The fact with the key in a list sorted by key that answers for the spot; none when it holds
// none.
const EvidenceDecisionFact* find(const std::vector<EvidenceDecisionFact>& facts, uint64_t key,
                                 const LeakEvidenceSpot& spot);

} // namespace EvidenceDecisionFacts
} // namespace oxa
