/*
 * Checks how the import setup panel's input becomes the model its screens draw. One group of tests
 * passes a complete input to present and looks at the action flag, the folder texts, the last
 * import line and the account question. The other calls accountList directly to check the rows,
 * their selection and the elements registered with the coach. Both routes share three fixed
 * accounts, because ids and labels reappear in the expected models and JSON.
 */
#include "application/importsetup/ImportSetupPanelPresenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

namespace Panel = ImportSetupPanelPresenter;

// The parsed id is dereferenced without a check, so the text passed in must be a valid UUID.
PokerIdentity identity(const char* uuid, PokerSiteID site, std::string label) {
    return PokerIdentity{PokerIdentityID{*Uuid::parse(uuid)}, site, std::move(label), std::nullopt};
}

// Fixed ids, unlike generated ones, let the expected destinations, element ids and commands be
// written out as literals. The third account has an empty label on purpose, to show that it is
// passed through.
const PokerIdentity stars = identity("0F8FAD5B-D9CB-469F-A165-70867728950E", PokerSiteID::pokerStars, "NitKing");
const PokerIdentity gg = identity("7C9E6679-7425-40DE-944B-E07FC1F90AE7", PokerSiteID::ggPoker, "Main GG");
const PokerIdentity coin = identity("16FD2706-8BAF-433B-82EB-8C7FADA847DA", PokerSiteID::coinPoker, "");

