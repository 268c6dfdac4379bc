/*
 * Moves one lesson attempt forward and keeps the screen, the telemetry and the coach's narration
 * in step with it. A step that does not fit `progress_` is refused at once; otherwise `progress_`
 * does the work, where needed through the service, and a throw becomes a stored error and a failed
 * result. After a success the stored values are brought up to date and `changed` goes out.
 * Narration comes last because it reads the finished state.
 */
#include "app/academy/AcademyLessonController.h"

#include "application/academy/AcademyChoiceSelection.h"
#include "application/academy/LessonActivityStateBuilder.h"
#include "application/command/AppCommandMessages.h"

#include <algorithm>

namespace oxa {
namespace {

namespace LessonMessages = AppCommandMessages;

CommandResult lessonFailure(std::string_view reason) { return CommandResult::failed(std::string(reason)); }

} // namespace

AcademyLessonController::AcademyLessonController(AcademyLessonSession session, AcademyLessonEntryContext entryContext,
                                                 std::shared_ptr<const AcademyService> service,
                                                 std::shared_ptr<TelemetryReporting> telemetryReporter, bool isAdmin,
                                                 QObject* parent)
    : QObject(parent), progress_(std::move(session)), entryContext_(std::move(entryContext)),
      service_(std::move(service)),
      access_(isAdmin ? AcademyLessonAccess::admin : AcademyLessonAccess::standard),
      telemetryReporter_(std::move(telemetryReporter)) {
    // Last, since it reads the progress, the service and the access level. A session that is
    // already complete gets its next lesson here; the signal this may emit has no listener yet.
    refreshNextLessonID();
}

void AcademyLessonController::setErrorPresentation(std::optional<AcademyErrorPresentation> presentation) {
    if (presentation == errorPresentation_) return;
    errorPresentation_ = std::move(presentation);
    Q_EMIT changed();
}

void AcademyLessonController::setSelectedResponseIDs(std::vector<std::string> ids) {
    if (ids == selectedResponseIDs_) return;
    selectedResponseIDs_ = std::move(ids);
    Q_EMIT changed();
}

// Call it from a catch block with the exception in hand. The stored message is also the returned
// one, so the screen and the caller get the same sentence.
CommandResult AcademyLessonController::serviceFailure(const std::exception_ptr& error) {
    errorPresentation_ = AcademyErrorPresentation::init(error);
    Q_EMIT changed();
    return CommandResult::failed(errorPresentation_->message);
}

CommandResult AcademyLessonController::selectChoice(const std::string& responseID) {
    const auto check = progress_.currentCheck();
    // A check whose feedback is showing counts as closed, so a second press cannot change the
    // answer just given.
    if (!check || progress_.checkFeedback()) return lessonFailure(LessonMessages::noOpenCheck);
    if (std::none_of(check->responses.begin(), check->responses.end(),
                     [&](const AcademyCheckResponseDefinition& response) { return response.id == responseID; }))
        return lessonFailure(LessonMessages::choiceNotInCheck);
    // Worked on as a copy: edited in place, the list would equal itself in
    // `setSelectedResponseIDs`, which would then return without emitting `changed`.
    std::vector<std::string> selection = selectedResponseIDs_;
    const auto outcome = AcademyChoiceSelection::select(responseID, responseLabel(responseID), check->kind, selection);
    // An `Answer` goes to the service at once, and the edited copy is dropped because
    // `submitAnswer` stores the ids itself. Otherwise the ids are kept for a later submit.
    if (const auto* answer = std::get_if<AcademyChoiceSelection::Answer>(&outcome))
        return submitAnswer(answer->responseIDs);
    setSelectedResponseIDs(std::move(selection));
    return std::get<AcademyChoiceSelection::Collected>(outcome).result;
}

CommandResult AcademyLessonController::submitAnswer(const std::vector<std::string>& responseIDs) {
    if (progress_.isComplete() || progress_.checkFeedback() || !progress_.currentCheck())
        return lessonFailure(LessonMessages::noOpenCheck);
    // Stored before the call, so the picks are still there when the service throws. No signal is
    // needed here, as both ways out below emit it.
    selectedResponseIDs_ = responseIDs;
    std::optional<AcademyCheckAnswerResult> result;
    try {
        result = progress_.answer(responseIDs, *service_);
    } catch (...) {
        return serviceFailure(std::current_exception());
    }
    sendLessonTelemetry(AcademyLessonTelemetry::completionEvents(*result));
    // Replaced by each accepted answer, so the completion screen shows what the latest one
    // brought.
    rankAdvancement_ = result->rankAdvancement;
    errorPresentation_.reset();
    Q_EMIT changed();
    narrateLesson(Narration::feedback);
    return CommandResult::completed(
        LessonMessages::checkResponse(result->evaluation.isCorrect, result->evaluation.explanation));
}

CommandResult AcademyLessonController::advance() {
    if (const auto& feedback = progress_.checkFeedback()) {
        // Copied first: `feedback` refers into `progress_`, which the next call changes.
        const bool wasCorrect = feedback->isCorrect;
        continueAfterFeedback();
        return CommandResult::completed(
            std::string(wasCorrect ? LessonMessages::movedToNextAcademyStep : LessonMessages::lessonStaysOnCheck));
    }
    if (progress_.isComplete() || progress_.currentCheck())
        return lessonFailure(LessonMessages::finishCheckFirst);
    // The telemetry compares the progress on both sides of the step, so the old one has to be
    // copied before `advance` changes it.
    const AcademySessionProgress before = progress_;
    try {
        progress_.advance(*service_);
    } catch (...) {
        return serviceFailure(std::current_exception());
    }
    // The ids belong to the step just left; kept, they would count towards the next check's
    // answer.
    selectedResponseIDs_.clear();
    refreshNextLessonID();
    sendLessonTelemetry(telemetry_.advanceEvents(before, progress_));
    errorPresentation_.reset();
    Q_EMIT changed();
    narrateLesson(Narration::step);
    return CommandResult::completed(std::string(LessonMessages::movedToNextAcademyStep));
}

// Unlike `advance`, this moves to the session already held as pending, so there is no service call
// and no failure to report. With nothing pending it returns without a signal.
void AcademyLessonController::continueAfterFeedback() {
    if (!progress_.pendingSessionAfterFeedback()) return;
    const AcademySessionProgress before = progress_;
    progress_.continueAfterFeedback();
    selectedResponseIDs_.clear();
    refreshNextLessonID();
    sendLessonTelemetry(telemetry_.advanceEvents(before, progress_));
    Q_EMIT changed();
    narrateLesson(Narration::step);
}

CommandResult AcademyLessonController::revealHint() {
    if (!progress_.isHintAvailable()) return lessonFailure(LessonMessages::noAcademyHint);
    if (progress_.isHintVisible()) return lessonFailure(LessonMessages::hintAlreadyVisible);
    try {
        progress_.revealHint(*service_);
    } catch (...) {
        return serviceFailure(std::current_exception());
    }
    errorPresentation_.reset();
    Q_EMIT changed();
    narrateLesson(Narration::hint);
    const auto stepCopy = progress_.session().currentStepCopy();
    return CommandResult::completed(stepCopy && stepCopy->hint ? *stepCopy->hint
                                                                : std::string(LessonMessages::hintNowAvailable));
}

// An unfinished lesson has no next one, so the overview is not read and a stored id is cleared.
// `changed` follows only if the id differs, so callers still emit for their own changes.
void AcademyLessonController::refreshNextLessonID() {
    std::optional<std::string> next;
    if (progress_.isComplete()) {
        try {
            if (const auto lesson = service_->overview(access_).continueLesson) next = lesson->id;
        } catch (...) {
            // No next lesson is offered when the overview cannot be read.
        }
    }
    if (next == nextLessonID_) return;
    nextLessonID_ = std::move(next);
    Q_EMIT changed();
}

void AcademyLessonController::recordLessonOpened(bool isNewAttempt) {
    sendLessonTelemetry(telemetry_.startEvents(progress_.session(), isNewAttempt, entryContext_.source));
}

void AcademyLessonController::sendLessonTelemetry(const std::vector<AcademyLessonTelemetryEvent>& events) const {
    if (!telemetryReporter_) return;
    for (const auto& event : events) telemetryReporter_->trackAcademyLesson(event);
}

void AcademyLessonController::attachNarration(std::weak_ptr<OxaActivityNarrating> narrator) {
    narration_ = std::move(narrator);
    narrateLesson(Narration::step);
    narrateLesson(Narration::hint);
    narrateLesson(Narration::feedback);
}

// Builds the narration afresh from the current fields, so callers update them first. A coach that
// has gone away or was not attached is no error; the lock keeps a live one in place until the call
// ends.
void AcademyLessonController::narrateLesson(Narration narration) const {
    const auto narrator = narration_.lock();
    if (!narrator) return;
    const AcademyLessonNarration lesson{progress_, selectedResponseIDs_, chapterTitle(), nextLessonID_};
    switch (narration) {
    case Narration::step: lesson.narrateStep(*narrator); break;
    case Narration::hint: lesson.narrateHint(*narrator); break;
    case Narration::feedback: lesson.narrateFeedback(*narrator); break;
    }
}

std::string AcademyLessonController::chapterTitle() const {
    const auto& copy = service_->curriculum().chapterCopy;
    const auto it = copy.find(progress_.session().definition.chapterID);
    return it == copy.end() ? "Academy" : it->second.title;
}

std::string AcademyLessonController::responseLabel(const std::string& responseID) const {
    const auto stepCopy = progress_.session().currentStepCopy();
    if (!stepCopy) return responseID;
    const auto it = stepCopy->responseLabels.find(responseID);
    return it == stepCopy->responseLabels.end() ? responseID : it->second;
}

// With b and a placed in that order, a is found at index 1 and gives 2.
std::optional<int64_t> AcademyLessonController::selectionPosition(const std::string& responseID) const {
    const auto it = std::find(selectedResponseIDs_.begin(), selectedResponseIDs_.end(), responseID);
    if (it == selectedResponseIDs_.end()) return std::nullopt;
    return static_cast<int64_t>(it - selectedResponseIDs_.begin()) + 1;
}

LessonActivityState AcademyLessonController::activityState() const {
    return LessonActivityStateBuilder::build(progress_, selectedResponseIDs_, nextLessonID_.has_value());
}

} // namespace oxa
