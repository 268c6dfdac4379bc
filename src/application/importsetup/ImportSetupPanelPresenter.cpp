/*
 * Turns the import setup's state into display models and those models into JSON. The presenter
 * first settles two questions, whether the player can act and whether the current work concerns
 * the draft's folder, and derives the status text from them. It then hands that text and the busy
 * state to the account list, so the panel and its rows agree. The functions work only on their
 * arguments and keep no state between calls.
 */
#include "application/importsetup/ImportSetupPanelPresenter.h"

#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/import/ImportFeedbackPresenter.h"
#include "application/importsetup/ImportFolderStatusPresenter.h"
#include "application/command/PlainValue.h"
#include "application/importsetup/ImportSetupCopy.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <algorithm>

namespace oxa {

namespace {

// Both directions, mode to text and text to mode, read this one table, so they cannot drift apart;
// a new mode needs a row here and a larger size.
constexpr raw::Table<ImportSetupActionMode, 2> modeTable{{
    {ImportSetupActionMode::onboarding, "onboarding"},
    {ImportSetupActionMode::settings, "settings"},
}};

std::string ownedText(std::string_view value) { return std::string(value); }

PokerAccountTitleModel titleOf(const PokerIdentity& identity) {
    return PokerAccountTitleModel{identity.label, ownedText(displayName(identity.site))};
}

// Makes two spellings of one folder comparable: "/a/b/../hands/" becomes "/a/hands/" and then,
// without the trailing separator, "/a/hands". The size check keeps the root "/" from shrinking to
// nothing. Only the text is compared, so links are not resolved and letter case counts.
std::string normalFolderText(const std::filesystem::path& folder) {
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Whether the import setup's scanning and feedback are about the draft's folder: a folder's
// card speaks of its own folder only, never of a file or of another folder being added.
bool concernsDraftFolder(const ImportSetupPanelInput& input) {
    if (!input.workSource) return true;
    // Has to precede the comparison, which dereferences the draft's folder.
    if (input.workSource->isSingleFile() || !input.draft.handHistoryDirectory) return false;
    return normalFolderText(input.workSource->url()) == normalFolderText(*input.draft.handHistoryDirectory);
}

} // namespace

std::string_view rawValue(ImportSetupActionMode mode) { return raw::valueOf(modeTable, mode); }
std::optional<ImportSetupActionMode> importSetupActionModeFromRaw(std::string_view raw) {
    return raw::caseOf(modeTable, raw);
}

namespace ImportSetupPanelPresenter {

std::string locationName(const std::filesystem::path& location) {
    std::filesystem::path path = location;
    // A path ending in a separator has no filename: "/home/hands/" is first cut to "/home/hands",
    // which then yields "hands". The root is left alone, and since its filename is empty the whole
    // path "/" is returned instead.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    const std::string name = path.filename().string();
    return name.empty() ? path.string() : name;
}

// Rows keep the order of the accounts passed in. The two flags are separate because a waiting
// question makes the list busy while nothing is scanning; isBusy switches the controls off,
// whereas isScanning is only passed on.
PokerAccountListModel accountList(const std::vector<PokerAccountListAccount>& accounts,
                                  const std::optional<PokerIdentityID>& selectedID, std::string folderStatus,
                                  bool isBusy, bool isScanning, bool hasCheckForNewHands) {
    PokerAccountListModel list;
    list.folderStatus = std::move(folderStatus);
    list.isBusy = isBusy;
    list.isScanning = isScanning;
    list.showsCheckForNewHands = hasCheckForNewHands;
    for (const PokerAccountListAccount& account : accounts) {
        PokerAccountRowModel row;
        row.id = account.identity.id.rawValue.string();
        row.title = titleOf(account.identity);
        // With no selectedID no row is selected, so each row can be pressed unless the list is
        // busy.
        row.isSelected = selectedID && *selectedID == account.identity.id;
        row.canSelect = !row.isSelected && !isBusy;
        row.hint = row.isSelected ? "" : ownedText(ImportSetupCopy::showAccountHandsButton);
        // Reuses canSelect as the availability, so the coach cannot press a row that the player
        // could not. The values follow the field order of CoachElementModel: id, label, command,
        // highlightOnly, isAvailable.
        row.selectElement = CoachElementModel{
            SettingsOxaElementID::pokerAccount(row.id),
            ImportSetupCopy::selectAccountLabel(account.identity.label, account.identity.site),
            AppCommand::SelectPokerAccount{row.id}, false, row.canSelect};
        row.hasFolder = account.folder.has_value();
        row.folderName = account.folder ? locationName(*account.folder) : ownedText(ImportSetupCopy::noFolderLabel);
        if (account.folder) row.folderPath = account.folder->string();
        list.rows.push_back(std::move(row));
    }
    if (!accounts.empty())
        list.addAccountElement =
            CoachElementModel{SettingsOxaElementID::section("add_poker_account"), ownedText(ImportSetupCopy::addAccountButton),
                              AppCommand::AddPokerAccount{}, false, !isBusy};
    // This one passes true for highlightOnly, unlike the other elements here, and still follows
    // isBusy for its availability. It and the two after it are filled even when there are no rows,
    // since the model holds them as plain fields rather than optionals.
    list.removeAccountElement =
        CoachElementModel{SettingsOxaElementID::section("remove_poker_account"), ownedText(ImportSetupCopy::removeAccountButton),
                          AppCommand::RemovePokerAccount{}, true, !isBusy};
    list.removeFolderElement = CoachElementModel{SettingsOxaElementID::section("remove_poker_account_folder"),
                                                 ownedText(ImportSetupCopy::removeFolderButton),
                                                 AppCommand::RemovePokerAccountFolder{}, false, !isBusy};
    list.importFileElement = CoachElementModel{SettingsOxaElementID::section("import_hand_history_file"),
                                               ownedText(ImportSetupCopy::importFileButton),
                                               AppCommand::ImportHandHistoryFile{}, false, !isBusy};
    return list;
}

// The order of the steps matters: canAct and folderStatus must be set before accountList is
// called, because it receives both.
ImportSetupPanelModel present(const ImportSetupPanelInput& input) {
    ImportSetupPanelModel model;
    model.mode = ownedText(rawValue(input.mode));
    // One pending destination is enough to make this false, even with no scan running, and the
    // account list below then counts as busy.
    model.canAct = !input.isScanning && !input.hasPendingHeroSwitch && input.pendingDestinations.empty();
    // The screen-name question is no message below the list: Settings asks it in a sheet of
    // its own, often about an account that is not the selected one. The host's notice is the
    // selected account's own; the import setup's work may be another folder's or a file's.
    const bool ownWork = concernsDraftFolder(input);
    // A notice counts whatever the current work is about, but an error tone counts only when the
    // work is the draft folder's own.
    const bool needsReview = input.hasNotice || (ownWork && input.feedbackTone == UXFeedbackTone::error);
    // While another folder is being scanned, ownWork is false and the status keeps its watching
    // text, although canAct is already false.
    model.folderStatus =
        ImportFolderStatusPresenter::statusMessage(ownWork && input.isScanning, needsReview, input.draft.site);
    // Tests whether a count exists, not its value: a count of 0 still gives a line, the one saying
    // that no new hands were added.
    if (input.handsImported && !input.feedbackTone)
        model.lastImportLine = ImportSetupCopy::lastImportSummary(*input.handsImported);

    const auto& folder = input.draft.handHistoryDirectory;
    if (folder) {
        model.folderName = locationName(*folder);
        model.folderPath = folder->string();
    } else {
        model.folderDescription = ImportSetupCopy::folderExplanation();
    }
    model.folderButtonTitle = ownedText(folder ? ImportSetupCopy::changeFolderButton : ImportSetupCopy::chooseFolderButton);
    model.folderButtonStyle = folder ? "ghost" : "primary";
    if (input.draft.pokerIdentity) model.pokerAccount = titleOf(*input.draft.pokerIdentity);

    for (const PokerIdentity& identity : input.pendingDestinations)
        model.destinations.push_back(ImportSetupDestinationModel{identity.id.rawValue.string(), titleOf(identity)});

    // The list gets the unfiltered isScanning, so it reports a scan of another folder too, which
    // folderStatus leaves out.
    model.accountList = accountList(input.accounts, input.selectedAccountID, model.folderStatus, !model.canAct,
                                    input.isScanning, input.hasCheckForNewHands);

    // The refused files stay listed, read from what the scans recorded, so a later card (the
    // next automatic scan's, or none after a restart) never hides them; where the feedback shown
    // already lists every one, they are not listed twice.
    const auto& refused = input.refusedFiles;
    // With no refused files all_of is true, so an empty list counts as listed and no warning is
    // built. Lines must match exactly. If two files are refused and the feedback lists one of
    // them, the result is false and the warning names both, not just the one left out.
    const bool listed = std::all_of(refused.begin(), refused.end(), [&](const std::string& line) {
        return std::find(input.feedbackDetails.begin(), input.feedbackDetails.end(), line) != input.feedbackDetails.end();
    });
    if (input.mode == ImportSetupActionMode::settings && !input.isScanning && !listed)
        model.refusedFiles = UXInlineFeedbackModel{UXFeedbackTone::warning, "",
                                                   ImportFeedbackPresenter::failedFilesSentence(static_cast<int>(refused.size())),
                                                   refused, false};
    return model;
}

// The keys do not always mirror the constants: "chooseFolderExplanation" holds
// accountFolderExplanation, not the text of folderExplanation(). "noAccountsExplanation" is a call
// because its sentence is put together from the site names.
Json copy() {
    namespace C = ImportSetupCopy;
    return Json{{"folderTitle", C::folderLabel},
                {"pokerAccountTitle", C::pokerAccountLabel},
                {"displayNameTitle", C::displayNameLabel},
                {"displayNameHelp", C::displayNameHint},
                {"displayNamePlaceholder", C::displayNamePlaceholder},
                {"accountQuestionTitle", C::accountQuestionTitle},
                {"accountQuestionExplanation", C::accountQuestionExplanation},
                {"screenNameQuestionTitle", C::screenNameQuestionTitle},
                {"screenNameLabel", C::screenNameLabel},
                {"importHands", C::importHandsButton},
                {"cancel", C::cancelButton},
                {"noAccountsTitle", C::noAccountsTitle},
                {"noAccountsExplanation", C::noAccountsExplanation()},
                {"addAccount", C::addAccountButton},
                {"changeFolder", C::changeFolderButton},
                {"chooseFolder", C::chooseFolderButton},
                {"removeFolder", C::removeFolderButton},
                {"removeAccount", C::removeAccountButton},
                {"chooseFolderExplanation", C::accountFolderExplanation},
                {"checkForNewHands", C::checkForNewHandsButton},
                {"importFile", C::importFileButton},
                {"accountName", C::accountNameLabel}};
}

} // namespace ImportSetupPanelPresenter

// Written by hand because the JSON needs a role and a policy, which the model does not store as
// such: the role is the same for each element and the policy is derived from highlightOnly.
// Availability is passed on separately, so an element the coach may only point at can still be
// reported as available.
void to_json(Json& json, const CoachElementModel& model) {
    json = OxaElementJson{model.id,
                          model.label,
                          OxaElementRole::button,
                          model.command,
                          model.highlightOnly ? OxaElementPolicy::oxaHighlightOnly : OxaElementPolicy::oxaAllowed,
                          model.isAvailable}
               .json();
}
// A field added to one of these models must also be named in its list here to be written out.
OXA_JSON_ENCODER(PokerAccountTitleModel, label, siteName)
OXA_JSON_ENCODER(PokerAccountRowModel, id, title, isSelected, canSelect, hint, selectElement, hasFolder, folderName,
                 folderPath)
OXA_JSON_ENCODER(PokerAccountListModel, rows, folderStatus, isBusy, isScanning, showsCheckForNewHands,
                 addAccountElement, removeAccountElement, removeFolderElement, importFileElement)
OXA_JSON_ENCODER(ImportSetupDestinationModel, id, title)
OXA_JSON_ENCODER(ImportSetupPanelModel, mode, canAct, folderStatus, lastImportLine, folderDescription, folderName,
                 folderPath, folderButtonTitle, folderButtonStyle, pokerAccount, destinations, accountList, refusedFiles)

} // namespace oxa
