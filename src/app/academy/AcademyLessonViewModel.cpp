#include "app/academy/AcademyLessonViewModel.h"

#include "app/academy/AcademyElementJson.h"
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
constexpr LessonPromptChip explainQuestion{"Explain another way",
                                           "Explain this question another way without giving me the answer"};
constexpr LessonPromptChip hintPrompt{"Give me a hint", "Give me one short hint without revealing the answer"};
constexpr LessonPromptChip explainPoint{"Explain another way", "Explain this point another way"};
constexpr LessonPromptChip whyItMatters{"Why does it matter?", "Why does this matter at the table?"};
constexpr LessonPromptChip whatToRemember{"What should I remember?", "Summarize this lesson in one sentence"};

Json lessonPromptJson(const LessonPromptChip& chip) {
    return Json{{"id", std::string("ask:") + chip.promptText}, {"label", chip.label}, {"text", chip.promptText},
                {"kind", "ask"}};
}

std::string lessonText(std::string_view text) { return std::string(text); }

Json lessonControlsJson(const AcademyLessonController& lesson, const std::string& attemptID) {
    const AcademySessionProgress& progress = lesson.progress();
    const std::string stepID = progress.currentStepID();
    const AppCommand advance{LessonCommandOf::AdvanceLesson{attemptID, stepID}};
    const AppCommand submit{LessonCommandOf::SubmitLessonAnswer{attemptID, stepID}};
    Json controls = Json::object();
    controls["error"] = nullptr;
    if (const auto& error = lesson.errorPresentation())
        controls["error"] = Json{{"message", error->message},
                                 {"canDismiss", error->retryTitle.has_value()},
                                 {"dismissTitle", lessonText(AcademyScreenCopy::dismiss)}};
    if (progress.isComplete()) {
        controls["mode"] = "none";
        return controls;
    }
    if (const auto& feedback = progress.checkFeedback()) {
        const std::string title = AcademyLessonProgressText::feedbackActionTitle(progress);
        controls["mode"] = "feedback";
        controls["button"] = Json{{"title", title},
                                  {"style", feedback->isCorrect ? "primary" : "secondary"},
                                  {"icon", feedback->isCorrect ? "arrow-right" : "rotate-ccw"},
                                  {"element", academyElementJson(LessonOxaElementID::continue_, title, "button", advance)}};
        return controls;
    }
    const auto check = progress.currentCheck();
    if (!check) {
        const std::string title = lessonText(AcademyScreenCopy::continueTitle);
        controls["mode"] = "teach";
        controls["button"] = Json{{"title", title},
                                  {"style", "primary"},
                                  {"icon", "arrow-right"},
                                  {"element", academyElementJson(LessonOxaElementID::continue_, title, "button", advance)}};
        return controls;
    }
    controls["mode"] = "check";
    controls["kind"] = std::string(rawValue(check->kind));
    const auto& selected = lesson.selectedResponseIDs();
    Json responses = Json::array();
    for (const auto& response : check->responses) {
        const std::string label = lesson.responseLabel(response.id);
        const auto position = lesson.selectionPosition(response.id);
        const bool ordered = check->kind == AcademyCheckKind::sequence;
        const bool isSelected = position.has_value() &&
                                (check->kind == AcademyCheckKind::sequence ||
                                 check->kind == AcademyCheckKind::multipleSelection);
        Json entry{{"id", response.id},
                   {"title", label},
                   {"isSelected", isSelected},
                   {"selectionIndex", ordered && position ? Json(*position) : Json(nullptr)},
                   {"accessibilityValue", ordered && position ? AcademyScreenCopy::selectedPosition(*position)
                                                              : lessonText(isSelected ? AcademyScreenCopy::selected
                                                                                      : AcademyScreenCopy::notSelected)},
                   {"pokerAction", response.action && check->kind == AcademyCheckKind::pokerDecision
                                       ? Json(std::string(rawValue(*response.action)))
                                       : Json(nullptr)},
                   {"element", academyElementJson(LessonOxaElementID::choice(response.id), label, "button",
                                                  AppCommand{LessonCommandOf::SelectLessonChoice{attemptID, stepID,
                                                                                                 response.id}})}};
        responses.push_back(std::move(entry));
    }
    controls["responses"] = std::move(responses);
    if (check->kind == AcademyCheckKind::multipleSelection || check->kind == AcademyCheckKind::sequence) {
        const bool isSequence = check->kind == AcademyCheckKind::sequence;
        const bool enabled = isSequence ? selected.size() == check->responses.size() : !selected.empty();
        const std::string title = lessonText(isSequence ? AcademyScreenCopy::checkOrder : AcademyScreenCopy::submit);
        controls["instruction"] = isSequence ? Json(nullptr) : Json(lessonText(AcademyScreenCopy::selectAllInstruction));
        controls["submit"] = Json{{"title", title},
                                  {"enabled", enabled},
                                  {"element", academyElementJson(LessonOxaElementID::submit, title, "button", submit, enabled)}};
        controls["reset"] = isSequence ? Json{{"title", lessonText(AcademyScreenCopy::resetOrder)}, {"enabled", !selected.empty()}}
                                       : Json(nullptr);
    }
    return controls;
}

} // namespace

