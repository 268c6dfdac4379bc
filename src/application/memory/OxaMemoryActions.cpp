/*
 * Carries out the player's direct requests on the coach's memory: a request is checked against its
 * own text or against what storage returns for the scope, and only then written. writeOrFailWith
 * turns a storage exception into the failure case its caller names, and memoryActionSentence
 * supplies the sentence for that case. clearScope goes without this wrapper and without checks.
 */
#include "application/memory/OxaMemoryActions.h"

#include "support/Clock.h"
#include "support/Log.h"
#include "support/Text.h"

#include <algorithm>

namespace oxa {

namespace {

constexpr size_t rememberedNoteLimit = 1000;
constexpr size_t bookmarkBodyLimit = 500;

const char* memoryActionSentence(OxaMemoryActions::Failure::Case value) {
    using Case = OxaMemoryActions::Failure::Case;
    switch (value) {
    case Case::emptyNote: return "There is nothing to remember.";
    case Case::missingHand: return "I could not find that hand in this poker account and format.";
    case Case::missingMemory: return "That memory is not in OXA's list.";
    case Case::saveNote: return "OXAPoker could not save that note.";
    case Case::bookmark: return "OXAPoker could not bookmark that hand.";
    case Case::dismiss: return "OXAPoker could not forget that memory.";
    }
    return "";
}

// The final write of an action: its own error stands for whatever storage said, which the log
// keeps.
template <class Write>
void writeOrFailWith(OxaMemoryActions::Failure::Case failure, Write&& write) {
    // Only the write runs inside the try block, so errors of the reads that precede it keep their
    // own type.
    try {
        write();
    } catch (const std::exception& error) {
        log::category("OxaMemoryActions")->warn("A memory write failed: {}", error.what());
        throw OxaMemoryActions::Failure(failure);
    }
}

} // namespace

OxaMemoryActions::Failure::Failure(Case value) : UserFacingError(memoryActionSentence(value)), value_(value) {}

void OxaMemoryActions::saveNote(const std::string& text, const AnalysisScope& scope) const {
    // Trimming comes first, so leading blanks do not use up the limit, and the cut falls between
    // graphemes rather than inside one.
    const std::string note = text::graphemePrefix(text::trimWhitespaceNewlines(text), rememberedNoteLimit);
    // A text of nothing but whitespace is empty by now and is refused before storage is reached.
    if (note.empty()) throw Failure(Failure::Case::emptyNote);
    // One clock reading serves all three dates of the memory, so they are equal.
    const Date now = SystemClock().now();
    const UserMemory memory = UserMemory::forScope(
        scope, scope.heroUsername, MemoryCategory::preferences, std::nullopt, note, std::nullopt, 1.0,
        MemoryProvenance{MemoryProvenance::Source::userStated, "You asked OXA to remember this"}, now, now, now);
    writeOrFailWith(Failure::Case::saveNote, [&] { memories->insertMemory(memory); });
}

void OxaMemoryActions::bookmarkHand(const Uuid& handID, const std::optional<std::string>& note,
                                    const AnalysisScope& scope) const {
    const auto found = hands->fetchHandsWithIDs({handID}, HandAnalysisQuery{scope});
    // The result is searched for the id itself, so an empty answer and an answer with other hands
    // both count as a missing hand.
    if (std::none_of(found.begin(), found.end(), [&](const ParsedHand& hand) { return hand.id == handID; }))
        throw Failure(Failure::Case::missingHand);
    std::string body = note ? text::graphemePrefix(text::trimWhitespaceNewlines(*note), bookmarkBodyLimit) : "";
    // An absent note and a blank one end in the same body.
    if (body.empty()) body = "Flagged for review";
    OxaObservation observation;
    // The id is new on each call and not derived from the hand, unlike the ids of the leak
    // observations.
    observation.id = Uuid::random();
    observation.pokerIdentityID = scope.pokerIdentityID;
    observation.heroUsername = scope.heroUsername;
    observation.gameFormat = scope.gameFormat;
    observation.kind = OxaObservation::Kind::handBookmark;
    observation.subjectType = OxaObservation::SubjectType::hand;
    observation.subjectID = handID.string();
    observation.title = "Bookmarked hand";
    observation.body = std::move(body);
    observation.evidenceIDs = {handID.string()};
    observation.confidence = 1.0;
    observation.source = OxaObservation::Source::oxaUserAction;
    observation.createdAt = SystemClock().now();
    writeOrFailWith(Failure::Case::bookmark, [&] { observations->saveObservation(observation); });
}

void OxaMemoryActions::dismissMemory(const Uuid& memoryID, const AnalysisScope& scope) const {
    const auto active = memories->activeMemoriesForScope(scope, std::nullopt);
    // An id outside the scope's active memories is refused before any status changes.
    if (std::none_of(active.begin(), active.end(), [&](const UserMemory& memory) { return memory.id == memoryID; }))
        throw Failure(Failure::Case::missingMemory);
    writeOrFailWith(Failure::Case::dismiss,
            [&] { memories->updateMemoryStatus(memoryID, MemoryStatus::dismissed, SystemClock().now()); });
}

void OxaMemoryActions::clearScope(const AnalysisScope& scope) const {
    // An identity narrows the deletion to the scope. The early return matters: without it the
    // hero-wide deletion below would run as well.
    if (scope.pokerIdentityID) {
        observations->deleteObservationsInScope(scope);
        memories->deleteMemoriesInScope(scope);
        return;
    }
    observations->clearDismissals(scope.heroUsername);
    memories->deleteMemoriesForHero(scope.heroUsername);
}

} // namespace oxa
