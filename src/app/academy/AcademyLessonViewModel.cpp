/*
 * Turns the state of the lesson controller into one JSON value for the QML screen, and the
 * player's presses into commands. Each `changed` from the controller runs `lessonChanged`, which
 * first tries to show the table and then has `academyLessonScreenJson` build the whole screen
 * afresh; a signal goes out only when the result differs. Presses go the other way as an
 * `AppCommand` through `perform_`, naming the attempt and, for a step's own actions, the step.
 * Resetting an order and dismissing an error write to the controller directly, and its signal
 * brings the new state back.
 */
#include "app/academy/AcademyLessonViewModel.h"

#include "application/coach/contract/OxaElementJson.h"
#include "app/screenmodel/ScreenModelFields.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/academy/AcademyLessonTable.h"
#include "application/academy/AcademyPresentations.h"
#include "application/academy/AcademyScreenCopy.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "support/Clock.h"

#include <algorithm>

namespace oxa {

namespace {

using LessonCommandOf = AppCommand;

constexpr std::string_view lessonRailPlaceholder = "Each step of the lesson lands here. Ask about any of it.";

struct LessonPromptChip {
    const char* label;
    const char* promptText;
};
// Used while a check is open, so the words ask the coach to hold the answer back; `explainPoint`
// is its counterpart for a teaching step.
constexpr LessonPromptChip explainQuestion{"Explain another way",
                                           "Explain this question another way without giving me the answer"};
constexpr LessonPromptChip hintPrompt{"Give me a hint", "Give me one short hint without revealing the answer"};
constexpr LessonPromptChip explainPoint{"Explain another way", "Explain this point another way"};
constexpr LessonPromptChip whyItMatters{"Why does it matter?", "Why does this matter at the table?"};
constexpr LessonPromptChip whatToRemember{"What should I remember?", "Summarize this lesson in one sentence"};

// The lesson screen as QML reads it; a key the screen reads whether or not it has a value
// is null when it has none.
struct LessonPrompt {
    // "ask:" and the prompt text for a question, "act:hint" for the hint, so two prompts with
    // different words do not share an id.
    std::string id;
    std::string label;
    std::string text;
    std::string kind;
    // Set for an "act" prompt, which carries the command to run; an "ask" prompt has its text
    // alone.
    std::optional<Json> element;
};
OXA_JSON_ENCODER(LessonPrompt, id, label, text, kind, element)

LessonPrompt lessonPrompt(const LessonPromptChip& chip) {
    return {std::string("ask:") + chip.promptText, chip.label, chip.promptText, "ask", std::nullopt};
}

std::string lessonText(std::string_view text) { return std::string(text); }

struct LessonError {
    std::string message;
    bool canDismiss = false;
    std::string dismissTitle;
};
OXA_JSON_ENCODER(LessonError, message, canDismiss, dismissTitle)

struct LessonButton {
    std::string title;
    std::string style;
    std::string icon;
    Json element;
};
OXA_JSON_ENCODER(LessonButton, title, style, icon, element)

struct LessonResponse {
    std::string id;
    std::string title;
    bool isSelected = false;
    // The 1-based place in an order; null for the other kinds and for a response not placed yet.
    Nullable<int64_t> selectionIndex;
    std::string accessibilityValue;
    Nullable<std::string> pokerAction;
    Json element;
};
OXA_JSON_ENCODER(LessonResponse, id, title, isSelected, selectionIndex, accessibilityValue, pokerAction, element)

struct LessonSubmit {
    std::string title;
    bool enabled = false;
    Json element;
};
OXA_JSON_ENCODER(LessonSubmit, title, enabled, element)

struct LessonReset {
    std::string title;
    bool enabled = false;
};
OXA_JSON_ENCODER(LessonReset, title, enabled)

// The controls under the step: a button to go on, or the check's responses; a check of several
// answers adds its submit and reset (and an instruction where answers are picked, not ordered).
struct LessonControls {
    Nullable<LessonError> error;
    // "none", "feedback", "teach" or "check"; it tells which of the optional fields below are
    // filled.
    std::string mode;
    std::optional<LessonButton> button;
    std::optional<std::string> kind;
    std::optional<std::vector<LessonResponse>> responses;
    // Null for an order, which explains itself; left out without a submit.
    std::optional<Json> instruction;
    std::optional<LessonSubmit> submit;
    // Null for a pick of several answers; left out without a submit.
    std::optional<Json> reset;
};
OXA_JSON_ENCODER(LessonControls, error, mode, button, kind, responses, instruction, submit, reset)

struct LessonHeader {
    std::string eyebrow;
    std::string title;
    std::string backTitle;
    std::string progressText;
    std::string durationText;
    double progress = 0;
    std::string progressLabel;
    // The tooltip of the lesson's flow, where the help catalogue has it.
    Nullable<Json> help;
};
OXA_JSON_ENCODER(LessonHeader, eyebrow, title, backTitle, progressText, durationText, progress, progressLabel, help)

struct LessonFeedback {
    bool isCorrect = false;
    std::string text;
};
OXA_JSON_ENCODER(LessonFeedback, isCorrect, text)

struct LessonStep {
    Json element;
    Nullable<std::string> label;
    Nullable<std::string> text;
    Nullable<std::string> hint;
    Nullable<LessonFeedback> feedback;
};
OXA_JSON_ENCODER(LessonStep, element, label, text, hint, feedback)

struct LessonTableUnavailable {
    std::string title;
    std::string message;
};
OXA_JSON_ENCODER(LessonTableUnavailable, title, message)

struct LessonRank {
    std::string label;
    std::string message;
};
OXA_JSON_ENCODER(LessonRank, label, message)

struct LessonNext {
    std::string title;
    Json element;
};
OXA_JSON_ENCODER(LessonNext, title, element)

struct LessonCompletion {
    std::string title;
    std::string masteryDetail;
    Nullable<LessonRank> rank;
    std::string backTitle;
    Json exitElement;
    Nullable<LessonNext> next;
};
OXA_JSON_ENCODER(LessonCompletion, title, masteryDetail, rank, backTitle, exitElement, next)

struct LessonScreen {
    LessonHeader header;
    std::string phase;
    bool isDone = false;
    LessonStep step;
    Nullable<LessonTableUnavailable> tableUnavailable;
    LessonControls controls;
    Nullable<LessonCompletion> completion;
    std::vector<LessonPrompt> prompts;
    std::string railPlaceholder;
};
OXA_JSON_ENCODER(LessonScreen, header, phase, isDone, step, tableUnavailable, controls, completion, prompts,
                 railPlaceholder)

LessonControls lessonControls(const AcademyLessonController& lesson, const std::string& attemptID) {
    // The first state that fits sets the mode: complete, then feedback, then no check, then an
    // open check. Feedback is tested before the check, so an answered check gives a button to go
    // on and not its responses again.
    const AcademySessionProgress& progress = lesson.progress();
    const std::string stepID = progress.currentStepID();
    // Both commands name the attempt and the step they were built for, so a press that arrives
    // late still tells which step it meant.
    const AppCommand advance{LessonCommandOf::AdvanceLesson{attemptID, stepID}};
    const AppCommand submit{LessonCommandOf::SubmitLessonAnswer{attemptID, stepID}};
    LessonControls controls;
    // Set before the mode is chosen, so an error shows in every mode, a completed lesson included.
    // It can be dismissed when it has a retry title; the dismiss title is sent either way.
    if (const auto& error = lesson.errorPresentation())
        controls.error = LessonError{error->message, error->retryTitle.has_value(), lessonText(AcademyScreenCopy::dismiss)};
    if (progress.isComplete()) {
        controls.mode = "none";
        return controls;
    }
    if (const auto& feedback = progress.checkFeedback()) {
        const std::string title = AcademyLessonProgressText::feedbackActionTitle(progress);
        controls.mode = "feedback";
        // A right answer gets the primary button with an arrow, a wrong one the secondary button
        // with a turn-back icon. Both carry the same command: `advance` in the controller leaves
        // the feedback in either case.
        controls.button = LessonButton{title, feedback->isCorrect ? "primary" : "secondary",
                                       feedback->isCorrect ? "arrow-right" : "rotate-ccw",
                                       OxaElementJson{LessonOxaElementID::continue_, title, OxaElementRole::button, advance}.json()};
        return controls;
    }
    const auto check = progress.currentCheck();
    if (!check) {
        const std::string title = lessonText(AcademyScreenCopy::continueTitle);
        controls.mode = "teach";
        controls.button = LessonButton{title, "primary", "arrow-right",
                                       OxaElementJson{LessonOxaElementID::continue_, title, OxaElementRole::button, advance}.json()};
        return controls;
    }
    controls.mode = "check";
    controls.kind = std::string(rawValue(check->kind));
    const auto& selected = lesson.selectedResponseIDs();
    std::vector<LessonResponse> responses;
    for (const auto& response : check->responses) {
        const std::string label = lesson.responseLabel(response.id);
        const auto position = lesson.selectionPosition(response.id);
        const bool ordered = check->kind == AcademyCheckKind::sequence;
        // The other kinds show no selection even if the controller holds an id: `submitAnswer`
        // stores the ids of any answer, and they stay after a failed call.
        const bool isSelected = position.has_value() &&
                                (check->kind == AcademyCheckKind::sequence ||
                                 check->kind == AcademyCheckKind::multipleSelection);
        // With c and a placed in that order in a sequence, a has position 2: it is selected, its
        // index is 2 and its accessibility value is the text for place 2. In a pick of several
        // answers the same a is selected, but its index is null and its value is the plain
        // "selected" text.
        responses.push_back(LessonResponse{
            response.id, label, isSelected, ordered ? position : std::nullopt,
            ordered && position ? AcademyScreenCopy::selectedPosition(*position)
                                : lessonText(isSelected ? AcademyScreenCopy::selected : AcademyScreenCopy::notSelected),
            response.action && check->kind == AcademyCheckKind::pokerDecision
                ? std::optional<std::string>(std::string(rawValue(*response.action)))
                : std::nullopt,
            OxaElementJson{LessonOxaElementID::choice(response.id), label, OxaElementRole::button,
                           AppCommand{LessonCommandOf::SelectLessonChoice{attemptID, stepID, response.id}}}
                .json()});
    }
    controls.responses = std::move(responses);
    if (check->kind == AcademyCheckKind::multipleSelection || check->kind == AcademyCheckKind::sequence) {
        const bool isSequence = check->kind == AcademyCheckKind::sequence;
        // An order must place every response: 3 of 4 leaves the submit off, 4 of 4 turns it on. A
        // pick of several answers needs at least one, so the enabled button does not give away how
        // many are right.
        const bool enabled = isSequence ? selected.size() == check->responses.size() : !selected.empty();
        const std::string title = lessonText(isSequence ? AcademyScreenCopy::checkOrder : AcademyScreenCopy::submit);
        controls.instruction = isSequence ? Json(nullptr) : Json(lessonText(AcademyScreenCopy::selectAllInstruction));
        controls.submit =
            LessonSubmit{title, enabled,
                         OxaElementJson{LessonOxaElementID::submit, title, OxaElementRole::button, submit,
                                        OxaElementPolicy::oxaAllowed, enabled}
                             .json()};
        controls.reset = isSequence ? Json(LessonReset{lessonText(AcademyScreenCopy::resetOrder), !selected.empty()})
                                    : Json(nullptr);
    }
    return controls;
}

} // namespace

// Reads the lesson without changing it. The caller has tried to show the table and passes the
// outcome in `hasTable`, which here decides only whether the notice takes its place; a missing
// `flowHelp` gives a null `help` in the header.
Json academyLessonScreenJson(const AcademyLessonController& lesson, bool hasTable,
                             const std::optional<HelpTooltipContent>& flowHelp) {
    const AcademySessionProgress& progress = lesson.progress();
    const AcademyLessonSession& session = progress.session();
    const std::string attemptID = lesson.attemptID();
    const std::string stepID = progress.currentStepID();
    const std::string progressText = AcademyLessonProgressText::progressText(progress);
    const std::string phase(rawValue(progress.screenPhase()));
    const auto stepCopy = session.currentStepCopy();

    LessonScreen screen;
    screen.header = LessonHeader{lessonText(AcademyScreenCopy::lessonEyebrow),
                                 session.copy.title,
                                 lessonText(AcademyScreenCopy::backToAcademy),
                                 progressText,
                                 AcademyCountText::minutes(session.definition.estimatedDurationMinutes()),
                                 progress.progressFraction(),
                                 lessonText(AcademyScreenCopy::lessonProgressLabel),
                                 flowHelp ? Nullable<Json>(viewJson(*flowHelp)) : Nullable<Json>()};
    screen.phase = phase;
    screen.isDone = progress.isComplete();

    std::vector<std::string> facts = stepCopy ? stepCopy->facts : std::vector<std::string>{};
    // At most the first four facts go into the element: six become four, three stay three.
    if (facts.size() > 4) facts.resize(4);
    screen.step.element = OxaElementJson{LessonOxaElementID::step,
                                         stepCopy ? stepCopy->label : progressText,
                                         OxaElementRole::step,
                                         std::nullopt,
                                         OxaElementPolicy::oxaAllowed,
                                         true,
                                         Json{{"stepID", stepID}, {"phase", phase}, {"facts", facts}}}
                              .json();
    if (stepCopy) screen.step.label = stepCopy->label;
    // The words the coach is told are the words the screen shows, whether or not it answers:
    // the step's narration or the check's question, the hint once asked for, the verdict.
    const AcademyLessonNarration narration{progress, lesson.selectedResponseIDs(), lesson.chapterTitle(),
                                           lesson.nextLessonID()};
    // A completed lesson has no step text; `completion` has the words for it.
    if (!progress.isComplete()) screen.step.text = narration.currentLine();
    screen.step.hint = narration.hintLine();
    // The dereference relies on `feedbackLine` giving a line only while the progress holds
    // feedback.
    if (const auto feedback = narration.feedbackLine())
        screen.step.feedback = LessonFeedback{progress.checkFeedback()->isCorrect, *feedback};

    // A completed lesson needs no table, so it gets no notice. Otherwise the last error's message,
    // where there is one, takes the place of the general one; the same message is then also in
    // `controls.error`.
    if (!hasTable && !progress.isComplete())
        screen.tableUnavailable =
            LessonTableUnavailable{lessonText(AcademyScreenCopy::tableUnavailableTitle),
                                   lesson.errorPresentation() ? lesson.errorPresentation()->message
                                                              : lessonText(AcademyScreenCopy::tableUnavailableMessage)};

    screen.controls = lessonControls(lesson, attemptID);

    if (progress.isComplete()) {
        const AppCommand exit{LessonCommandOf::ExitActivity{attemptID}};
        const AppCommand next{LessonCommandOf::ContinueToNextLesson{attemptID}};
        LessonCompletion completion{lessonText(AcademyLessonCompletionPresentation::title),
                                    AcademyLessonCompletionPresentation::masteryDetail(session),
                                    std::nullopt,
                                    lessonText(AcademyScreenCopy::backToAcademy),
                                    OxaElementJson{LessonOxaElementID::exit, lessonText(AcademyScreenCopy::backToAcademy),
                                                   OxaElementRole::button, exit}
                                        .json(),
                                    std::nullopt};
        if (const auto& advancement = lesson.rankAdvancement())
            completion.rank = LessonRank{AcademyLessonCompletionPresentation::rankLabel(advancement->newRank),
                                         AcademyLessonCompletionPresentation::rankReachedMessage(advancement->newRank)};
        // The id only decides whether the button is offered; the command carries the attempt, not
        // the next lesson. The id is missing when the overview names no further lesson or could
        // not be read.
        if (lesson.nextLessonID())
            completion.next = LessonNext{lessonText(AcademyScreenCopy::nextLesson),
                                         OxaElementJson{LessonOxaElementID::nextLesson,
                                                        lessonText(AcademyScreenCopy::nextLesson), OxaElementRole::button,
                                                        next}
                                             .json()};
        screen.completion = std::move(completion);
    }

    if (progress.isComplete()) {
        screen.prompts.push_back(lessonPrompt(whatToRemember));
    } else if (progress.screenPhase() == AcademyLessonScreenPhase::check) {
        screen.prompts.push_back(lessonPrompt(explainQuestion));
        // These are the two conditions on which the controller's `revealHint` refuses, so the
        // prompt is not offered when a press would be turned down.
        if (progress.isHintAvailable() && !progress.isHintVisible())
            screen.prompts.push_back(LessonPrompt{"act:hint", hintPrompt.label, hintPrompt.promptText, "act",
                                                  OxaElementJson{LessonOxaElementID::hint, hintPrompt.label,
                                                                 OxaElementRole::button,
                                                                 AppCommand{LessonCommandOf::RevealLessonHint{
                                                                     attemptID, stepID}}}
                                                      .json()});
    } else {
        screen.prompts.push_back(lessonPrompt(explainPoint));
        screen.prompts.push_back(lessonPrompt(whyItMatters));
    }
    screen.railPlaceholder = lessonText(lessonRailPlaceholder);
    return screen;
}

// `lesson` may be null: the activity id is then empty and no screen is built. The id is copied
// once, since the view model serves a single attempt.
AcademyLessonViewModel::AcademyLessonViewModel(AcademyLessonController* lesson, Perform perform,
                                               std::optional<HelpTooltipContent> flowHelp, QObject* parent)
    : QObject(parent), lesson_(lesson), perform_(std::move(perform)), flowHelp_(std::move(flowHelp)),
      activityID_(lesson ? QString::fromStdString(lesson->attemptID()) : QString()),
      table_(new TableSceneModel(this)) {
    // An empty `perform` becomes a function that does nothing, so the methods below can call it
    // without a test.
    if (!perform_) perform_ = [](const AppCommand&) {};
    if (lesson_) connect(lesson_, &AcademyLessonController::changed, this, &AcademyLessonViewModel::lessonChanged);
    lessonChanged();
}

void AcademyLessonViewModel::lessonChanged() {
    if (!lesson_) return;
    bool hasTable = false;
    // The scene of a completed lesson is not touched: `table_` keeps what it last showed, and
    // `hasTable` stays false.
    if (!lesson_->progress().isComplete()) {
        try {
            const auto scenario = lesson_->service().currentScenario(lesson_->progress().session());
            // Runs before the comparison below, so the scene is brought up to date even when the
            // screen's JSON stays the same. `hasTable` is set last: a throw from any of these
            // calls leaves it false.
            table_->show(AcademyLessonTable::lessonTableState(scenario, lesson_->progress(),
                                                             lesson_->selectedResponseIDs(), SystemClock().now()),
                         AcademyLessonTable::lessonPresentation(scenario));
            hasTable = true;
        } catch (const std::exception&) {
            // The section shows "Table unavailable" instead.
        }
    }
    Json json = academyLessonScreenJson(*lesson_, hasTable, flowHelp_);
    // The controller can emit twice for one step, as when the last step also finds the next
    // lesson. If the second build equals the first it ends here, and QML does not read the screen
    // again for nothing.
    if (json == screenJson_ && hasTable == hasTable_) return;
    hasTable_ = hasTable;
    // The variant is made before `json` is moved away, and both are stored before the signal, so a
    // listener reads the new screen.
    screen_ = variantFromJson(json);
    screenJson_ = std::move(json);
    Q_EMIT screenChanged();
}

// Needs no lesson, as the attempt id was copied at construction.
void AcademyLessonViewModel::exit() { perform_(AppCommand{AppCommand::ExitActivity{activityID_.toStdString()}}); }

void AcademyLessonViewModel::nextLesson() {
    perform_(AppCommand{AppCommand::ContinueToNextLesson{activityID_.toStdString()}});
}

void AcademyLessonViewModel::revealHint() {
    if (!lesson_) return;
    // The step id is read at the press, not taken from the last screen, so the command names the
    // step that is current now.
    perform_(AppCommand{AppCommand::RevealLessonHint{activityID_.toStdString(), lesson_->progress().currentStepID()}});
}

void AcademyLessonViewModel::advance() {
    if (!lesson_) return;
    perform_(AppCommand{AppCommand::AdvanceLesson{activityID_.toStdString(), lesson_->progress().currentStepID()}});
}

void AcademyLessonViewModel::select(const QString& responseID) {
    if (!lesson_) return;
    perform_(AppCommand{AppCommand::SelectLessonChoice{activityID_.toStdString(), lesson_->progress().currentStepID(),
                                                       responseID.toStdString()}});
}

// Sends no answers: the command names the step, and the collected ids are held by the controller.
void AcademyLessonViewModel::submit() {
    if (!lesson_) return;
    perform_(
        AppCommand{AppCommand::SubmitLessonAnswer{activityID_.toStdString(), lesson_->progress().currentStepID()}});
}

void AcademyLessonViewModel::resetOrder() {
    // Goes to the controller without a command. An already empty list emits nothing; otherwise its
    // `changed` rebuilds the screen with the submit and reset turned off.
    if (lesson_) lesson_->setSelectedResponseIDs({});
}

void AcademyLessonViewModel::dismissError() {
    // Clears the error alone; the step and the collected answers stay as they are.
    if (lesson_) lesson_->setErrorPresentation(std::nullopt);
}

} // namespace oxa
