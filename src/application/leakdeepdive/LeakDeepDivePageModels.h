#pragma once

#include "application/leakdeepdive/LeakProgressChartModel.h"
#include "application/presentation/PresentationIcon.h"
#include "application/presentation/UXAccentTone.h"
#include "application/presentation/UXHeadlineSegment.h"
#include "domain/help/HelpTooltipContent.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace oxa {

// What pressing a deep-dive button asks the page's host to do.
struct LeakDeepDiveActionKind {
    struct ReviewSession { // the id of a session occurrence of the snapshot
        Uuid sessionID;
        friend bool operator==(const ReviewSession&, const ReviewSession&) = default;
    };
    struct LearnLesson { // the leak id the lesson is mapped under
        std::string leakID;
        friend bool operator==(const LearnLesson&, const LearnLesson&) = default;
    };
    struct StartDrill {
        friend bool operator==(const StartDrill&, const StartDrill&) = default;
    };
    struct ReviewLatest {
        friend bool operator==(const ReviewLatest&, const ReviewLatest&) = default;
    };
    struct AwaitRetest { // marks a disabled button; nothing happens
        friend bool operator==(const AwaitRetest&, const AwaitRetest&) = default;
    };
    std::variant<ReviewSession, LearnLesson, StartDrill, ReviewLatest, AwaitRetest> value;

    static LeakDeepDiveActionKind reviewSession(Uuid sessionID) { return {ReviewSession{sessionID}}; }
    static LeakDeepDiveActionKind learnLesson(std::string leakID) { return {LearnLesson{std::move(leakID)}}; }
    static LeakDeepDiveActionKind startDrill() { return {StartDrill{}}; }
    static LeakDeepDiveActionKind reviewLatest() { return {ReviewLatest{}}; }
    static LeakDeepDiveActionKind awaitRetest() { return {AwaitRetest{}}; }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value); }

    friend bool operator==(const LeakDeepDiveActionKind&, const LeakDeepDiveActionKind&) = default;
};

// Every button of the deep-dive page; the view hands it back unchanged when pressed.
struct LeakDeepDiveActionModel {
    std::string id;
    std::string title;
    LeakDeepDiveActionKind kind;
    std::optional<PresentationIcon> icon;
    bool isEnabled = true;

    friend bool operator==(const LeakDeepDiveActionModel&, const LeakDeepDiveActionModel&) = default;
};

struct LeakDeepDiveHeaderModel {
    std::string selectedFormatText; // "Cash" or "Tournament"
    std::optional<std::string> activeLeakOrdinalText; // "Leak 2 of 5"
    std::optional<HelpTooltipContent> helpContent;

    // The format, then " · " and the ordinal when there is one (an empty one stays in).
    std::string contextText() const;

    friend bool operator==(const LeakDeepDiveHeaderModel&, const LeakDeepDiveHeaderModel&) = default;
};

struct LeakDeepDiveHeroPillModel {
    std::string id; // "status", "category" or "sample"
    std::string text;
    UXAccentTone tone = UXAccentTone::neutral;

    friend bool operator==(const LeakDeepDiveHeroPillModel&, const LeakDeepDiveHeroPillModel&) = default;
};

struct LeakDeepDiveComparisonRowModel {
    std::string id; // "you" or "target"
    std::string title;
    std::string valueText;
    double progress = 0; // 0...1; a row whose progress is not a number equals no row
    UXAccentTone tone = UXAccentTone::neutral;
    std::string note;

    friend bool operator==(const LeakDeepDiveComparisonRowModel&, const LeakDeepDiveComparisonRowModel&) = default;
};

struct LeakDeepDiveComparisonModel {
    std::vector<LeakDeepDiveComparisonRowModel> rows;

    friend bool operator==(const LeakDeepDiveComparisonModel&, const LeakDeepDiveComparisonModel&) = default;
};

struct LeakDeepDiveHeroModel {
    std::vector<LeakDeepDiveHeroPillModel> pills;
    std::vector<UXHeadlineSegment> headlineSegments;
    std::string body;
    std::optional<LeakDeepDiveComparisonModel> comparison;
    std::optional<LeakDeepDiveActionModel> primaryAction;
    std::optional<LeakDeepDiveActionModel> secondaryAction;
    std::optional<std::string> nextStepText;
    std::optional<LeakDeepDiveProgressModel> progress;

