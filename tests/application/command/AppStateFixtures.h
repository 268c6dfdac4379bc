/*
 * Builds states and activities with fixed ids, so that tests can expect literal strings; stateWith
 * runs a callback on a default state, and the other helpers return a single activity for such a
 * callback to assign.
 */
#pragma once

// Small app states for the availability tests: the default state changed by a few fields.

#include "application/command/AppState.h"

#include <functional>
#include <utility>

namespace oxa::testing {

// The callback gets the local state by reference before it is returned, so fields it leaves alone
// keep their defaults.
inline AppState stateWith(const std::function<void(AppState&)>& change) {
    AppState state;
    change(state);
    return state;
}

inline LessonActivityState lessonIn(AcademyLessonScreenPhase phase) {
    LessonActivityState lesson;
    lesson.attemptID = "L1";
    lesson.lessonID = "lesson.blinds";
    lesson.stepID = "step-2";
    lesson.phase = phase;
    return lesson;
}

// The choices are filled in whatever the phase, so a test that needs none has to clear them.
inline DrillActivityState drillIn(DrillActivityState::Phase phase) {
    DrillActivityState drill;
    drill.attemptID = "D2";
    drill.leakID = "leak.a";
    drill.stepID = "spot-2";
    drill.phase = phase;
    drill.choices = {{"fold", "Fold"}, {"call", "Call"}, {"raise", "Raise"}};
    return drill;
}

inline ReplayActivityState replayAt(int64_t step, int64_t lastStep, bool isPlaying = false) {
    // Filled by position: step comes before lastStep and both have the same type, so swapping them
    // compiles.
    return {"R1", "8E1A3C2B-0000-4000-8000-000000000001", step, lastStep, isPlaying};
}

inline PlayActivityState playWith(bool isHandComplete, std::vector<CommandChoice> choices = {}) {
    return {"P1", isHandComplete, std::move(choices)};
}

inline GuidedReviewActivityState reviewAt(int64_t index, int64_t count, std::string phase = "pause_at_decision") {
    return {"G1", "leak.a", std::move(phase), index, count};
}

} // namespace oxa::testing
