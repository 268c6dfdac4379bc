/*
 * Checks the ID strings by which screen elements are addressed: fixed constants for each screen,
 * IDs built from data such as a leak name or a UUID, and one ID for each settings action. The
 * constants are tested for form, prefix and uniqueness. The built IDs are compared with literal
 * strings, so any change in how data is cleaned shows up as a changed ID.
 */
#include "application/coach/contract/OxaElementIDFormat.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/settings/SettingsAction.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace oxa {
namespace {

TEST(OxaScreenElementIDs, EveryConstantIsAValidIDUnderItsScreensPrefixAndUnique) {
    // Each constant list is paired with the prefix its IDs must carry. A screen without a row here
    // goes unchecked, so a new list of constants needs one.
    const std::vector<std::pair<std::string_view, std::span<const NamedOxaElementID>>> screens{
        {"dashboard.", DashboardOxaElementID::all},   {"leak.", LeakOxaElementID::all},
        {"session_review.", SessionReviewOxaElementID::all}, {"profile.", ProfileOxaElementID::all},
        {"drill.", DrillOxaElementID::all},           {"lesson.", LessonOxaElementID::all},
        {"play.", PlayOxaElementID::all},
    };
    // One set serves all screens, so an ID used twice is caught even when the two uses belong to
    // different screens; insert then reports false in second.
    std::set<std::string_view> seen;
    for (const auto& [prefix, constants] : screens) {
        for (const auto& [name, id] : constants) {
            EXPECT_TRUE(OxaElementIDFormat::isValid(id)) << id;
            EXPECT_TRUE(id.starts_with(prefix)) << id;
            EXPECT_TRUE(seen.insert(id).second) << "twice: " << id;
        }
    }
}

TEST(OxaScreenElementIDs, BuildsTheIDsOfRepeatedElementsFromData) {
    const std::string uuid = "1B4E28BA-2FA1-11D2-883F-0016D3CCA427";
    // Data is lower-cased, and spaces and hyphens become underscores while dots stay: "Choice-B"
    // gives "choice_b", and "cbet.cbet_too_often" passes unchanged. Camel case is not split, so
    // "callingStation" gives "callingstation". Suffixes such as ".train" and ".start" come after
    // the cleaned part.
    const std::vector<std::pair<std::string, std::string>> cases{
        {DashboardOxaElementID::leakRow("Open Limp"), "dashboard.leak_row.open_limp"},
        {DashboardOxaElementID::leakRowTrain("Open Limp"), "dashboard.leak_row.open_limp.train"},
        {DashboardOxaElementID::leakRow("cbet.cbet_too_often"), "dashboard.leak_row.cbet.cbet_too_often"},
        {DashboardOxaElementID::sessionReview(uuid), "dashboard.session_review.1b4e28ba_2fa1_11d2_883f_0016d3cca427"},
        {formatOption(DashboardOxaElementID::formatSelector, GameFormat::cash), "dashboard.format_selector.cash"},
        {formatOption(ProfileOxaElementID::formatSelector, GameFormat::tournament),
         "profile.format_selector.tournament"},
        {SessionReviewOxaElementID::hand(uuid), "session_review.hand.1b4e28ba_2fa1_11d2_883f_0016d3cca427"},
        {DrillOxaElementID::choice(PokerChoiceID::allIn), "drill.choice.all_in"},
        {DrillOxaElementID::choice(PokerChoiceID::fold), "drill.choice.fold"},
        {DrillOxaElementID::choice("Raise 3x"), "drill.choice.raise_3x"},
        {LessonOxaElementID::choice("Choice-B"), "lesson.choice.choice_b"},
        {LessonOxaElementID::tableAnchor("hero_cards"), "table.anchor.hero_cards"},
        {LessonOxaElementID::tableAnchor("Hero Cards"), "table.anchor.Hero Cards"}, // not sanitised
        {PlayOxaElementID::action(PokerChoiceID::allIn), "play.action.all_in"},
        {PlayOxaElementID::action(PokerChoiceID::check), "play.action.check"},
        {PlayOxaElementID::persona("callingStation"), "play.persona.callingstation"},
        {PlayOxaElementID::personaStart("callingStation"), "play.persona.callingstation.start"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(OxaScreenElementIDs, NamesEachSettingsActionsButtonAfterItsCommand) {
    const std::vector<std::pair<SettingsAction, std::string>> cases{
        {SettingsAction::signOut, "settings.sign_out"},
        {SettingsAction::manageAccount, "settings.manage_account"},
        {SettingsAction::syncNow, "settings.sync_now"},
        {SettingsAction::chooseHandHistoryFolder, "settings.choose_hand_history_folder"},
        {SettingsAction::revealDataInFinder, "settings.reveal_data_in_finder"},
        {SettingsAction::openPrivacyPolicy, "settings.open_privacy_policy"},
        {SettingsAction::openTerms, "settings.open_terms"},
        {SettingsAction::sendFeedback, "settings.send_feedback"},
        {SettingsAction::openDocs, "settings.open_docs"},
        {SettingsAction::checkForUpdates, "settings.check_for_updates"},
        {SettingsAction::deleteLocalData, "settings.delete_local_data"},
    };
    // The table has eleven rows. An action added to allSettingsActions without a row here makes
    // the sizes differ and stops the test, so no new button gets an unchecked ID.
    ASSERT_EQ(cases.size(), allSettingsActions.size());
    for (const auto& [action, id] : cases) EXPECT_EQ(oxaElementID(action), id) << rawValue(action);
}

} // namespace
} // namespace oxa
