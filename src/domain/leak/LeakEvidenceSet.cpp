#include "domain/leak/LeakEvidenceSet.h"

namespace oxa {

LeakEvidenceSet::LeakEvidenceSet(std::vector<LeakEvidenceSpot> spots) : storage_(std::move(spots)) {
    if (storage_.empty()) throw LeakEvidenceSetError(LeakEvidenceSetError::Case::empty);
}

void to_json(Json& json, const LeakEvidenceSet& set) { json = json::encode(set.storage()); }

namespace json {

template <>
LeakEvidenceSet decode<LeakEvidenceSet>(const Json& value) {
    return LeakEvidenceSet(decode<std::vector<LeakEvidenceSpot>>(value));
}

} // namespace json
} // namespace oxa
