#include "domain/leak/LeakEvidenceSet.h"

namespace oxa {

LeakEvidenceSet::LeakEvidenceSet(std::vector<LeakEvidenceSpot> spots) {
    if (spots.empty()) throw LeakEvidenceSetError(LeakEvidenceSetError::Case::empty);
    storage_ = std::make_shared<const std::vector<LeakEvidenceSpot>>(std::move(spots));
}

// The set travels as the plain array of its spots.
void to_json(Json& json, const LeakEvidenceSet& set) { json = json::encode(set.storage()); }

namespace json {

template <>
LeakEvidenceSet decode<LeakEvidenceSet>(const Json& value) {
    return LeakEvidenceSet(decode<std::vector<LeakEvidenceSpot>>(value));
}

} // namespace json
} // namespace oxa
