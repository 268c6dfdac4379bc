#pragma once

#include "application/academy/AcademySessionProgress.h"
#include "application/coach/contract/OxaActivityNarrating.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What the coach is told about a step being introduced.
struct LessonStepFacts {
    std::string lessonID;
    std::string title;
    std::string chapter;
    std::string personalization;
    std::string stepID;
    int64_t stepNumber = 0;
    int64_t stepCount = 0;
    std::optional<std::string> stepLabel;
    std::optional<std::string> narration;
    std::vector<std::string> stepFacts;
    std::optional<std::string> checkKind;
    std::optional<std::string> checkPrompt;
    std::vector<std::string> choices;
    bool hintAvailable = false;
    friend bool operator==(const LessonStepFacts&, const LessonStepFacts&) = default;
};

// The verdict on an answered check.
struct LessonVerdictFacts {
    std::string stepID;
    std::vector<std::string> selected; // labels, in the submitted order
    bool correct = false;
    std::string explanation;
    bool usedHint = false;
    int64_t answered = 0;
    int64_t correctCount = 0;
    friend bool operator==(const LessonVerdictFacts&, const LessonVerdictFacts&) = default;
};

// The finished lesson.
struct LessonCompletionFacts {
    std::string lessonID;
    std::string title;
    std::string completionTitle;
    std::string completionBody;
    std::vector<std::string> recap;
    int64_t answered = 0;
    int64_t correct = 0;
    bool hasNextLesson = false;
    friend bool operator==(const LessonCompletionFacts&, const LessonCompletionFacts&) = default;
};

// Keys are the field names; absent optionals are left out, never null.
void to_json(Json& json, const LessonStepFacts& facts);
void to_json(Json& json, const LessonVerdictFacts& facts);
void to_json(Json& json, const LessonCompletionFacts& facts);

// The lesson's coach texts and keys; A is the attempt id in upper case, S a step id.
namespace AcademyLessonThread {
std::string hintText(const std::string& hint);
std::string feedbackText(bool isCorrect, const std::string& explanation);
std::string completionText(const std::string& title, const std::string& body, const std::vector<std::string>& recap);
std::string checkKey(const Uuid& attemptID, const std::string& stepID);
std::string hintKey(const Uuid& attemptID, const std::string& stepID);
std::string teachKey(const Uuid& attemptID, const std::string& stepID);
std::string feedbackKey(const Uuid& attemptID, const std::string& stepID, int64_t answeredCount);
std::string completionKey(const Uuid& attemptID);
} // namespace AcademyLessonThread

// What the coach is told about one moment of the lesson screen. Built for each narration and
// thrown away; the coach drops what it has already shown, so narrating again sends nothing new.
struct AcademyLessonNarration {
    const AcademySessionProgress& progress;
    std::vector<std::string> selectedResponseIDs;
    std::string chapterTitle;
    std::optional<std::string> nextLessonID;

    std::optional<std::string> currentLine() const;
    std::optional<std::string> hintLine() const;
    std::optional<std::string> feedbackLine() const;
    std::string responseLabel(const std::string& responseID) const;

    void narrateStep(OxaActivityNarrating& narrator) const;
    void narrateHint(OxaActivityNarrating& narrator) const;
    void narrateFeedback(OxaActivityNarrating& narrator) const;

    LessonStepFacts lessonStepFacts(const AcademyLessonStepDefinition& step) const;
    LessonVerdictFacts lessonVerdictFacts() const;
    LessonCompletionFacts lessonCompletionFacts() const;
};

} // namespace oxa
