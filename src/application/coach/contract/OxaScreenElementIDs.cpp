/*
 * Builds the ids of repeated screen elements from a fixed beginning and a part taken from data,
 * and tells whether an id belongs to a screen. Ids that come from data go through
 * OxaElementIDFormat::join, while a choice's raw value, an anchor name or a number is added as it
 * stands. isScreenElementID keeps its own table of the beginnings used by the builders, so a new
 * builder needs its beginning there too, unless a wider entry such as "settings." covers it.
 */
#include "application/coach/contract/OxaScreenElementIDs.h"

#include "application/coach/contract/OxaElementIDFormat.h"

#include <fmt/format.h>

#include <span>

namespace oxa {

namespace {

// Adds the part without sanitising it. The prefix must end in its own dot, whereas join is given a
// prefix without one.
std::string prefixedElementID(std::string_view prefix, std::string_view part) {
    std::string id(prefix);
    id += part;
    return id;
}

} // namespace

std::string DashboardOxaElementID::leakRow(std::string_view leakID) {
    return OxaElementIDFormat::join("dashboard.leak_row", leakID);
}

// The suffix is added after the leak id was sanitised, so its dot stays a separator.
std::string DashboardOxaElementID::leakRowTrain(std::string_view leakID) { return leakRow(leakID) + ".train"; }

std::string DashboardOxaElementID::sessionReview(std::string_view sessionID) {
    return OxaElementIDFormat::join("dashboard.session_review", sessionID);
}

std::string SessionReviewOxaElementID::hand(std::string_view handID) {
    return OxaElementIDFormat::join("session_review.hand", handID);
}

// Shares its beginning with the text overload below, so one entry in isScreenElementID covers
// both.
std::string DrillOxaElementID::choice(PokerChoiceID choice) { return prefixedElementID("drill.choice.", rawValue(choice)); }

std::string DrillOxaElementID::choice(std::string_view choiceID) {
    return OxaElementIDFormat::join("drill.choice", choiceID);
}

std::string LessonOxaElementID::choice(std::string_view choiceID) {
    return OxaElementIDFormat::join("lesson.choice", choiceID);
}

// These ids start with "table.", not "lesson.", and have their own entry in isScreenElementID,
// which still puts the whole id through the format check.
std::string LessonOxaElementID::tableAnchor(std::string_view anchorName) {
    return prefixedElementID("table.anchor.", anchorName);
}

std::string PlayOxaElementID::action(PokerChoiceID choice) { return prefixedElementID("play.action.", rawValue(choice)); }

std::string PlayOxaElementID::persona(std::string_view personaID) {
    return OxaElementIDFormat::join("play.persona", personaID);
}

std::string PlayOxaElementID::personaStart(std::string_view personaID) { return persona(personaID) + ".start"; }

// The numbers in these four are not range checked: boardCard(3) gives "table.board_card.3".
std::string TableOxaElementID::boardCard(int64_t position) { return fmt::format("table.board_card.{}", position); }
std::string TableOxaElementID::heroCard(int64_t position) { return fmt::format("table.hero_card.{}", position); }
std::string TableOxaElementID::seat(int64_t seat) { return fmt::format("table.seat.{}", seat); }
std::string TableOxaElementID::stack(int64_t seat) { return fmt::format("table.stack.{}", seat); }

// With the dashboard's selector and cash this gives "dashboard.format_selector.cash". A selector
// of another screen would need its own beginning in isScreenElementID.
std::string formatOption(std::string_view selectorID, GameFormat format) {
    return OxaElementIDFormat::join(selectorID, rawValue(format));
}

std::string SettingsOxaElementID::section(std::string_view controlName) {
    return OxaElementIDFormat::join("settings", controlName);
}

std::string SettingsOxaElementID::pokerAccount(std::string_view accountID) {
    return OxaElementIDFormat::join("settings.poker_account", accountID);
}

bool isScreenElementID(std::string_view id) {
    // The lists differ in length, so each is viewed as a span to fit in one array.
    const std::span<const NamedOxaElementID> constants[] = {
        DashboardOxaElementID::all, LeakOxaElementID::all,  SessionReviewOxaElementID::all,
        ProfileOxaElementID::all,   DrillOxaElementID::all, LessonOxaElementID::all,
        PlayOxaElementID::all,      TableOxaElementID::all, ReplayOxaElementID::all,
        SettingsOxaElementID::all,
    };
    // Constants must match whole, and need no entry among the beginnings: "table.pot" is accepted
    // by this loop alone.
    for (const auto& screen : constants)
        for (const auto& constant : screen)
            if (constant.id == id) return true;
    // The repeated elements' ids: a fixed beginning, then a part taken from data. The Learn
    // tab's, the help centre's and the settings' controls take all of their namespace.
    constexpr std::string_view repeated[] = {
        "dashboard.leak_row.", "dashboard.session_review.", "dashboard.format_selector.",
        "profile.format_selector.", "session_review.hand.", "drill.choice.", "lesson.choice.",
        "table.anchor.", "table.board_card.", "table.hero_card.", "table.seat.", "table.stack.",
        "play.action.", "play.persona.", "settings.", "academy.", "help.",
    };
    // The size test asks for at least one character after the beginning: "table.seat." alone is
    // refused, "table.seat.4" goes on to the format check.
    for (const std::string_view prefix : repeated)
        if (id.size() > prefix.size() && id.starts_with(prefix)) return OxaElementIDFormat::isValid(id);
    return false;
}

} // namespace oxa
