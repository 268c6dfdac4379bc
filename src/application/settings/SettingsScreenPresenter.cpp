/*
 * Builds the Settings screen model, one section at a time, from a single context value.
 * SettingsScreenPresenter::makeModel is the entry point: it hands each section's function just the
 * part of the context it needs and collects the results. The functions share no state and do not
 * depend on each other's results, so a section can be rebuilt alone. Inputs that may be absent,
 * such as the email, the last sync time and the data folder, select other rows or wording instead
 * of failing. Wording that depends on the device comes from PlatformWording.
 */
#include "application/settings/SettingsScreenPresenter.h"

#include "application/copy/OnboardingCopy.h"
#include "application/settings/SettingsCopy.h"
#include "application/text/PresentationDateFormatting.h"


namespace oxa {

namespace SettingsAccountPresenter {

std::string lastSyncText(Date date) { return PresentationDateFormatting::mediumDateTime(date); }

// Rows appear in the order they are pushed. With an email there are three: signed-in, last-sync
// and account-security. Without one there are two, because account-security is left out.
SettingsAccountModel makeModel(const SettingsAccountPresenterInput& input) {
    SettingsAccountModel model;
    model.header = {PresentationIcon::userRound, "Account", "Your login and what we sync."};
    // Both branches use the id "signed-in", so the row keeps its identity when the user signs in
    // or out. Signed out, the button title and the action are both nullopt; they go together, as a
    // title without an action would have nothing to run.
    if (input.email)
        model.rows.push_back({"signed-in", PresentationIcon::mail, "Signed in as", *input.email, "Sign out",
                              SettingsAction::signOut});
    else
        model.rows.push_back({"signed-in", PresentationIcon::mail, "Signed in as", "No account", std::nullopt,
                              std::nullopt});
    // This row is added whether or not there is an email. lastSyncAt is tested before it is
    // dereferenced, and an absent time reads "Not yet synced".
    model.rows.push_back({"last-sync", PresentationIcon::refreshCW, "Last sync",
                          input.lastSyncAt ? lastSyncText(*input.lastSyncAt) : "Not yet synced", "Sync now",
                          SettingsAction::syncNow});
    // Tests the email a second time instead of sharing the branch above, since last-sync has to
    // come between the two account rows.
    if (input.email)
        model.rows.push_back({"account-security", PresentationIcon::userRound, "Account security", "Managed online",
                              "Manage", SettingsAction::manageAccount});
    model.displayNameField = {"display-name", PresentationIcon::tag, "What OXA calls you", "Your name (optional)"};
    return model;
}

} // namespace SettingsAccountPresenter

namespace SettingsSourcesPresenter {

SettingsSourcesModel makeModel() {
    return {{PresentationIcon::folderOpen, "Hands & Imports",
             "Each poker account can watch one hand-history folder and import single files. OXAPoker shows the "
             "selected account."}};
}

} // namespace SettingsSourcesPresenter

namespace SettingsOxaPresenter {

// The shortcut affects just the recorder's warning and the platform just the hotkey description;
// the other texts are fixed.
SettingsOxaModel makeModel(const OxaQuickVoiceShortcut& shortcut, OxaPlatform platform) {
    const PlatformWording wording{platform};
    SettingsOxaModel model;
    model.header = {PresentationIcon::bot, "OXA, your coach", "How OXA listens and replies."};
    model.liveModeToggle = {"oxa-live-mode", PresentationIcon::audioLines, "Live conversation",
                            "Allow hands-free conversations from the OXA pill. Hold-to-talk stays available whenever "
                            "Live is off."};
    model.microphonePicker = {"oxa-microphone", PresentationIcon::mic, "Microphone",
                              "Choose the microphone OXA uses for voice prompts."};
    // frontmostPhrase() is wrapped in std::string because the + that joins it to a literal needs a
    // std::string operand.
    model.hotkeyToggle = {"oxa-hotkey", PresentationIcon::zap, "Quick voice hotkey",
                          "Hold a shortcut while OXAPoker is " + std::string(wording.frontmostPhrase()) +
                              " to open or focus the conversation and speak. Available whenever Live is off."};
    // The warning is worked out from the shortcut passed in, so the model has to be built again
    // after the shortcut changes or the warning will describe the old keys.
    model.hotkeyRecorder = {PresentationIcon::slidersHorizontal, "Shortcut",
                            "Pick the keys you want to hold. OXA requires at least one modifier.",
                            OxaQuickVoiceShortcutRule::modifierWarning(shortcut)};
    return model;
}

} // namespace SettingsOxaPresenter

namespace SettingsPrivacyPresenter {

// The folder path decides just the data-location row. The toggles and links are the same with or
// without it.
SettingsPrivacyModel makeModel(const std::optional<std::filesystem::path>& dataDirectoryURL, OxaPlatform platform) {
    const PlatformWording wording{platform};
    SettingsPrivacyModel model;
    model.header = {PresentationIcon::shield, "Your data, your rules", "What leaves your laptop, and what stays on it."};
    model.crashReportingToggle = {"crash-reports", PresentationIcon::bug, "Share crash reports",
                                  "Sends anonymous crash details so we can fix bugs faster. No hands, no personal "
                                  "info."};
    // Title and detail come from OnboardingCopy, so editing that copy changes this toggle as well.
    // They are turned into std::string for the model's fields.
    model.usageAnalyticsToggle = {"usage-analytics", PresentationIcon::chartNoAxesColumn,
                                  std::string(OnboardingCopy::usageAnalyticsTitle),
                                  std::string(OnboardingCopy::usageAnalyticsDetail)};
    // With a folder, the row shows its full path and a button that reveals it. Without one, it
    // names the device in general terms and has neither button title nor action, as there is no
    // path to reveal.
    if (dataDirectoryURL)
        model.dataLocation = {"data-location",          PresentationIcon::hardDrive,
                              "Where your data lives",  dataDirectoryURL->string(),
                              std::string(wording.revealInFileManagerTitle()), SettingsAction::revealDataInFinder};
    else
        model.dataLocation = {"data-location", PresentationIcon::hardDrive, "Where your data lives",
                              "On " + wording.thisDevice(), std::nullopt, std::nullopt};
    // Each link is an action and a title held in separate fields, so a change to one link has to
    // touch both of its lines.
    model.policyAction = SettingsAction::openPrivacyPolicy;
    model.termsAction = SettingsAction::openTerms;
    model.policyLinkTitle = "Privacy policy";
    model.termsLinkTitle = "Terms of service";
    return model;
}

} // namespace SettingsPrivacyPresenter

namespace SettingsLocalDataDeletionPresenter {

// isDeleting changes the button title and the flag, while header, body, icon and action stay the
// same. The action is therefore still set during a deletion, and isDeleting is what tells the two
// states apart.
SettingsLocalDataDeletionModel makeModel(bool isDeleting, OxaPlatform platform) {
    // Fetched once because both the header and the body name the device, and the two must agree.
    const std::string device = PlatformWording{platform}.thisDevice();
    SettingsLocalDataDeletionModel model;
    model.header = {PresentationIcon::trash2, "Delete local data", "Remove this account from " + device + "."};
    model.body = "Permanently deletes this account's OXAPoker data and settings from " + device +
                 ", including all poker accounts, imported hands, analysis, Academy progress, drills, and OXA chats and "
                 "memory. You'll be signed out. Original hand-history files and folders you selected stay untouched.";
    model.buttonTitle = isDeleting ? "Deleting..." : "Delete local OXAPoker data";
    model.isDeleting = isDeleting;
    model.action = SettingsAction::deleteLocalData;
    model.actionIcon = PresentationIcon::trash2;
    return model;
}

} // namespace SettingsLocalDataDeletionPresenter

namespace SettingsFooterPresenter {

// The version is appended as given, so "1.4" yields "OXAPoker 1.4". The links keep the order
// written here, and the feedback entry alone has true as its last value.
SettingsFooterModel makeModel(const std::string& appVersion) {
    return {"OXAPoker " + appVersion,
            {{"help", PresentationIcon::circleHelp, "Help Center", SettingsAction::openDocs, false},
             {"updates", PresentationIcon::refreshCW, "Check for updates", SettingsAction::checkForUpdates, false},
             {"feedback", PresentationIcon::messageSquare, "Send feedback", SettingsAction::sendFeedback, true}}};
}

} // namespace SettingsFooterPresenter

namespace SettingsScreenPresenter {

// Takes no context: it lists the sizes on offer, in the order small, standard, large, and does not
// say which one is in use.
SettingsAppearanceModel makeAppearanceModel() {
    return {{PresentationIcon::slidersHorizontal, "Appearance", "Make OXAPoker comfortable to read."},
            PresentationIcon::slidersHorizontal,
            "Text size",
            {{AppTextSize::small}, {AppTextSize::standard}, {AppTextSize::large}}};
}

// Starts from the default memory copy and replaces learningDescription alone, because that
// sentence names the device. Changes to the other memory texts belong in SettingsScreenCopy.
SettingsMemoryModel makeMemoryModel(OxaPlatform platform) {
    SettingsMemoryModel model = SettingsScreenCopy::defaultMemoryModel();
    model.learningDescription = "When on, OXA can use recent chats and activity to keep its memory up to date. Your "
                                "chats are kept with your local data, and OXA's memory keeps what it learns from them. "
                                "Your imported hands stay on " +
                                PlatformWording{platform}.thisDevice() + ".";
    return model;
}

// The results are matched to the fields of SettingsScreenModel by position, so the order here must
// follow the order of the fields there. A new section needs a value at the matching place.
SettingsScreenModel makeModel(const SettingsScreenPresenterContext& context) {
    return {SettingsAccountPresenter::makeModel(context.account),
            makeAppearanceModel(),
            SettingsSourcesPresenter::makeModel(),
            SettingsOxaPresenter::makeModel(context.quickVoiceShortcut, context.platform),
            makeMemoryModel(context.platform),
            SettingsPrivacyPresenter::makeModel(context.dataDirectoryURL, context.platform),
            SettingsLocalDataDeletionPresenter::makeModel(context.isDeletingLocalData, context.platform),
            SettingsFooterPresenter::makeModel(context.appVersion)};
}

} // namespace SettingsScreenPresenter

} // namespace oxa
