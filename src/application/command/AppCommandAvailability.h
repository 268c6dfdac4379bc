#pragma once

#include <string_view>

// The reason sentences that the availability rules share with the command handlers, which use
// them when the situation changed between the check and the work.
namespace oxa::AppCommandAvailability {

inline constexpr std::string_view lessonRequired = "Open an Academy lesson first.";
inline constexpr std::string_view drillRequired = "Open a drill first.";
inline constexpr std::string_view replayRequired = "Open a hand replay first.";
inline constexpr std::string_view practiceRequired = "Start a practice session first.";
inline constexpr std::string_view guidedReviewRequired = "Start a guided review first.";
inline constexpr std::string_view activityClosed = "That activity is no longer open.";
inline constexpr std::string_view stepMovedOn = "That step has already moved on.";
inline constexpr std::string_view analysisRequired = "Import hands before OXAPoker can review a leak.";
inline constexpr std::string_view pokerAccountRequired = "Add a poker account before opening hands.";
inline constexpr std::string_view otherScope =
    "That belongs to another poker account or game format. Switch to it first.";
inline constexpr std::string_view noActivityOpen = "No lesson, drill, replay, practice, or review is open.";
inline constexpr std::string_view noPreviousScreen = "There is no previous screen to go back to.";
inline constexpr std::string_view importInProgress = "Wait for the current import to finish.";

} // namespace oxa::AppCommandAvailability