Json academyLessonScreenJson(const AcademyLessonController& lesson, bool hasTable) {
    const AcademySessionProgress& progress = lesson.progress();
    const AcademyLessonSession& session = progress.session();
    const std::string attemptID = lesson.attemptID();
    const std::string stepID = progress.currentStepID();
    const std::string progressText = AcademyLessonProgressText::progressText(progress);
    const std::string phase(rawValue(progress.screenPhase()));
    const auto stepCopy = session.currentStepCopy();

    Json json = Json::object();
    json["header"] = Json{{"eyebrow", lessonText(AcademyScreenCopy::lessonEyebrow)},
                          {"title", session.copy.title},
                          {"backTitle", lessonText(AcademyScreenCopy::backToAcademy)},
                          {"progressText", progressText},
                          {"durationText", AcademyCountText::minutes(session.definition.estimatedDurationMinutes())},
                          {"progress", progress.progressFraction()},
                          {"progressLabel", lessonText(AcademyScreenCopy::lessonProgressLabel)}};
    json["phase"] = phase;
    json["isDone"] = progress.isComplete();

    Json step = Json::object();
    std::vector<std::string> facts = stepCopy ? stepCopy->facts : std::vector<std::string>{};
    if (facts.size() > 4) facts.resize(4);
    step["element"] = academyElementJson(LessonOxaElementID::step, stepCopy ? stepCopy->label : progressText, "step",
                                         std::nullopt, true,
                                         Json{{"stepID", stepID}, {"phase", phase}, {"facts", facts}});
    step["label"] = stepCopy ? Json(stepCopy->label) : Json(nullptr);
    // The words the coach is told are the words the screen shows, whether or not it answers:
    // the step's narration or the check's question, the hint once asked for, the verdict.
    const AcademyLessonNarration narration{progress, lesson.selectedResponseIDs(), lesson.chapterTitle(),
                                           lesson.nextLessonID()};
    const auto line = progress.isComplete() ? std::nullopt : narration.currentLine();
    step["text"] = line ? Json(*line) : Json(nullptr);
    const auto hint = narration.hintLine();
    step["hint"] = hint ? Json(*hint) : Json(nullptr);
    step["feedback"] = nullptr;
    if (const auto feedback = narration.feedbackLine())
        step["feedback"] = Json{{"isCorrect", progress.checkFeedback()->isCorrect}, {"text", *feedback}};
    json["step"] = std::move(step);

    json["tableUnavailable"] = nullptr;
    if (!hasTable && !progress.isComplete())
        json["tableUnavailable"] =
            Json{{"title", lessonText(AcademyScreenCopy::tableUnavailableTitle)},
                 {"message", lesson.errorPresentation() ? lesson.errorPresentation()->message
                                                        : lessonText(AcademyScreenCopy::tableUnavailableMessage)}};

    json["controls"] = lessonControlsJson(lesson, attemptID);

    json["completion"] = nullptr;
    if (progress.isComplete()) {
        const AppCommand exit{LessonCommandOf::ExitActivity{attemptID}};
        const AppCommand next{LessonCommandOf::ContinueToNextLesson{attemptID}};
        Json completion{{"title", lessonText(AcademyLessonCompletionPresentation::title)},
                        {"masteryDetail", AcademyLessonCompletionPresentation::masteryDetail(session)},
                        {"rank", nullptr},
                        {"backTitle", lessonText(AcademyScreenCopy::backToAcademy)},
                        {"exitElement", academyElementJson(LessonOxaElementID::exit,
                                                           lessonText(AcademyScreenCopy::backToAcademy), "button", exit)},
                        {"next", nullptr}};
        if (const auto& advancement = lesson.rankAdvancement())
            completion["rank"] = Json{{"label", AcademyLessonCompletionPresentation::rankLabel(advancement->newRank)},
                                      {"message",
                                       AcademyLessonCompletionPresentation::rankReachedMessage(advancement->newRank)}};
        if (lesson.nextLessonID())
            completion["next"] = Json{{"title", lessonText(AcademyScreenCopy::nextLesson)},
                                      {"element", academyElementJson(LessonOxaElementID::nextLesson,
                                                                     lessonText(AcademyScreenCopy::nextLesson),
                                                                     "button", next)}};
        json["completion"] = std::move(completion);
    }

    Json prompts = Json::array();
    if (progress.isComplete()) {
        prompts.push_back(lessonPromptJson(whatToRemember));
    } else if (progress.screenPhase() == AcademyLessonScreenPhase::check) {
        prompts.push_back(lessonPromptJson(explainQuestion));
        if (progress.isHintAvailable() && !progress.isHintVisible()) {
            Json hint{{"id", "act:hint"}, {"label", hintPrompt.label}, {"text", hintPrompt.promptText}, {"kind", "act"}};
            hint["element"] = academyElementJson(LessonOxaElementID::hint, hintPrompt.label, "button",
                                                 AppCommand{LessonCommandOf::RevealLessonHint{attemptID, stepID}});
            prompts.push_back(std::move(hint));
        }
    } else {
        prompts.push_back(lessonPromptJson(explainPoint));
        prompts.push_back(lessonPromptJson(whyItMatters));
    }
    json["prompts"] = std::move(prompts);
    json["railPlaceholder"] = lessonText(lessonRailPlaceholder);
    return json;
}

