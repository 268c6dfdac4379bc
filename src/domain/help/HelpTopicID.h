/*
 * Wraps the text of a help topic identifier in its own type, so that it can be compared, ordered,
 * hashed and coded as JSON. The identifiers used in code are declared inside the class and defined
 * right after it, because the type is still incomplete within its own body. Comparison and hashing
 * both rest on the one text member, so ids built from a literal, from forLeak or from JSON are
 * interchangeable when their text matches.
 */
#pragma once

#include "support/Json.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace oxa {

// The identifier of a help topic. Any text is valid: the shipped help catalogue may hold more
// topics than the ones named here. Ordered by Unicode scalar value (UTF-8 byte order gives the
// same order); letter case matters.
struct HelpTopicID {
    // The whole state of an id. It is not checked on construction, and a default-constructed id
    // holds empty text.
    std::string rawValue;

    HelpTopicID() = default;
    // Not explicit, so a string can be passed where an id is expected. The text is taken by value
    // and moved in, which spares a copy for temporaries.
    HelpTopicID(std::string raw) : rawValue(std::move(raw)) {}
    HelpTopicID(std::string_view raw) : rawValue(raw) {}
    // Needed for literals: without it, `HelpTopicID{"overview"}` would fit the string and the
    // string_view constructor equally well and be ambiguous. The pointer must not be null.
    HelpTopicID(const char* raw) : rawValue(raw) {}

    // The topic of one leak's help article: "leak." followed by the leak id unchanged.
    static HelpTopicID forLeak(std::string_view leakID);

    // The identifiers the application names in code. They are initialised dynamically, so no
    // static initialiser of another file may read them.
    static const HelpTopicID overview;
    // Each name needs both a declaration here and a definition below the class. One that is only
    // declared compiles but fails to link once it is used.
    static const HelpTopicID gettingStarted;
    static const HelpTopicID isOXAPokerAPokerSite;
    static const HelpTopicID cashAndTournaments;
    static const HelpTopicID oxaAssistant;
    static const HelpTopicID dashboardOverview;
    static const HelpTopicID dashboardPriorityEvidence;
    static const HelpTopicID playerProfileOverview;
    static const HelpTopicID playerProfileStatistics;
    static const HelpTopicID playerProfileDimensions;
    static const HelpTopicID dashboardProofPanel;
    static const HelpTopicID dashboardProgress;
    static const HelpTopicID dashboardStyleSummary;
    static const HelpTopicID dashboardTrainingStreak;
    static const HelpTopicID priorityLeaks;
    static const HelpTopicID dashboardOtherLeaks;
    static const HelpTopicID estimatedLeakPressure;
    static const HelpTopicID leakDeepDiveHeader;
    static const HelpTopicID leakSessionOccurrence;
    static const HelpTopicID leakPatternSnapshot;
    static const HelpTopicID leakExplanation;
    static const HelpTopicID leakTriggerAwareness;
    static const HelpTopicID leakResolutionProgress;
    static const HelpTopicID liveTablesOverview;
    static const HelpTopicID liveGameState;
    static const HelpTopicID liveRangeContext;
    static const HelpTopicID trainingOverview;
    static const HelpTopicID academyOverview;
    static const HelpTopicID academyProgress;
    static const HelpTopicID academyLessonFlow;
    static const HelpTopicID playVsBot;
    static const HelpTopicID drillFlow;
    static const HelpTopicID handReplay;
    static const HelpTopicID settingsGeneral;
    static const HelpTopicID settingsPrivacy;
    static const HelpTopicID settingsData;
    static const HelpTopicID whenHandsAreNotFound;
    static const HelpTopicID conceptsCalculations;
    static const HelpTopicID pokerPositions;
    static const HelpTopicID potTypes;
    static const HelpTopicID extractionModes;
    static const HelpTopicID leakLibraryOverview;

    // Compares the text exactly: "Overview" and "overview" are different ids.
    friend bool operator==(const HelpTopicID&, const HelpTopicID&) = default;
    // Lets ids be keys in ordered containers such as std::map. Punctuation takes part in the order
    // too: "leak-explanation" sorts before "leak.x", because '-' has a lower code than '.'.
    friend std::strong_ordering operator<=>(const HelpTopicID&, const HelpTopicID&) = default;
};

