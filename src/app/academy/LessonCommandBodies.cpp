// The lesson command bodies: opening a lesson (by id, the next one, for a leak, after a
// completion, or for review from the Learn tab), the steps inside the open lesson, the Learn
// tab's chapter expansion and closing a lesson the route no longer shows.

#include "app/commandcenter/AppCommandCenter.h"
#include "app/container/ServiceContainer.h"
#include "application/command/AppCommandAvailability.h"
#include "application/command/AppCommandMessages.h"
#include "application/session/SessionStore.h"
#include "support/Text.h"

namespace oxa {

namespace {

namespace LessonMessages = AppCommandMessages;
using LessonCommand = AppCommand;

// The reason is copied into a string of its own, so the result does not depend on the view passed
// in.
CommandResult lessonCommandFailure(std::string_view reason) { return CommandResult::failed(std::string(reason)); }

// Takes the exception as a pointer, because it is called both from catch blocks with the current
// exception and with one that was built but not thrown. The academy's error presentation turns
// either into the message of the failed result.
CommandResult lessonStartFailure(const std::exception_ptr& error) {
    return CommandResult::failed(AcademyErrorPresentation::init(error).message);
}

// Reads the step the lesson is on at the moment of the call. The detail does not follow the lesson
// by itself, so it is built again after each step command.
AppRoute::Detail lessonDetail(const AcademyLessonController& lesson) {
    return AppRoute::Detail::lesson(lesson.progress().session().definition.id, lesson.progress().currentStepID());
}

} // namespace

// Without a session store the answer is no, so a signed-out app gets standard access.
bool AppCommandCenter::isAdminSession() const {
    const SessionStore* session = appModel_.sessionStore();
    return session && session->isAdmin();
}

AcademyLessonAccess AppCommandCenter::lessonAccess() const {
    return isAdminSession() ? AcademyLessonAccess::admin : AcademyLessonAccess::standard;
}

// The shared last stage of the commands that open a lesson. It takes a start that has already
// succeeded, so a start that fails leaves the open lesson and the route as they were.
CommandResult AppCommandCenter::openStartedLesson(const AcademyLessonStartResult& result,
                                                  AcademyLessonEntryContext entryContext) {
    // The events are made from the old lesson's progress, so they must go out before setLesson
    // puts the new lesson in its place.
    if (AcademyLessonController* open = activities_.lesson())
        open->sendLessonTelemetry(AcademyLessonTelemetry::abandonEvents(open->progress()));
    auto* lesson = new AcademyLessonController(result.session, std::move(entryContext), services_->academyService,
                                               appModel_.telemetryReporter(), isAdminSession());
    // The new lesson is in the activities before the route changes below, so code that looks it up
    // after a route change finds this one and not its predecessor.
    activities_.setLesson(lesson);
    lesson->recordLessonOpened(result.isNewAttempt);
    // From another tab the history is cleared and the academy's root set first. The lesson is then
    // navigated to from that root, not from the screen the learner was on.
    if (routeStore().route().tab != AppTab::academy) {
        routeStore().clearHistory();
        routeStore().setRoute(AppRoute::forTab(AppTab::academy));
    }
    // When a lesson is already on screen its detail is replaced, not navigated to: going on from
    // lesson A to lesson B leaves no entry for A to go back to.
    if (routeStore().route().detail.as<AppRoute::Detail::Lesson>()) {
        routeStore().replaceDetail(lessonDetail(*lesson));
    } else {
        AppRoute route = AppRoute::forTab(AppTab::academy);
        route.detail = lessonDetail(*lesson);
        routeStore().navigate(route);
    }
    // The route is read again here because the steps above have changed it.
    dismissActivities(routeStore().route());
    return CommandResult::completed(LessonMessages::openedLesson(result.session.copy.title));
}

// Without an id the lesson is the one the overview offers to continue. No service, no such lesson
// and an overview that throws are all answered with the same "path finished" message.
CommandResult AppCommandCenter::openLesson(const std::optional<std::string>& lessonID, AcademyLessonEntrySource source) {
    const auto& academy = services_->academyService;
    if (!academy) return lessonCommandFailure(LessonMessages::academyPathFinished);
    std::string id;
    if (lessonID) {
        id = *lessonID;
    } else {
        try {
            const auto next = academy->overview(lessonAccess()).continueLesson;
            if (!next) return lessonCommandFailure(LessonMessages::academyPathFinished);
            id = next->id;
        } catch (const std::exception&) {
            return lessonCommandFailure(LessonMessages::academyPathFinished);
        }
    }
    // Optional so that it can be assigned inside the try. Each catch returns, so it holds a value
    // when it is dereferenced below.
    std::optional<AcademyLessonStartResult> started;
    try {
        started = academy->startLesson(id, lessonAccess());
    } catch (...) {
        return lessonStartFailure(std::current_exception());
    }
    return openStartedLesson(*started, {source, std::nullopt});
}

// The id is trimmed first, and an id of nothing but spaces gets its own message. The trimmed form
// is used for the lookup, the start and the entry context alike.
CommandResult AppCommandCenter::openLessonForLeak(const std::string& leakID) {
    const auto trimmed = text::trimmedNonEmpty(leakID);
    if (!trimmed) return lessonCommandFailure(LessonMessages::noLeakLessonToOpen);
    const auto& academy = services_->academyService;
    // Asking for the lesson's id before starting gives a leak without a lesson its own answer, not
    // the text of a start error.
    if (!academy || !academy->lessonIDForLeak(*trimmed)) return lessonCommandFailure(LessonMessages::noLessonForLeak);
    std::optional<AcademyLessonStartResult> started;
    try {
        started = academy->startLessonForLeak(*trimmed);
    } catch (...) {
        return lessonStartFailure(std::current_exception());
    }
    return openStartedLesson(*started, {AcademyLessonEntrySource::leakDeepDive, *trimmed});
}

CommandResult AppCommandCenter::continueToNextLesson() {
    AcademyLessonController* lesson = activities_.lesson();
    if (!lesson) return lessonCommandFailure(AppCommandAvailability::lessonRequired);
    // Both conditions are needed: the open lesson must be finished, and there must be a next one.
    // The second also makes the dereference of nextLessonID below valid.
    if (!lesson->progress().isComplete() || !lesson->nextLessonID())
        return lessonCommandFailure(LessonMessages::noNextLesson);
    std::optional<AcademyLessonStartResult> started;
    try {
        started = services_->academyService->startLesson(*lesson->nextLessonID(), lessonAccess());
    } catch (...) {
        return lessonStartFailure(std::current_exception());
    }
    return openStartedLesson(*started, {AcademyLessonEntrySource::lessonCompletion, std::nullopt});
}

CommandResult AppCommandCenter::reviewLesson(const std::string& lessonID) {
    const auto& academy = services_->academyService;
    // A missing service is reported as a lesson that was not found. The error is built without
    // being thrown, so it passes through the same presentation as a failed retake.
    if (!academy) return lessonStartFailure(std::make_exception_ptr(AcademyServiceError::lessonNotFound(lessonID)));
    std::optional<AcademyLessonStartResult> started;
    try {
        started = academy->retakeLesson(lessonID);
    } catch (...) {
        return lessonStartFailure(std::current_exception());
    }
    return openStartedLesson(*started, AcademyLessonEntryContext::learnPath);
}

CommandResult AppCommandCenter::expandChapter(const std::string& chapterID) {
    // The reset to the tab's root happens only when something else is in front: another tab or an
    // open lesson. On the overview already, just the open chapter changes.
    if (routeStore().route().tab != AppTab::academy || activities_.lesson()) resetToTabRoot(AppTab::academy);
    activities_.setExpandedChapterID(chapterID);
    std::optional<std::string> title;
    // The title serves the message alone. Without a service or for an unknown chapter it stays
    // empty, and the command still completes.
    if (const auto& academy = services_->academyService)
        if (const auto copy = academy->curriculum().copyForChapter(chapterID)) title = copy->title;
    return CommandResult::completed(LessonMessages::expandedChapter(title));
}

// An empty result means that the command is not one of the lesson commands, as opposed to a failed
// result, which means that it is one and was refused.
std::optional<CommandResult> AppCommandCenter::lessonCommandResult(const AppCommand& command) {
    if (const auto* open = command.as<LessonCommand::OpenLesson>())
        return openLesson(open->lessonID, AcademyLessonEntrySource::learnPath);
    if (command.is<LessonCommand::OpenNextLesson>()) return openLesson(std::nullopt, AcademyLessonEntrySource::home);
    if (const auto* forLeak = command.as<LessonCommand::OpenLessonForLeak>()) return openLessonForLeak(forLeak->leakID);
    if (command.is<LessonCommand::ContinueToNextLesson>()) return continueToNextLesson();
    if (const auto* expand = command.as<LessonCommand::ExpandChapter>()) return expandChapter(expand->chapterID);

    // Decided before the open lesson is looked up, so an unrelated command gets an empty result
    // and not "lesson required". It also means that the last branch below can only be
    // SubmitLessonAnswer.
    const bool isStep = command.is<LessonCommand::RevealLessonHint>() || command.is<LessonCommand::SelectLessonChoice>() ||
                        command.is<LessonCommand::AdvanceLesson>() || command.is<LessonCommand::SubmitLessonAnswer>();
    if (!isStep) return std::nullopt;
    AcademyLessonController* lesson = activities_.lesson();
    if (!lesson) return lessonCommandFailure(AppCommandAvailability::lessonRequired);
    // A starting value that every branch below overwrites.
    CommandResult result = CommandResult::failed("");
    if (command.is<LessonCommand::RevealLessonHint>()) {
        result = lesson->revealHint();
    } else if (const auto* select = command.as<LessonCommand::SelectLessonChoice>()) {
        result = lesson->selectChoice(select->choiceID);
    } else if (command.is<LessonCommand::AdvanceLesson>()) {
        result = lesson->advance();
    } else {
        // Submitting works for checks that collect several choices. A single-choice check is
        // refused first, then a selection that cannot be submitted yet; otherwise the lesson's own
        // selected answers are sent.
        const LessonActivityState state = lesson->activityState();
        if (!state.collectsChoices)
            result = lessonCommandFailure(LessonMessages::singleChoiceCheck);
        else if (!state.canSubmit)
            result = lessonCommandFailure(LessonMessages::selectAnswersFirst);
        else
            result = lesson->submitAnswer(lesson->selectedResponseIDs());
    }
    // The route's step follows the lesson, so going back leaves the lesson, not a step.
    if (routeStore().route().detail.as<AppRoute::Detail::Lesson>()) routeStore().replaceDetail(lessonDetail(*lesson));
    return result;
}

// Does nothing while the route shows a lesson, whichever it is, since the ids are not compared.
// Otherwise the abandon events go out first, because they need the progress of the lesson that is
// then removed.
void AppCommandCenter::closeLessonUnlessShown(const AppRoute& route) {
    AcademyLessonController* lesson = activities_.lesson();
    if (!lesson || route.detail.as<AppRoute::Detail::Lesson>()) return;
    lesson->sendLessonTelemetry(AcademyLessonTelemetry::abandonEvents(lesson->progress()));
    activities_.setLesson(nullptr);
}

} // namespace oxa
