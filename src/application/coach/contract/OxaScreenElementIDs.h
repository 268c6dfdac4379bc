#pragma once

#include "domain/hand/PokerChoiceID.h"
#include "domain/hand/GameFormat.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The coach element ids of the screens: constants for the fixed elements, functions for the
// repeated ones (their data part made safe by OxaElementIDFormat::sanitize). Every screen takes
// its ids from here, so the coach service sees the same id for the same control in every
// release. Each constant is named after its id ("dashboard.priority_leak.card" is
// priorityLeakCard); `all` lists a screen's constants by name, for the QML and for the checks.
namespace oxa {

// A constant id and the name it is declared under.
struct NamedOxaElementID {
    std::string_view name;
    std::string_view id;
};

namespace DashboardOxaElementID {
inline constexpr std::string_view priorityLeakCard = "dashboard.priority_leak.card";
inline constexpr std::string_view priorityLeakTrain = "dashboard.priority_leak.train";
inline constexpr std::string_view priorityLeakReview = "dashboard.priority_leak.review";
inline constexpr std::string_view import = "dashboard.import";
inline constexpr std::string_view play = "dashboard.play";
inline constexpr std::string_view retry = "dashboard.retry";
inline constexpr std::string_view academyCard = "dashboard.academy.card";
inline constexpr std::string_view academyOpen = "dashboard.academy.open";
inline constexpr std::string_view playCard = "dashboard.play.card";
inline constexpr std::string_view playOpen = "dashboard.play.open";
inline constexpr std::string_view progressCard = "dashboard.progress.card";
inline constexpr std::string_view styleCard = "dashboard.style.card";
inline constexpr std::string_view styleViewProfile = "dashboard.style.view_profile";
inline constexpr std::string_view streakCard = "dashboard.streak.card";
inline constexpr std::string_view otherLeaksCard = "dashboard.other_leaks.card";
inline constexpr std::string_view formatSelector = "dashboard.format_selector";

inline constexpr std::array<NamedOxaElementID, 16> all{{
    {"priorityLeakCard", priorityLeakCard},
    {"priorityLeakTrain", priorityLeakTrain},
    {"priorityLeakReview", priorityLeakReview},
    {"import", import},
    {"play", play},
    {"retry", retry},
    {"academyCard", academyCard},
    {"academyOpen", academyOpen},
    {"playCard", playCard},
    {"playOpen", playOpen},
    {"progressCard", progressCard},
    {"styleCard", styleCard},
    {"styleViewProfile", styleViewProfile},
    {"streakCard", streakCard},
    {"otherLeaksCard", otherLeaksCard},
    {"formatSelector", formatSelector},
}};

// "dashboard.leak_row." + the leak id, and the same + ".train".
std::string leakRow(std::string_view leakID);
std::string leakRowTrain(std::string_view leakID);
// "dashboard.session_review." + the session's UUID text.
std::string sessionReview(std::string_view sessionID);
} // namespace DashboardOxaElementID

namespace LeakOxaElementID {
inline constexpr std::string_view heroCard = "leak.hero.card";
inline constexpr std::string_view evidenceCard = "leak.evidence.card";
inline constexpr std::string_view planCard = "leak.plan.card";
inline constexpr std::string_view patternsCard = "leak.patterns.card";
inline constexpr std::string_view train = "leak.train";
inline constexpr std::string_view reviewLatest = "leak.review_latest";
// The evidence card's "Open latest replay": the same hand as the hero card's review, an
// element of its own so the coach sees both buttons.
inline constexpr std::string_view evidenceReplay = "leak.evidence.replay";
inline constexpr std::string_view learnLesson = "leak.learn_lesson";
inline constexpr std::string_view back = "leak.back";

inline constexpr std::array<NamedOxaElementID, 9> all{{
    {"heroCard", heroCard},
    {"evidenceCard", evidenceCard},
    {"planCard", planCard},
    {"patternsCard", patternsCard},
    {"train", train},
    {"reviewLatest", reviewLatest},
    {"evidenceReplay", evidenceReplay},
    {"learnLesson", learnLesson},
    {"back", back},
}};
} // namespace LeakOxaElementID

namespace SessionReviewOxaElementID {
inline constexpr std::string_view highlightedHand = "session_review.highlighted_hand";
inline constexpr std::string_view close = "session_review.close";

inline constexpr std::array<NamedOxaElementID, 2> all{{
    {"highlightedHand", highlightedHand},
    {"close", close},
}};

// "session_review.hand." + the hand's UUID text.
std::string hand(std::string_view handID);
} // namespace SessionReviewOxaElementID

namespace ProfileOxaElementID {
inline constexpr std::string_view hero = "profile.hero";
inline constexpr std::string_view statistics = "profile.statistics";
inline constexpr std::string_view traits = "profile.traits";
inline constexpr std::string_view growthArc = "profile.growth_arc";
inline constexpr std::string_view recentChanges = "profile.recent_changes";
inline constexpr std::string_view nextMove = "profile.next_move";
inline constexpr std::string_view nextMoveAction = "profile.next_move.action";
inline constexpr std::string_view formatSelector = "profile.format_selector";

inline constexpr std::array<NamedOxaElementID, 8> all{{
    {"hero", hero},
    {"statistics", statistics},
    {"traits", traits},
    {"growthArc", growthArc},
    {"recentChanges", recentChanges},
    {"nextMove", nextMove},
    {"nextMoveAction", nextMoveAction},
    {"formatSelector", formatSelector},
}};
} // namespace ProfileOxaElementID

namespace DrillOxaElementID {
inline constexpr std::string_view hint = "drill.hint";
inline constexpr std::string_view next = "drill.next";
inline constexpr std::string_view finish = "drill.finish";
inline constexpr std::string_view resume = "drill.resume";
inline constexpr std::string_view exit = "drill.exit";

inline constexpr std::array<NamedOxaElementID, 5> all{{
    {"hint", hint},
    {"next", next},
    {"finish", finish},
    {"resume", resume},
    {"exit", exit},
}};

// "drill.choice." + the choice's text ("all_in" for the all-in choice).
std::string choice(PokerChoiceID choice);
// "drill.choice." + the sanitised choice id.
std::string choice(std::string_view choiceID);
} // namespace DrillOxaElementID

namespace LessonOxaElementID {
inline constexpr std::string_view step = "lesson.step";
inline constexpr std::string_view hint = "lesson.hint";
inline constexpr std::string_view continue_ = "lesson.continue";
inline constexpr std::string_view submit = "lesson.submit";
inline constexpr std::string_view nextLesson = "lesson.next_lesson";
inline constexpr std::string_view exit = "lesson.exit";

inline constexpr std::array<NamedOxaElementID, 6> all{{
    {"step", step},
    {"hint", hint},
    {"continue", continue_},
    {"submit", submit},
    {"nextLesson", nextLesson},
    {"exit", exit},
}};

// "lesson.choice." + the sanitised choice id.
std::string choice(std::string_view choiceID);
// "table.anchor." + the anchor name as written, not sanitised.
std::string tableAnchor(std::string_view anchorName);
} // namespace LessonOxaElementID

namespace PlayOxaElementID {
inline constexpr std::string_view dealNext = "play.deal_next";
inline constexpr std::string_view exit = "play.exit";
inline constexpr std::string_view focusCard = "play.focus.card";
inline constexpr std::string_view focusStart = "play.focus.start";

inline constexpr std::array<NamedOxaElementID, 4> all{{
    {"dealNext", dealNext},
    {"exit", exit},
    {"focusCard", focusCard},
    {"focusStart", focusStart},
}};

// "play.action." + the choice's text.
std::string action(PokerChoiceID choice);
// "play.persona." + the sanitised persona id, and the same + ".start".
std::string persona(std::string_view personaID);
std::string personaStart(std::string_view personaID);
} // namespace PlayOxaElementID

namespace TableOxaElementID {
inline constexpr std::string_view pot = "table.pot";

inline constexpr std::array<NamedOxaElementID, 1> all{{
    {"pot", pot},
}};

// "table.board_card." + the card's place on the board, from 1.
std::string boardCard(int64_t position);
// "table.hero_card." + the place of the hero's hole card, from 1.
std::string heroCard(int64_t position);
// "table.seat." + the seat number.
std::string seat(int64_t seat);
// "table.stack." + the seat number.
std::string stack(int64_t seat);
} // namespace TableOxaElementID

namespace ReplayOxaElementID {
inline constexpr std::string_view play = "replay.play";
inline constexpr std::string_view pause = "replay.pause";
inline constexpr std::string_view stepBack = "replay.step_back";
inline constexpr std::string_view stepForward = "replay.step_forward";
inline constexpr std::string_view speed = "replay.speed";
inline constexpr std::string_view exit = "replay.exit";

inline constexpr std::array<NamedOxaElementID, 6> all{{
    {"play", play},
    {"pause", pause},
    {"stepBack", stepBack},
    {"stepForward", stepForward},
    {"speed", speed},
    {"exit", exit},
}};
} // namespace ReplayOxaElementID

namespace SettingsOxaElementID {
inline constexpr std::string_view liveConversation = "settings.live_conversation";
inline constexpr std::string_view quickVoiceHotkey = "settings.quick_voice_hotkey";
inline constexpr std::string_view crashReporting = "settings.crash_reporting";
inline constexpr std::string_view usageAnalytics = "settings.usage_analytics";
inline constexpr std::string_view memoryLearning = "settings.memory_learning";

inline constexpr std::array<NamedOxaElementID, 5> all{{
    {"liveConversation", liveConversation},
    {"quickVoiceHotkey", quickVoiceHotkey},
    {"crashReporting", crashReporting},
    {"usageAnalytics", usageAnalytics},
    {"memoryLearning", memoryLearning},
}};

// "settings." + the sanitised name of a settings control ("clear_memory", "add_poker_account", …).
std::string section(std::string_view controlName);
// "settings.poker_account." + the sanitised poker account id.
std::string pokerAccount(std::string_view accountID);
// A text-size option's id is with the setting (settings/AppTextSize.h).
} // namespace SettingsOxaElementID

// The option of a game-format selector: the selector's id + "." + "cash" or "tournament"; the
// options of DashboardOxaElementID::formatSelector and ProfileOxaElementID::formatSelector.
std::string formatOption(std::string_view selectorID, GameFormat format);

// Whether an id is one a screen gives an element: a constant above, or of the form of a repeated
// element of a screen (a leak row, a hand, a choice, a seat, a settings control, an Academy
// lesson, a help topic, ...). An item carrying such an id means to be that element, so a
// description it cannot be registered from is the screen's fault, never a plain item.
bool isScreenElementID(std::string_view id);

} // namespace oxa