// `inline` allows these definitions to stand in a header that many source files include, while the
// program still holds a single object for each.
inline const HelpTopicID HelpTopicID::overview{"overview"};
inline const HelpTopicID HelpTopicID::gettingStarted{"getting-started"};
// The text cannot be derived mechanically from the constant's name: "OXAPoker" becomes "oxapoker"
// here, while `oxaAssistant` becomes "oxa-assistant". Write both out when adding a topic.
inline const HelpTopicID HelpTopicID::isOXAPokerAPokerSite{"is-oxapoker-a-poker-site"};
inline const HelpTopicID HelpTopicID::cashAndTournaments{"cash-and-tournaments"};
inline const HelpTopicID HelpTopicID::oxaAssistant{"oxa-assistant"};
inline const HelpTopicID HelpTopicID::dashboardOverview{"dashboard-overview"};
inline const HelpTopicID HelpTopicID::dashboardPriorityEvidence{"dashboard-priority-evidence"};
inline const HelpTopicID HelpTopicID::playerProfileOverview{"player-profile-overview"};
inline const HelpTopicID HelpTopicID::playerProfileStatistics{"player-profile-statistics"};
inline const HelpTopicID HelpTopicID::playerProfileDimensions{"player-profile-dimensions"};
inline const HelpTopicID HelpTopicID::dashboardProofPanel{"dashboard-proof-panel"};
inline const HelpTopicID HelpTopicID::dashboardProgress{"dashboard-progress"};
inline const HelpTopicID HelpTopicID::dashboardStyleSummary{"dashboard-style-summary"};
inline const HelpTopicID HelpTopicID::dashboardTrainingStreak{"dashboard-training-streak"};
inline const HelpTopicID HelpTopicID::priorityLeaks{"priority-leaks"};
inline const HelpTopicID HelpTopicID::dashboardOtherLeaks{"dashboard-other-leaks"};
inline const HelpTopicID HelpTopicID::estimatedLeakPressure{"estimated-leak-pressure"};
// The named leak topics start with "leak-", whereas forLeak builds "leak." plus the leak id, so
// the two groups cannot collide.
inline const HelpTopicID HelpTopicID::leakDeepDiveHeader{"leak-deep-dive-header"};
inline const HelpTopicID HelpTopicID::leakSessionOccurrence{"leak-session-occurrence"};
inline const HelpTopicID HelpTopicID::leakPatternSnapshot{"leak-pattern-snapshot"};
inline const HelpTopicID HelpTopicID::leakExplanation{"leak-explanation"};
inline const HelpTopicID HelpTopicID::leakTriggerAwareness{"leak-trigger-awareness"};
inline const HelpTopicID HelpTopicID::leakResolutionProgress{"leak-resolution-progress"};
inline const HelpTopicID HelpTopicID::liveTablesOverview{"live-tables-overview"};
inline const HelpTopicID HelpTopicID::liveGameState{"live-game-state"};
inline const HelpTopicID HelpTopicID::liveRangeContext{"live-range-context"};
inline const HelpTopicID HelpTopicID::trainingOverview{"training-overview"};
inline const HelpTopicID HelpTopicID::academyOverview{"academy-overview"};
inline const HelpTopicID HelpTopicID::academyProgress{"academy-progress"};
inline const HelpTopicID HelpTopicID::academyLessonFlow{"academy-lesson-flow"};
inline const HelpTopicID HelpTopicID::playVsBot{"play-vs-bot"};
inline const HelpTopicID HelpTopicID::drillFlow{"drill-flow"};
inline const HelpTopicID HelpTopicID::handReplay{"hand-replay"};
inline const HelpTopicID HelpTopicID::settingsGeneral{"settings-general"};
inline const HelpTopicID HelpTopicID::settingsPrivacy{"settings-privacy"};
inline const HelpTopicID HelpTopicID::settingsData{"settings-data"};
inline const HelpTopicID HelpTopicID::whenHandsAreNotFound{"when-hands-are-not-found"};
inline const HelpTopicID HelpTopicID::conceptsCalculations{"concepts-calculations"};
inline const HelpTopicID HelpTopicID::pokerPositions{"poker-positions"};
inline const HelpTopicID HelpTopicID::potTypes{"pot-types"};
inline const HelpTopicID HelpTopicID::extractionModes{"extraction-modes"};
inline const HelpTopicID HelpTopicID::leakLibraryOverview{"leak-library-overview"};

// Coded as the bare text, not as an object.
void to_json(Json& json, const HelpTopicID& id);
// Decoding does not compare the text with the named ids; an unfamiliar one becomes an ordinary id,
// and whoever looks it up has to handle finding no topic.
void from_json(const Json& json, HelpTopicID& id);

} // namespace oxa

// Makes ids usable as keys in std::unordered_map and std::unordered_set. The specialisation has to
// be visible before such a container is instantiated, which is why it sits beside the type.
template <>
struct std::hash<oxa::HelpTopicID> {
    // Hashes the same text that `==` compares, so equal ids have equal hashes. If equality ever
    // ignored letter case, this would have to follow, or lookups would miss matching keys.
    size_t operator()(const oxa::HelpTopicID& id) const noexcept { return std::hash<std::string>{}(id.rawValue); }
};