// Three things decide separately: a scan or an open question blocks actions, the folder line
// depends on whose work is running, and the last import line needs a count with no feedback in its
// way.
TEST(ImportSetupPanelPresenter, ActionsFolderStatusAndTheLastImportLineFollowTheImportState) {
    struct Case {
        const char* name;
        ImportSetupPanelInput input;
        bool canAct;
        std::string folderStatus;
        std::optional<std::string> lastImportLine;
    };
    // Starts each row from the defaults in settings mode and applies one change, so a row names
    // only the fields that matter to it. The parameter is generic because each lambda passed in
    // has its own type.
    auto with = [](auto change) {
        ImportSetupPanelInput input;
        input.mode = ImportSetupActionMode::settings;
        change(input);
        return input;
    };
    // The early rows set neither a folder nor a work source, and then a scan or an error counts as
    // the selected folder's own. An open question blocks actions without altering the folder line.
    const Case cases[] = {
        {"idle on PokerStars", with([](auto&) {}), true, "Watching for new hands while OXAPoker is open.",
         std::nullopt},
        {"idle on GGPoker", with([](auto& i) { i.draft.site = PokerSiteID::ggPoker; }), true,
         "Watching for newly downloaded exports while OXAPoker is open.", std::nullopt},
        {"idle on CoinPoker", with([](auto& i) { i.draft.site = PokerSiteID::coinPoker; }), true,
         "Watching for newly downloaded exports while OXAPoker is open.", std::nullopt},
        {"scanning wins over a notice", with([](auto& i) {
             // Both flags are set, so this row fixes the order: the scan's text hides the request
             // to review.
             i.isScanning = true;
             i.hasNotice = true;
         }),
         false, "Importing hands…", std::nullopt},
        {"a notice asks for review", with([](auto& i) { i.hasNotice = true; }), true,
         "Review the import message below.", std::nullopt},
        {"the screen-name question is asked in a sheet, not below", with([](auto& i) { i.hasPendingHeroSwitch = true; }),
         false, "Watching for new hands while OXAPoker is open.", std::nullopt},
        {"the account question", with([](auto& i) { i.pendingDestinations = {gg, gg}; }), false,
         "Watching for new hands while OXAPoker is open.", std::nullopt},
        {"a warning is no review", with([](auto& i) { i.feedbackTone = UXFeedbackTone::warning; }), true,
         "Watching for new hands while OXAPoker is open.", std::nullopt},
        {"an error asks for review", with([](auto& i) { i.feedbackTone = UXFeedbackTone::error; }), true,
         "Review the import message below.", std::nullopt},
        // A card speaks of its own folder only: the import setup's work on another folder (an
        // account being added) or on a chosen file leaves the selected folder's line as it is.
        {"an error of this folder's scan", with([](auto& i) {
             // The work source ends in a slash and the folder does not, yet they count as the same
             // folder, so the error is shown.
             i.draft.handHistoryDirectory = std::filesystem::path("/hands/stars");
             i.workSource = ImportSetupSource::directory("/hands/stars/");
             i.feedbackTone = UXFeedbackTone::error;
         }),
         true, "Review the import message below.", std::nullopt},
        {"an error of another folder", with([](auto& i) {
             i.draft.handHistoryDirectory = std::filesystem::path("/hands/stars");
             i.workSource = ImportSetupSource::directory("/hands/new-account");
             i.feedbackTone = UXFeedbackTone::error;
         }),
         true, "Watching for new hands while OXAPoker is open.", std::nullopt},
        {"an error of a chosen file", with([](auto& i) {
             // The chosen file lies inside the selected folder, but work on a single file is not
             // the folder's work, so its error does not reach the line.
             i.draft.handHistoryDirectory = std::filesystem::path("/hands/stars");
             i.workSource = ImportSetupSource::singleFile("/hands/stars/one.txt");
             i.feedbackTone = UXFeedbackTone::error;
         }),
         true, "Watching for new hands while OXAPoker is open.", std::nullopt},
        {"scanning another folder", with([](auto& i) {
             // Actions and text part ways here: a scan elsewhere still blocks the panel, while
             // this folder's line goes on saying that it is being watched.
             i.draft.handHistoryDirectory = std::filesystem::path("/hands/stars");
             i.workSource = ImportSetupSource::directory("/hands/new-account");
             i.isScanning = true;
         }),
         false, "Watching for new hands while OXAPoker is open.", std::nullopt},
        {"scanning this folder", with([](auto& i) {
             i.draft.handHistoryDirectory = std::filesystem::path("/hands/stars");
             i.workSource = ImportSetupSource::directory("/hands/stars");
             i.isScanning = true;
         }),
         false, "Importing hands…", std::nullopt},
        {"the selected account's own notice, whatever the work", with([](auto& i) {
             // Unlike an error tone, a notice is not filtered by the work source, so it shows
             // although the work concerns another folder.
             i.draft.handHistoryDirectory = std::filesystem::path("/hands/stars");
             i.workSource = ImportSetupSource::directory("/hands/new-account");
             i.hasNotice = true;
         }),
         true, "Review the import message below.", std::nullopt},
        {"feedback hides the summary", with([](auto& i) {
             // Success feedback hides the summary of 12 hands, yet leaves the folder line alone,
             // since only an error tone or a notice asks for review.
             i.feedbackTone = UXFeedbackTone::success;
             i.handsImported = 12;
         }),
         true, "Watching for new hands while OXAPoker is open.", std::nullopt},
        {"no hands added", with([](auto& i) { i.handsImported = 0; }), true,
         "Watching for new hands while OXAPoker is open.", "Last import: No new hands were added."},
        {"one hand", with([](auto& i) { i.handsImported = 1; }), true,
         "Watching for new hands while OXAPoker is open.", "Last import: Added 1 hand."},
        {"grouped thousands", with([](auto& i) { i.handsImported = 1234; }), true,
         "Watching for new hands while OXAPoker is open.", "Last import: Added 1,234 hands."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportSetupPanelModel model = Panel::present(c.input);
        EXPECT_EQ(model.canAct, c.canAct);
        // The list repeats two facts of the panel: its busy flag is the opposite of canAct, and
        // its folder status is the same text. If either drifted, the rows and the panel around
        // them would disagree.
        EXPECT_EQ(model.accountList.isBusy, !c.canAct);
        EXPECT_EQ(model.folderStatus, c.folderStatus);
        EXPECT_EQ(model.accountList.folderStatus, c.folderStatus);
        EXPECT_EQ(model.lastImportLine, c.lastImportLine);
    }
}

// An untouched input is in onboarding mode. Without a folder there is an explanation and a primary
// button; choosing one removes the explanation, adds a name and path, and reduces the button to
// the ghost style.
TEST(ImportSetupPanelPresenter, TheOnboardingFolderGroupWithAndWithoutAFolder) {
    ImportSetupPanelInput input;
    ImportSetupPanelModel model = Panel::present(input);
    EXPECT_EQ(model.mode, "onboarding");
    EXPECT_EQ(model.folderDescription,
              "The folder that holds your personal PokerStars, GGPoker, or CoinPoker hand histories.");
    EXPECT_EQ(model.folderName, std::nullopt);
    EXPECT_EQ(model.folderButtonTitle, "Choose folder…");
    EXPECT_EQ(model.folderButtonStyle, "primary");
    EXPECT_EQ(model.pokerAccount, std::nullopt);

    // The second path ends in a slash, for which std::filesystem's filename() is empty. The name
    // must still be NitKing, while the path shown keeps the slash as given.
    for (const char* path : {"/home/player/PokerStars/HandHistory/NitKing", "/home/player/PokerStars/HandHistory/NitKing/"}) {
        SCOPED_TRACE(path);
        input.draft.handHistoryDirectory = std::filesystem::path(path);
        input.draft.pokerIdentity = stars;
        model = Panel::present(input);
        EXPECT_EQ(model.folderDescription, std::nullopt);
        EXPECT_EQ(model.folderName, "NitKing");
        EXPECT_EQ(model.folderPath, path);
        EXPECT_EQ(model.folderButtonTitle, "Change folder…");
        EXPECT_EQ(model.folderButtonStyle, "ghost");
        EXPECT_EQ(model.pokerAccount, (PokerAccountTitleModel{"NitKing", "PokerStars"}));
    }
}

// Destinations keep the order of the pending list and carry the id in its uppercase form. An
// account without a label keeps an empty title beside its site name; nothing is filled in for it.
TEST(ImportSetupPanelPresenter, TheAccountQuestionListsTheDestinationsInOrder) {
    ImportSetupPanelInput input;
    input.pendingDestinations = {gg, coin};
    const ImportSetupPanelModel model = Panel::present(input);
    EXPECT_EQ(model.destinations,
              (std::vector<ImportSetupDestinationModel>{
                  {"7C9E6679-7425-40DE-944B-E07FC1F90AE7", {"Main GG", "GGPoker"}},
                  {"16FD2706-8BAF-433B-82EB-8C7FADA847DA", {"", "CoinPoker"}}}));
}

// Whether a row is selected depends on the id alone, and whether it can be selected also depends
// on the busy flag, so the two are listed separately for each case.
TEST(ImportSetupPanelPresenter, AccountRowsFollowTheSelectionAndTheBusyFlag) {
    const std::vector<PokerAccountListAccount> accounts{
        {stars, std::filesystem::path("/home/player/hands/stars")}, {gg, std::nullopt}, {coin, std::nullopt}};
    struct Case {
        const char* name;
        std::optional<PokerIdentityID> selected;
        bool busy;
        std::vector<bool> selectedRows;
        std::vector<bool> selectableRows;
    };
    // The selected row is not selectable, since choosing it again would change nothing. Busy
    // closes the remaining rows but keeps the selection visible, and an id that matches no account
    // behaves like no selection.
    const Case cases[] = {
        {"nothing selected", std::nullopt, false, {false, false, false}, {true, true, true}},
        {"the second selected", gg.id, false, {false, true, false}, {true, false, true}},
        {"busy: nothing can be selected", gg.id, true, {false, true, false}, {false, false, false}},
        {"an id of no account selects nothing", PokerIdentityID{*Uuid::parse("00000000-0000-4000-8000-000000000000")},
         false, {false, false, false}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PokerAccountListModel list = Panel::accountList(accounts, c.selected, "status", c.busy, false, true);
        // Ends the test on a wrong row count, because the loop indexes three-element vectors by
        // row.
        ASSERT_EQ(list.rows.size(), 3u);
        for (size_t i = 0; i < list.rows.size(); ++i) {
            EXPECT_EQ(list.rows[i].isSelected, c.selectedRows[i]) << i;
            EXPECT_EQ(list.rows[i].canSelect, c.selectableRows[i]) << i;
            EXPECT_EQ(list.rows[i].selectElement.isAvailable, c.selectableRows[i]) << i;
            // The hint follows the selection and not the busy flag: an unselected row keeps its
            // hint even while it cannot be chosen.
            EXPECT_EQ(list.rows[i].hint, c.selectedRows[i] ? "" : "Show this account's hands") << i;
        }
        // The add element is optional and is dereferenced in the list just below, so its absence
        // must end the test here. All four elements follow the busy flag alone; even with nothing
        // selected, removing an account counts as available.
        ASSERT_TRUE(list.addAccountElement);
        for (const CoachElementModel* element :
             {&*list.addAccountElement, &list.removeAccountElement, &list.removeFolderElement, &list.importFileElement})
            EXPECT_EQ(element->isAvailable, !c.busy) << element->id;
    }
}

// An account without a folder shows the text "No folder" but has no path, so callers should test
// hasFolder or the path and not the name.
TEST(ImportSetupPanelPresenter, RowsNameTheirFolderSiteAndCoachElements) {
    const PokerAccountListModel list = Panel::accountList(
        {{stars, std::filesystem::path("/home/player/hands/stars")}, {gg, std::nullopt}}, std::nullopt, "", false,
        false, false);
    EXPECT_EQ(list.rows[0].title, (PokerAccountTitleModel{"NitKing", "PokerStars"}));
    EXPECT_TRUE(list.rows[0].hasFolder);
    EXPECT_EQ(list.rows[0].folderName, "stars");
    EXPECT_EQ(list.rows[0].folderPath, "/home/player/hands/stars");
    EXPECT_FALSE(list.rows[1].hasFolder);
    EXPECT_EQ(list.rows[1].folderName, "No folder");
    EXPECT_EQ(list.rows[1].folderPath, std::nullopt);
    using C = AppCommand;
    // The id appears in two forms: the element id has it in lower case with underscores for
    // hyphens, while the command keeps the original uppercase text with hyphens.
    EXPECT_EQ(list.rows[1].selectElement,
              (CoachElementModel{"settings.poker_account.7c9e6679_7425_40de_944b_e07fc1f90ae7", "Select Main GG (GGPoker)",
                                 C::SelectPokerAccount{"7C9E6679-7425-40DE-944B-E07FC1F90AE7"}, false, true}));
    EXPECT_EQ(list.addAccountElement,
              (CoachElementModel{"settings.add_poker_account", "Add account", C::AddPokerAccount{}, false, true}));
    // The fourth field is true for this element alone; in JSON it becomes the highlight-only
    // policy checked at the end, whereas the row's select element carries the allowed policy.
    EXPECT_EQ(list.removeAccountElement, (CoachElementModel{"settings.remove_poker_account", "Remove account",
                                                            C::RemovePokerAccount{}, true, true}));
    EXPECT_EQ(list.removeFolderElement, (CoachElementModel{"settings.remove_poker_account_folder", "Remove folder",
                                                           C::RemovePokerAccountFolder{}, false, true}));
    EXPECT_EQ(list.importFileElement, (CoachElementModel{"settings.import_hand_history_file", "Import file…",
                                                         C::ImportHandHistoryFile{}, false, true}));
    // As the screens hand it to the coach's registry.
    const Json selectJson = Json::parse(
        R"j({"oxaID":"settings.poker_account.7c9e6679_7425_40de_944b_e07fc1f90ae7","oxaLabel":"Select Main GG (GGPoker)",)j"
        R"j("oxaRole":"button","oxaCommand":{"name":"select_poker_account",)j"
        R"j("arguments":{"accountID":"7C9E6679-7425-40DE-944B-E07FC1F90AE7"}},"oxaPolicy":"oxaAllowed","oxaAvailable":true,"oxaFacts":{}})j");
    // The raw strings above use the delimiter j because the label ends in a parenthesis followed
    // by a quote, which would close a plain raw string too early.
    EXPECT_EQ(Json(list.rows[1].selectElement), selectJson);
    EXPECT_EQ(Json(list.removeAccountElement)["oxaPolicy"], "oxaHighlightOnly");
}

// With no accounts the add element is left empty rather than marked unavailable, so code that uses
// it must test for it first. The scanning flag is still passed on for an empty list.
TEST(ImportSetupPanelPresenter, AnEmptyListRegistersNoAddAccountElement) {
    const PokerAccountListModel list = Panel::accountList({}, std::nullopt, "", false, true, true);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.addAccountElement, std::nullopt);
    EXPECT_TRUE(list.isScanning);
}

} // namespace
} // namespace oxa
