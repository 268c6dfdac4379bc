/*
 * Turns a lesson usage event into the name and property map that get reported. Both methods visit
 * the same variant with one lambda per event type and no catch-all, so a newly added alternative
 * must be handled in both visits before the code compiles. Neither method changes the event, so
 * they can be called in any order and repeatedly.
 */
#include "application/academy/AcademyLessonTelemetryEvent.h"

#include "support/Overloaded.h"

namespace oxa {

TelemetryEventName AcademyLessonTelemetryEvent::eventName() const {
    using N = TelemetryEventName;
    return std::visit(Overloaded{
                          [](const Started&) { return N::academyLessonStarted; },
                          [](const Resumed&) { return N::academyLessonResumed; },
                          [](const StepViewed&) { return N::academyLessonStepViewed; },
                          [](const Completed&) { return N::academyLessonCompleted; },
                          [](const CheckRetried&) { return N::academyCheckRetried; },
                          [](const Abandoned&) { return N::academyLessonAbandoned; },
                      },
                      value);
}

std::map<std::string, AcademyLessonTelemetryEvent::Value> AcademyLessonTelemetryEvent::properties() const {
    using Map = std::map<std::string, Value>;
    // The explicit std::string makes the variant choose its text alternative. Started and Resumed
    // share this helper, so both spell the source alike.
    const auto source = [](AcademyLessonEntrySource s) { return Value(std::string(rawValue(s))); };
    return std::visit(
        Overloaded{
            [&](const Started& e) { return Map{{"lesson_id", e.lessonID}, {"source", source(e.source)}}; },
            [&](const Resumed& e) {
                return Map{{"lesson_id", e.lessonID},
                           {"source", source(e.source)},
                           {"answered_count", e.answeredCount},
                           {"step_kind", e.stepKind}};
            },
            [&](const StepViewed& e) {
                Map map{{"lesson_id", e.lessonID}, {"step_kind", e.stepKind}};
                // An absent step id leaves the key out instead of sending an empty string, so a
                // consumer can tell "no id" from an id. A step view without one yields just
                // lesson_id and step_kind.
                if (e.stepID) map.emplace("step_id", *e.stepID);
                return map;
            },
            [&](const Completed& e) {
                return Map{{"lesson_id", e.lessonID},
                           {"answered_count", e.answeredCount},
                           {"correct_count", e.correctCount}};
            },
            [&](const CheckRetried& e) {
                return Map{{"lesson_id", e.lessonID}, {"check_id", e.checkID}, {"answered_count", e.answeredCount}};
            },
            [&](const Abandoned& e) {
                return Map{{"lesson_id", e.lessonID}, {"answered_count", e.answeredCount}, {"step_kind", e.stepKind}};
            },
        },
        value);
}

} // namespace oxa
