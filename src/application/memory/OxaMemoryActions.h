#pragma once

#include "application/repositories/HandRepository.h"
#include "application/repositories/OxaObservationRepository.h"
#include "application/repositories/UserMemoryRepository.h"
#include "support/UserFacingError.h"

#include <memory>
#include <optional>
#include <string>

namespace oxa {

// What the player asks of the coach's memory directly: remember a note, bookmark a hand, forget
// one remembered fact or everything, always inside one analysis scope. Each of the first three
// ends in a single write, so a failed action leaves storage as it was.
struct OxaMemoryActions {
    class Failure : public UserFacingError {
    public:
        enum class Case { emptyNote, missingHand, missingMemory, saveNote, bookmark, dismiss };
        explicit Failure(Case value);
        Case value() const { return value_; }

    private:
        Case value_;
    };

    std::shared_ptr<UserMemoryRepository> memories;
    std::shared_ptr<OxaObservationRepository> observations;
    std::shared_ptr<HandRepository> hands;

    // A note the player stated, kept for the scope (at most 1000 characters after trimming).
    void saveNote(const std::string& text, const AnalysisScope& scope) const;
    // A bookmark of a hand of the scope, with the note (at most 500 characters) as its body.
    // Errors of the hand read pass unchanged.
    void bookmarkHand(const Uuid& handID, const std::optional<std::string>& note, const AnalysisScope& scope) const;
    // Dismisses an active memory that applies to the scope. Errors of the read pass unchanged.
    void dismissMemory(const Uuid& memoryID, const AnalysisScope& scope) const;
    // Deletes the scope's observations, then its memories; for a scope without identity the
    // hero's observations with their dismissals, then the hero's memories. Storage errors pass
    // unchanged; the observations deleted before a failing second write stay deleted.
    void clearScope(const AnalysisScope& scope) const;
};

} // namespace oxa