AcademyLessonViewModel::AcademyLessonViewModel(AcademyLessonController* lesson, Perform perform, QObject* parent)
    : QObject(parent), lesson_(lesson), perform_(std::move(perform)),
      activityID_(lesson ? QString::fromStdString(lesson->attemptID()) : QString()),
      table_(new TableSceneModel(this)) {
    if (!perform_) perform_ = [](const AppCommand&) {};
    if (lesson_) connect(lesson_, &AcademyLessonController::changed, this, &AcademyLessonViewModel::lessonChanged);
    lessonChanged();
}

void AcademyLessonViewModel::lessonChanged() {
    if (!lesson_) return;
    bool hasTable = false;
    if (!lesson_->progress().isComplete()) {
        try {
            const auto scenario = lesson_->service().currentScenario(lesson_->progress().session());
            table_->show(AcademyLessonTable::lessonTableState(scenario, lesson_->progress(),
                                                             lesson_->selectedResponseIDs(), SystemClock().now()),
                         AcademyLessonTable::lessonPresentation(scenario));
            hasTable = true;
        } catch (const std::exception&) {
            // The section shows "Table unavailable" instead.
        }
    }
    Json json = academyLessonScreenJson(*lesson_, hasTable);
    if (json == screenJson_ && hasTable == hasTable_) return;
    hasTable_ = hasTable;
    screen_ = variantFromJson(json);
    screenJson_ = std::move(json);
    Q_EMIT screenChanged();
}

void AcademyLessonViewModel::exit() { perform_(AppCommand{AppCommand::ExitActivity{activityID_.toStdString()}}); }

void AcademyLessonViewModel::nextLesson() {
    perform_(AppCommand{AppCommand::ContinueToNextLesson{activityID_.toStdString()}});
}

void AcademyLessonViewModel::revealHint() {
    if (!lesson_) return;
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

void AcademyLessonViewModel::submit() {
    if (!lesson_) return;
    perform_(
        AppCommand{AppCommand::SubmitLessonAnswer{activityID_.toStdString(), lesson_->progress().currentStepID()}});
}

void AcademyLessonViewModel::resetOrder() {
    if (lesson_) lesson_->setSelectedResponseIDs({});
}

void AcademyLessonViewModel::dismissError() {
    if (lesson_) lesson_->setErrorPresentation(std::nullopt);
}

} // namespace oxa
