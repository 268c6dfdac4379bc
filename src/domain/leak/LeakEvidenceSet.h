#pragma once

#include "domain/leak/LeakEvidenceSpot.h"
#include "support/Json.h"
#include "support/UserFacingError.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace oxa {

class LeakEvidenceSetError : public UserFacingError {
public:
    enum class Case { empty };

    explicit LeakEvidenceSetError(Case errorCase = Case::empty)
        : UserFacingError("Leaks must store at least one evidence spot."), case_(errorCase) {}

    Case errorCase() const { return case_; }
    friend bool operator==(const LeakEvidenceSetError& a, const LeakEvidenceSetError& b) { return a.case_ == b.case_; }

private:
    Case case_;
};

// The evidence decisions of a stored leak, in the order they were given. Never empty: a leak
// without evidence cannot be built, stored or read back.
class LeakEvidenceSet {
public:
    using value_type = LeakEvidenceSpot;
    using const_iterator = std::vector<LeakEvidenceSpot>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    // Throws LeakEvidenceSetError (empty) for an empty array.
    explicit LeakEvidenceSet(std::vector<LeakEvidenceSpot> spots);
    // Copies share the spots, which never change. A move copies too, so a moved-from set
    // still holds its spots.
    LeakEvidenceSet(const LeakEvidenceSet&) = default;
    LeakEvidenceSet& operator=(const LeakEvidenceSet&) = default;

    const std::vector<LeakEvidenceSpot>& storage() const { return *storage_; }
    std::size_t count() const { return storage_->size(); }
    std::size_t size() const { return storage_->size(); }
    bool isEmpty() const { return false; }
    std::size_t startIndex() const { return 0; }
    std::size_t endIndex() const { return storage_->size(); }
    // Indices must lie within the set; callers keep to that.
    const LeakEvidenceSpot& operator[](std::size_t index) const { return (*storage_)[index]; }
    const_iterator begin() const { return storage_->begin(); }
    const_iterator end() const { return storage_->end(); }
    // Always present, since the set is never empty.
    const LeakEvidenceSpot& lastSpot() const { return storage_->back(); }

    friend bool operator==(const LeakEvidenceSet& a, const LeakEvidenceSet& b) {
        return a.storage_ == b.storage_ || *a.storage_ == *b.storage_;
    }

private:
    // Shared by every copy: a leak's evidence runs to tens of thousands of spots, and leaks are
    // copied into plans, snapshots and screen models.
    std::shared_ptr<const std::vector<LeakEvidenceSpot>> storage_;
};

// A bare array of spot objects; an empty array fails with the empty error.
void to_json(Json& json, const LeakEvidenceSet& set);

} // namespace oxa

namespace oxa::json {
template <>
LeakEvidenceSet decode<LeakEvidenceSet>(const Json& value);
} // namespace oxa::json
