#include "application/coach/contract/OxaScreenElementIDs.h"

#include "application/coach/contract/OxaElementIDFormat.h"

#include <fmt/format.h>

namespace oxa {

namespace {

std::string prefixedElementID(std::string_view prefix, std::string_view part) {
    std::string id(prefix);
    id += part;
    return id;
}

} // namespace

std::string DashboardOxaElementID::leakRow(std::string_view leakID) {
    return OxaElementIDFormat::join("dashboard.leak_row", leakID);
}

std::string DashboardOxaElementID::leakRowTrain(std::string_view leakID) { return leakRow(leakID) + ".train"; }

std::string DashboardOxaElementID::sessionReview(std::string_view sessionID) {
    return OxaElementIDFormat::join("dashboard.session_review", sessionID);
}

std::string SessionReviewOxaElementID::hand(std::string_view handID) {
    return OxaElementIDFormat::join("session_review.hand", handID);
}

std::string DrillOxaElementID::choice(PokerChoiceID choice) { return prefixedElementID("drill.choice.", rawValue(choice)); }

std::string DrillOxaElementID::choice(std::string_view choiceID) {
    return OxaElementIDFormat::join("drill.choice", choiceID);
}

std::string LessonOxaElementID::choice(std::string_view choiceID) {
    return OxaElementIDFormat::join("lesson.choice", choiceID);
}

std::string LessonOxaElementID::tableAnchor(std::string_view anchorName) {
    return prefixedElementID("table.anchor.", anchorName);
}

std::string PlayOxaElementID::action(PokerChoiceID choice) { return prefixedElementID("play.action.", rawValue(choice)); }

std::string PlayOxaElementID::persona(std::string_view personaID) {
    return OxaElementIDFormat::join("play.persona", personaID);
}

std::string PlayOxaElementID::personaStart(std::string_view personaID) { return persona(personaID) + ".start"; }

std::string TableOxaElementID::boardCard(int64_t position) { return fmt::format("table.board_card.{}", position); }
std::string TableOxaElementID::heroCard(int64_t position) { return fmt::format("table.hero_card.{}", position); }
std::string TableOxaElementID::seat(int64_t seat) { return fmt::format("table.seat.{}", seat); }
std::string TableOxaElementID::stack(int64_t seat) { return fmt::format("table.stack.{}", seat); }

std::string formatOption(std::string_view selectorID, GameFormat format) {
    return OxaElementIDFormat::join(selectorID, rawValue(format));
}

std::string SettingsOxaElementID::section(std::string_view controlName) {
    return OxaElementIDFormat::join("settings", controlName);
}

std::string SettingsOxaElementID::pokerAccount(std::string_view accountID) {
    return OxaElementIDFormat::join("settings.poker_account", accountID);
}

std::string SettingsOxaElementID::textSize(AppTextSize size) {
    return OxaElementIDFormat::join("settings.text_size", rawValue(size));
}

} // namespace oxa
