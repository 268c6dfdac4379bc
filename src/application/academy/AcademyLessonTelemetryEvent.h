#pragma once

#include "application/academy/AcademyLessonEntrySource.h"
#include "application/telemetry/TelemetryEventName.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace oxa {

// One usage event of a lesson, reported in the authenticated scope without a request id.
struct AcademyLessonTelemetryEvent {
    struct Started {
        std::string lessonID;
        AcademyLessonEntrySource source;
        friend bool operator==(const Started&, const Started&) = default;
    };
    struct Resumed {
        std::string lessonID;
        AcademyLessonEntrySource source;
        int64_t answeredCount = 0;
        std::string stepKind;
        friend bool operator==(const Resumed&, const Resumed&) = default;
    };
    struct StepViewed {
        std::string lessonID;
        std::optional<std::string> stepID;
        std::string stepKind;
        friend bool operator==(const StepViewed&, const StepViewed&) = default;
    };
    struct Completed {
        std::string lessonID;
        int64_t answeredCount = 0;
        int64_t correctCount = 0;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct CheckRetried {
        std::string lessonID;
        std::string checkID;
        int64_t answeredCount = 0;
        friend bool operator==(const CheckRetried&, const CheckRetried&) = default;
    };
    struct Abandoned {
        std::string lessonID;
        int64_t answeredCount = 0;
        std::string stepKind;
        friend bool operator==(const Abandoned&, const Abandoned&) = default;
    };

    // A property value: text or an integer.
    using Value = std::variant<std::string, int64_t>;

    std::variant<Started, Resumed, StepViewed, Completed, CheckRetried, Abandoned> value;

    TelemetryEventName eventName() const;
    // "lesson_id", "source", "answered_count", "step_kind", "step_id" (only with a step id),
    // "correct_count", "check_id", each present exactly for the cases that carry it.
    std::map<std::string, Value> properties() const;

    friend bool operator==(const AcademyLessonTelemetryEvent&, const AcademyLessonTelemetryEvent&) = default;
};

} // namespace oxa
