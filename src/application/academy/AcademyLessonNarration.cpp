/*
 * Turns the state of a running or finished lesson into the lines, keys and fact payloads handed to
 * the coach's narrator. The narrate methods read the session behind the progress, pick the line
 * for the moment and attach facts built by the matching facts method. Prompts and hints go out as
 * plain lines, while teaching steps, verdicts and completion go out as activities with a payload.
 * The line methods return nothing when the moment has no line. Nothing here changes the progress.
 */
#include "application/academy/AcademyLessonNarration.h"

#include "support/JsonFields.h"
#include "support/Text.h"

#include <fmt/format.h>

namespace oxa {
namespace {

// Falls back to the response id when the step has no copy or the copy has no label for it, so a
// choice still has a name.
std::string narrationLabel(const std::optional<AcademyLessonStepCopy>& copy, const std::string& responseID) {
    if (!copy) return responseID;
    const auto it = copy->responseLabels.find(responseID);
    return it == copy->responseLabels.end() ? responseID : it->second;
}

// The step at the progress's index while the lesson runs; none once done or out of range.
std::optional<AcademyLessonStepDefinition> stepAtIndex(const AcademyLessonSession& session) {
    // Hints and feedback belong to a step of a running lesson, so a finished one yields no step
    // whatever its index says.
    if (session.progress.phase == AcademyLessonPhase::done) return std::nullopt;
    return session.currentStep();
}

} // namespace

// Encoders only: these facts are written for the coach and not read back.
OXA_JSON_ENCODER(LessonStepFacts, lessonID, title, chapter, personalization, stepID, stepNumber, stepCount, stepLabel,
                 narration, stepFacts, checkKind, checkPrompt, choices, hintAvailable)
OXA_JSON_ENCODER(LessonVerdictFacts, stepID, selected, correct, explanation, usedHint, answered, correctCount)
OXA_JSON_ENCODER(LessonCompletionFacts, lessonID, title, completionTitle, completionBody, recap, answered, correct,
                 hasNextLesson)

// MARK: texts and keys

std::string AcademyLessonThread::hintText(const std::string& hint) { return "Hint: " + hint; }

std::string AcademyLessonThread::feedbackText(bool isCorrect, const std::string& explanation) {
    // A miss explained by "Count the pot" becomes "Try once more", a spaced em dash, then "Count
    // the pot".
    return std::string(isCorrect ? "Got it" : "Try once more") + " \u2014 " + explanation;
}

std::string AcademyLessonThread::completionText(const std::string& title, const std::string& body,
                                                const std::vector<std::string>& recap) {
    // Empty parts are skipped before a separator is added, so a missing title, body or recap
    // leaves no stray blank lines.
    const auto joinNonEmpty = [](const std::vector<std::string>& parts, std::string_view separator) {
        std::string joined;
        for (const auto& part : parts) {
            if (part.empty()) continue;
            if (!joined.empty()) joined += separator;
            joined += part;
        }
        return joined;
    };
    const std::string head = joinNonEmpty({text::trimWhitespaceNewlines(title), text::trimWhitespaceNewlines(body)}, "\n\n");
    std::vector<std::string> bullets;
    for (const auto& item : recap)
        if (auto trimmed = text::trimWhitespaceNewlines(item); !trimmed.empty()) bullets.push_back("\u2022 " + trimmed);
    // Head and recap go through the same join. Title "Done", a blank body and the recap items
    // "Pot" and " " give "Done", an empty line and one bullet for "Pot"; if everything is blank
    // the result is an empty string.
    return joinNonEmpty({head, joinNonEmpty(bullets, "\n")}, "\n\n");
}

std::string AcademyLessonThread::checkKey(const Uuid& attemptID, const std::string& stepID) {
    return attemptID.string() + ":check:" + stepID;
}
std::string AcademyLessonThread::hintKey(const Uuid& attemptID, const std::string& stepID) {
    return attemptID.string() + ":hint:" + stepID;
}
std::string AcademyLessonThread::teachKey(const Uuid& attemptID, const std::string& stepID) {
    return attemptID.string() + ":teach:" + stepID;
}
// The answered count is part of the key so that verdicts on the same step get different keys when
// the count has moved between them.
std::string AcademyLessonThread::feedbackKey(const Uuid& attemptID, const std::string& stepID, int64_t answeredCount) {
    return fmt::format("{}:feedback:{}:{}", attemptID.string(), stepID, answeredCount);
}
std::string AcademyLessonThread::completionKey(const Uuid& attemptID) { return attemptID.string() + ":completion"; }

// MARK: narration

std::optional<std::string> AcademyLessonNarration::currentLine() const {
    // A finished lesson gives its completion text, a check its prompt and a teaching step its
    // narration. The result is empty only when the lesson is running but has no current step.
    const auto& session = progress.session();
    if (session.progress.phase == AcademyLessonPhase::done)
        return AcademyLessonThread::completionText(session.copy.completionTitle, session.copy.completionBody,
                                                   session.copy.recap);
    const auto step = session.currentStep();
    if (!step) return std::nullopt;
    const auto stepCopy = session.currentStepCopy();
    // Each branch yields a temporary optional, which the const reference keeps alive until the
    // function returns.
    const auto& line = step->check ? (stepCopy ? stepCopy->prompt : std::nullopt)
                                   : (stepCopy ? stepCopy->narration : std::nullopt);
    // The objective stands in only for an absent text; a prompt or narration that is present but
    // empty is returned as it is.
    return line ? *line : session.copy.objective;
}

std::optional<std::string> AcademyLessonNarration::hintLine() const {
    const auto stepCopy = progress.session().currentStepCopy();
    if (!progress.isHintVisible() || !stepCopy || !stepCopy->hint) return std::nullopt;
    return AcademyLessonThread::hintText(*stepCopy->hint);
}

std::optional<std::string> AcademyLessonNarration::feedbackLine() const {
    const auto& feedback = progress.checkFeedback();
    if (!feedback) return std::nullopt;
    return AcademyLessonThread::feedbackText(feedback->isCorrect, feedback->explanation);
}

std::string AcademyLessonNarration::responseLabel(const std::string& responseID) const {
    return narrationLabel(progress.session().currentStepCopy(), responseID);
}

// Has three outcomes: a finished lesson completes the activity, a check sends its prompt as a
// line, and a teaching step introduces an activity with its facts.
void AcademyLessonNarration::narrateStep(OxaActivityNarrating& narrator) const {
    const auto& session = progress.session();
    const std::string attempt = session.progress.attemptID.string();
    if (session.progress.phase == AcademyLessonPhase::done) {
        // Completion belongs to no step, so the step id is left empty and the attempt id alone
        // serves as the key.
        narrator.completeActivityWithoutLine(OxaActivityKind::lesson, attempt, std::nullopt, attempt,
                                             OxaActivityPayload::make(lessonCompletionFacts(), currentLine()));
        return;
    }
    const auto step = session.currentStep();
    const auto line = currentLine();
    if (!step || !line) return;
    if (step->check) {
        // The prompt goes out word for word under the check's own key, without a facts payload.
        narrator.narrate({*line, AcademyLessonThread::checkKey(session.progress.attemptID, step->id),
                          OxaTranscriptTone::neutral, step->id});
        return;
    }
    narrator.introduceActivity(OxaActivityKind::lesson, attempt, step->id, attempt + ":" + step->id,
                               OxaActivityPayload::make(lessonStepFacts(*step), line));
}

// Applies the same conditions as hintLine and also needs a running step, whose id goes into the
// key.
void AcademyLessonNarration::narrateHint(OxaActivityNarrating& narrator) const {
    const auto& session = progress.session();
    const auto step = stepAtIndex(session);
    const auto stepCopy = session.currentStepCopy();
    if (!step || !progress.isHintVisible() || !stepCopy || !stepCopy->hint) return;
    narrator.narrate({AcademyLessonThread::hintText(*stepCopy->hint),
                      AcademyLessonThread::hintKey(session.progress.attemptID, step->id), OxaTranscriptTone::neutral,
                      step->id});
}

void AcademyLessonNarration::narrateFeedback(OxaActivityNarrating& narrator) const {
    const auto& session = progress.session();
    const auto step = stepAtIndex(session);
    const auto& feedback = progress.checkFeedback();
    if (!step || !feedback) return;
    // Counts come from the session waiting behind the feedback when there is one, while the step
    // still comes from the current session, the one the verdict is about.
    const auto& answered = progress.pendingSessionAfterFeedback() ? *progress.pendingSessionAfterFeedback() : session;
    const std::string attempt = session.progress.attemptID.string();
    narrator.giveCheckFeedbackWithoutLine(
        OxaActivityKind::lesson, attempt, step->id,
        fmt::format("{}:{}:{}", attempt, step->id, answered.progress.answeredCount),
        OxaActivityPayload::make(lessonVerdictFacts(), feedbackLine()));
}

// The step passed in must be the session's current one, because the copy and the step number are
// read from the session and not looked up by the step's id.
LessonStepFacts AcademyLessonNarration::lessonStepFacts(const AcademyLessonStepDefinition& step) const {
    const auto& session = progress.session();
    const auto stepCopy = session.currentStepCopy();
    LessonStepFacts facts;
    facts.lessonID = session.definition.id;
    facts.title = session.copy.title;
    facts.chapter = chapterTitle;
    facts.personalization = std::string(rawValue(session.definition.personalization));
    facts.stepID = step.id;
    // The index counts from zero and the coach is told a number from one: index 0 of 5 steps is
    // step 1 of 5.
    facts.stepNumber = session.progress.phaseIndex + 1;
    facts.stepCount = static_cast<int64_t>(session.definition.steps.size());
    if (stepCopy) {
        facts.stepLabel = stepCopy->label;
        facts.stepFacts = stepCopy->facts;
    }
    // A check fills kind, prompt and choices and leaves the narration out; a teaching step does
    // the reverse. The choices keep the display order of the responses.
    if (step.check) {
        facts.checkKind = std::string(rawValue(step.check->kind));
        if (stepCopy) facts.checkPrompt = stepCopy->prompt;
        for (const auto& response : step.check->responses) facts.choices.push_back(narrationLabel(stepCopy, response.id));
    } else if (stepCopy) {
        facts.narration = stepCopy->narration;
    }
    facts.hintAvailable = progress.isHintAvailable();
    return facts;
}

// Without feedback the verdict stays incorrect with an empty explanation, so narrateFeedback calls
// this only after it has found feedback.
LessonVerdictFacts AcademyLessonNarration::lessonVerdictFacts() const {
    const auto& session = progress.session();
    const auto& answered = progress.pendingSessionAfterFeedback() ? *progress.pendingSessionAfterFeedback() : session;
    const auto stepCopy = session.currentStepCopy();
    LessonVerdictFacts facts;
    if (const auto step = stepAtIndex(session)) facts.stepID = step->id;
    for (const auto& id : selectedResponseIDs) facts.selected.push_back(narrationLabel(stepCopy, id));
    if (const auto& feedback = progress.checkFeedback()) {
        facts.correct = feedback->isCorrect;
        facts.explanation = feedback->explanation;
    }
    facts.usedHint = progress.didUseHintForCurrentCheck();
    facts.answered = answered.progress.answeredCount;
    facts.correctCount = answered.progress.correctCount;
    return facts;
}

LessonCompletionFacts AcademyLessonNarration::lessonCompletionFacts() const {
    const auto& session = progress.session();
    // The values are matched to the struct's fields by position. The two counts have the same
    // type, so swapping them, or reordering the fields, would still compile and report wrong
    // numbers.
    return {session.definition.id,      session.copy.title,           session.copy.completionTitle,
            session.copy.completionBody, session.copy.recap,           session.progress.answeredCount,
            session.progress.correctCount, nextLessonID.has_value()};
}

} // namespace oxa