    friend bool operator==(const LeakDeepDiveHeroModel&, const LeakDeepDiveHeroModel&) = default;
};

struct LeakDeepDiveEvidenceSessionRowModel {
    Uuid id;
    std::string title;
    std::string subtitle;
    std::optional<LeakDeepDiveActionModel> action; // none for an occurrence without hands

    friend bool operator==(const LeakDeepDiveEvidenceSessionRowModel&,
                           const LeakDeepDiveEvidenceSessionRowModel&) = default;
};

struct LeakDeepDiveEvidenceModel {
    std::string title;
    std::optional<LeakDeepDiveActionModel> primaryAction;
    std::vector<LeakDeepDiveEvidenceSessionRowModel> sessionRows; // newest first
    std::string emptyMessage;
    std::optional<HelpTooltipContent> helpContent;

    friend bool operator==(const LeakDeepDiveEvidenceModel&, const LeakDeepDiveEvidenceModel&) = default;
};

// Done, the current step, one still to come, or one before the current step the player has not
// done (the stage can pass a lesson never taken, or a drill never run).
enum class LeakDeepDivePlanStepState { done, active, queued, skipped };

struct LeakDeepDivePlanStepModel {
    int64_t id = 0;     // position in the plan, from 0
    int64_t number = 1; // id + 1
    std::string title;
    std::string description;
    LeakDeepDivePlanStepState state = LeakDeepDivePlanStepState::queued;

    friend bool operator==(const LeakDeepDivePlanStepModel&, const LeakDeepDivePlanStepModel&) = default;
};

struct LeakDeepDivePlanModel {
    std::string title;
    std::vector<LeakDeepDivePlanStepModel> steps;
    std::optional<std::string> note;
    std::optional<LeakDeepDiveActionModel> primaryAction;
    std::optional<LeakDeepDiveActionModel> learnAction;
    std::optional<HelpTooltipContent> helpContent;

    friend bool operator==(const LeakDeepDivePlanModel&, const LeakDeepDivePlanModel&) = default;
};

struct LeakDeepDivePatternRowModel {
    std::string id; // the dimension's id
    std::string frequencyText;
    std::string when;
    std::string note;
    std::optional<HelpTooltipContent> helpContent;

    friend bool operator==(const LeakDeepDivePatternRowModel&, const LeakDeepDivePatternRowModel&) = default;
};

struct LeakDeepDivePatternsModel {
    std::string title;
    std::vector<LeakDeepDivePatternRowModel> rows;
    std::string emptyMessage;
    std::optional<HelpTooltipContent> helpContent;

    friend bool operator==(const LeakDeepDivePatternsModel&, const LeakDeepDivePatternsModel&) = default;
};

// The whole page.
struct LeakDeepDiveHomeModel {
    LeakDeepDiveHeaderModel header;
    LeakDeepDiveHeroModel hero;
    LeakDeepDiveEvidenceModel evidence;
    LeakDeepDivePlanModel plan;
    LeakDeepDivePatternsModel patterns;
};

std::string_view rawValue(LeakDeepDivePlanStepState state);

// The forms the views read: fields under their own names, absent optionals left out, help as
// its view form, a kind as {"kind": case name, payload fields}, the header with its
// "contextText" and a step with its "stateLabel".
void to_json(Json& json, const LeakDeepDiveActionKind& value);
void to_json(Json& json, const LeakDeepDiveActionModel& value);
void to_json(Json& json, const LeakDeepDiveHeaderModel& value);
void to_json(Json& json, const LeakDeepDiveHeroPillModel& value);
void to_json(Json& json, const LeakDeepDiveComparisonRowModel& value);
void to_json(Json& json, const LeakDeepDiveComparisonModel& value);
void to_json(Json& json, const LeakDeepDiveHeroModel& value);
void to_json(Json& json, const LeakDeepDiveEvidenceSessionRowModel& value);
void to_json(Json& json, const LeakDeepDiveEvidenceModel& value);
void to_json(Json& json, const LeakDeepDivePlanStepState& value);
void to_json(Json& json, const LeakDeepDivePlanStepModel& value);
void to_json(Json& json, const LeakDeepDivePlanModel& value);
void to_json(Json& json, const LeakDeepDivePatternRowModel& value);
void to_json(Json& json, const LeakDeepDivePatternsModel& value);
void to_json(Json& json, const LeakDeepDiveHomeModel& value);

} // namespace oxa
