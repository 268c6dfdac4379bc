/*
 * Checks that the settings screen's models, confirmation texts, action names, change reports and
 * microphone choices come out word for word from given inputs. The cases build a plain input
 * value, pass it to a presenter or helper function and compare what comes back, often as a whole
 * model. No state is shared between tests: context() hands out a fresh value that a test may alter
 * before building from it. Because whole structs and ordered lists are compared, a changed word,
 * icon, action or row order fails here, so an edit to the copy has to be made on both sides.
 */
#include "application/coach/live/OxaLiveConsentQuestion.h"
#include "application/coach/voice/OxaMicrophoneChoices.h"
#include "application/command/AppCommand.h"
#include "application/settings/SettingChangeReporting.h"
#include "application/settings/SettingsCopy.h"
#include "application/settings/SettingsScreenPresenter.h"
#include "application/text/IcuDefaultsGuard.h"


#include <gtest/gtest.h>

namespace oxa {
namespace {

// Gives a signed-in Linux user with no data directory and no deletion running. Tests set just the
// field they are about, so a failure points at that field.
SettingsScreenPresenterContext context() {
    SettingsScreenPresenterContext value;
    value.account.email = "ann@example.com";
    value.appVersion = "1.4.2";
    value.platform = OxaPlatform::linux;
    return value;
}

// Keeps the rows in model order, so comparing the result checks the order and the absence of extra
// rows as well as the names.
std::vector<std::string> rowIDs(const SettingsAccountModel& model) {
    std::vector<std::string> ids;
    for (const auto& row : model.rows) ids.push_back(row.id);
    return ids;
}

// The account input is an email and a last sync time, both optional. Here the email is set and the
// time is not, which gives three rows and the "Not yet synced" text.
TEST(SettingsAccountPresenterTest, RowsSignedInAndOut) {
    const SettingsAccountModel signedIn = SettingsAccountPresenter::makeModel({"ann@example.com", std::nullopt});
    EXPECT_EQ(signedIn.header, (SettingsGroupHeaderModel{PresentationIcon::userRound, "Account",
                                                         "Your login and what we sync."}));
    EXPECT_EQ(rowIDs(signedIn), (std::vector<std::string>{"signed-in", "last-sync", "account-security"}));
    EXPECT_EQ(signedIn.rows[0], (SettingsAccountRowModel{"signed-in", PresentationIcon::mail, "Signed in as",
                                                         "ann@example.com", "Sign out", SettingsAction::signOut}));
    EXPECT_EQ(signedIn.rows[1], (SettingsAccountRowModel{"last-sync", PresentationIcon::refreshCW, "Last sync",
                                                         "Not yet synced", "Sync now", SettingsAction::syncNow}));
    EXPECT_EQ(signedIn.rows[2],
              (SettingsAccountRowModel{"account-security", PresentationIcon::userRound, "Account security",
                                       "Managed online", "Manage", SettingsAction::manageAccount}));
    EXPECT_EQ(signedIn.displayNameField, (SettingsTextFieldRowModel{"display-name", PresentationIcon::tag,
                                                                    "What OXA calls you", "Your name (optional)"}));

    // Without an email the account-security row is dropped and the first row stays, but with
    // neither action nor title, so there is no button to sign out of nothing. The sync row keeps
    // its action even then.
    const SettingsAccountModel signedOut = SettingsAccountPresenter::makeModel({std::nullopt, std::nullopt});
    EXPECT_EQ(rowIDs(signedOut), (std::vector<std::string>{"signed-in", "last-sync"}));
    EXPECT_EQ(signedOut.rows[0].value, "No account");
    EXPECT_EQ(signedOut.rows[0].action, std::nullopt);
    EXPECT_EQ(signedOut.rows[0].actionTitle, std::nullopt);
    EXPECT_EQ(signedOut.rows[1].action, SettingsAction::syncNow);
}

// Written as the sessions' and the leaks' dates are: the month by name and the whole year.
TEST(SettingsAccountPresenterTest, LastSyncIsWrittenAsTheOtherDates) {
    // Pins the ICU default locale and time zone for the length of the test. Without it the
    // expected text would depend on the machine: another zone shifts the hour, another locale
    // changes the month name and the 12-hour clock.
    const testing::IcuDefaultsGuard guard("en_US", "UTC");
    const Date at = Date::fromUnixSeconds(1765751400); // 2025-12-14 22:30 UTC
    // The character before PM is U+202F, a narrow no-break space, which ICU puts there in English
    // times. An ordinary space looks the same in an editor but would fail the comparison.
    EXPECT_EQ(SettingsAccountPresenter::makeModel({"a@b.c", at}).rows[1].value, "Dec 14, 2025, 10:30\u202FPM");
}

// The warning depends on two things together: the shortcut is enabled and no modifier is set. A
// disabled shortcut cannot fire while typing, so it gives no warning even with a bare key.
TEST(SettingsOxaPresenterTest, TheModifierWarningNeedsAnEnabledShortcutWithoutModifiers) {
    struct Case {
        const char* name;
        OxaQuickVoiceShortcut shortcut;
        bool warns;
    };
    // The first flag in each shortcut is whether it is enabled; the fourth is Super and the fifth
    // Shift. Either of those alone is enough to silence the warning, and the default shortcut has
    // to pass without one.
    const std::vector<Case> cases{
        {"key only, enabled", {true, false, false, false, false, OxaShortcutKey::k}, true},
        {"key only, disabled", {false, false, false, false, false, OxaShortcutKey::k}, false},
        {"Shift alone", {true, false, false, false, true, OxaShortcutKey::k}, false},
        {"Super alone", {true, false, false, true, false, OxaShortcutKey::space}, false},
        {"the default", OxaQuickVoiceShortcut::defaultShortcut(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto warning = SettingsOxaPresenter::makeModel(c.shortcut, OxaPlatform::linux).hotkeyRecorder.modifierWarning;
        // The warning is an optional string, so the two branches tell a missing warning apart from
        // an empty one.
        if (c.warns)
            EXPECT_EQ(warning, "Add at least one modifier so the shortcut won't fire while typing.");
        else
            EXPECT_EQ(warning, std::nullopt);
    }
    const SettingsOxaModel model = SettingsOxaPresenter::makeModel(OxaQuickVoiceShortcut::defaultShortcut(), OxaPlatform::linux);
    EXPECT_EQ(model.header, (SettingsGroupHeaderModel{PresentationIcon::bot, "OXA, your coach", "How OXA listens and replies."}));
    EXPECT_EQ(model.liveModeToggle,
              (SettingsToggleRowModel{"oxa-live-mode", PresentationIcon::audioLines, "Live conversation",
                                      "Allow hands-free conversations from the OXA pill. Hold-to-talk stays available "
                                      "whenever Live is off."}));
    EXPECT_EQ(model.microphonePicker, (SettingsControlRowModel{"oxa-microphone", PresentationIcon::mic, "Microphone",
                                                               "Choose the microphone OXA uses for voice prompts."}));
    // The requirement is spelled out in the description even for the default shortcut, which
    // already meets it; modifierWarning is the part that varies with the keys.
    EXPECT_EQ(model.hotkeyRecorder.description, "Pick the keys you want to hold. OXA requires at least one modifier.");
}

// Every platform-worded text switches together.
TEST(SettingsScreenPresenterTest, PlatformWording) {
    struct Case {
        OxaPlatform platform;
        const char* device;
        const char* foreground;
        const char* reveal;
    };
    // Linux and Windows share the device and window wording and differ in the name of the file
    // manager, while macOS differs in all three. A presenter that merely split macOS from the rest
    // would therefore fail on the Windows row.
    for (const Case& c : {Case{OxaPlatform::linux, "this computer", "the active window", "Show in File Manager"},
                          Case{OxaPlatform::macos, "this Mac", "frontmost", "Reveal in Finder"},
                          Case{OxaPlatform::windows, "this computer", "the active window", "Show in File Explorer"}}) {
        SCOPED_TRACE(std::string(rawValue(c.platform)));
        // A fresh context for each platform keeps the data directory set further down from leaking
        // into the next round, where the first model must be built without one.
        SettingsScreenPresenterContext input = context();
        input.platform = c.platform;
        const SettingsScreenModel model = SettingsScreenPresenter::makeModel(input);
        EXPECT_EQ(model.oxa.hotkeyToggle.description,
                  std::string("Hold a shortcut while OXAPoker is ") + c.foreground +
                      " to open or focus the conversation and speak. Available whenever Live is off.");
        // With no directory known, the row falls back to naming the device and offers no action,
        // since there is no folder to reveal.
        EXPECT_EQ(model.privacy.dataLocation.value, std::string("On ") + c.device);
        EXPECT_EQ(model.privacy.dataLocation.action, std::nullopt);
        EXPECT_EQ(model.localDataDeletion.header.subtitle, std::string("Remove this account from ") + c.device + ".");
        EXPECT_EQ(model.memory.learningDescription,
                  std::string("When on, OXA can use recent chats and activity to keep its memory up to date. Your "
                              "chats are kept with your local data, and OXA's memory keeps what it learns from them. "
                              "Your imported hands stay on ") +
                      c.device + ".");
        // Setting a directory swaps the device name for the path and brings in the reveal button.
        // The same Unix-style path is used on the three platforms and must come back unchanged, so
        // the presenter may not reformat it.
        input.dataDirectoryURL = "/home/ann/.local/share/OXAPoker/accounts/u1";
        const SettingsPrivacyModel privacy = SettingsScreenPresenter::makeModel(input).privacy;
        EXPECT_EQ(privacy.dataLocation.value, "/home/ann/.local/share/OXAPoker/accounts/u1");
        EXPECT_EQ(privacy.dataLocation.actionTitle, c.reveal);
        // The action keeps one value on the three platforms and only its title is worded for each,
        // so handlers need no platform-specific case to recognise it.
        EXPECT_EQ(privacy.dataLocation.action, SettingsAction::revealDataInFinder);
    }
}

TEST(SettingsScreenPresenterTest, SectionTexts) {
    const SettingsScreenModel model = SettingsScreenPresenter::makeModel(context());
    EXPECT_EQ(model.appearance.header.title, "Appearance");
    EXPECT_EQ(model.appearance.header.subtitle, "Make OXAPoker comfortable to read.");
    EXPECT_EQ(model.appearance.textSizeLabel, "Text size");
    // The labels come from a method on each option, so they are gathered first; the vector
    // comparison then also fixes the order from small to large.
    std::vector<std::string> labels;
    for (const auto& option : model.appearance.textSizes) labels.push_back(option.label());
    EXPECT_EQ(labels, (std::vector<std::string>{"Small", "Standard", "Large"}));
    EXPECT_EQ(model.sources.header,
              (SettingsGroupHeaderModel{PresentationIcon::folderOpen, "Hands & Imports",
                                        "Each poker account can watch one hand-history folder and import single "
                                        "files. OXAPoker shows the selected account."}));
    // The accessibility text is built from the header's title: "Help with " plus "Hands &
    // Imports". Renaming the section therefore changes this text too.
    EXPECT_EQ(model.sources.header.helpAccessibilityLabel(), "Help with Hands & Imports");
    EXPECT_EQ(model.memory.header.subtitle,
              "What OXA has learned about you \u2014 from your answers, your play, and your chats. OXA uses these to "
              "coach you. Removing one makes OXA forget it.");
    EXPECT_EQ(model.memory.emptyMessage,
              "OXA hasn't learned anything about you yet. It fills in when you ask OXA to remember something, and "
              "from chats when learning is on.");
    EXPECT_EQ(model.memory.errorTitle, "Something went wrong with your memory.");
    EXPECT_EQ(model.memory.retryTitle, "Try again");
    EXPECT_EQ(model.privacy.header,
              (SettingsGroupHeaderModel{PresentationIcon::shield, "Your data, your rules",
                                        "What leaves your laptop, and what stays on it."}));
    EXPECT_EQ(model.privacy.crashReportingToggle,
              (SettingsToggleRowModel{"crash-reports", PresentationIcon::bug, "Share crash reports",
                                      "Sends anonymous crash details so we can fix bugs faster. No hands, no "
                                      "personal info."}));
    // Described as onboarding describes it: what is sent, with the account, and no hands.
    EXPECT_EQ(model.privacy.usageAnalyticsToggle.label, "Share usage analytics");
    EXPECT_EQ(model.privacy.usageAnalyticsToggle.description,
              "Sends which features you use and where setup gets stuck, with your account, so we can improve them. "
              "Imported hands stay local.");
    EXPECT_EQ(model.privacy.policyLinkTitle, "Privacy policy");
    EXPECT_EQ(model.privacy.termsLinkTitle, "Terms of service");
    // The device wording inside this longer text comes from the platform as well: context() is
    // Linux, hence "this computer".
    EXPECT_EQ(model.localDataDeletion.body,
              "Permanently deletes this account's OXAPoker data and settings from this computer, including all poker "
              "accounts, imported hands, analysis, Academy progress, drills, and OXA chats and memory. You'll be signed "
              "out. Original hand-history files and folders you selected stay untouched.");
    // The app name is put in front of the version taken from the context, so "1.4.2" becomes
    // "OXAPoker 1.4.2".
    EXPECT_EQ(model.footer.appVersionText, "OXAPoker 1.4.2");
    // An ASSERT rather than an EXPECT, because the lines below index the links and would read past
    // the end if one were missing.
    ASSERT_EQ(model.footer.links.size(), 3u);
    EXPECT_EQ(model.footer.links[0], (SettingsFooterLinkModel{"help", PresentationIcon::circleHelp, "Help Center",
                                                              SettingsAction::openDocs, false}));
    EXPECT_EQ(model.footer.links[1], (SettingsFooterLinkModel{"updates", PresentationIcon::refreshCW,
                                                              "Check for updates", SettingsAction::checkForUpdates, false}));
    EXPECT_EQ(model.footer.links[2], (SettingsFooterLinkModel{"feedback", PresentationIcon::messageSquare,
                                                              "Send feedback", SettingsAction::sendFeedback, true}));
}

TEST(SettingsScreenPresenterTest, ADeletionChangesOnlyTheLocalDataModel) {
    SettingsScreenPresenterContext input = context();
    const SettingsScreenModel idle = SettingsScreenPresenter::makeModel(input);
    // Two builds from the same input must be equal. The comparison at the end of the test relies
    // on this: if models differed from build to build, a difference there would prove nothing
    // about the deletion.
    EXPECT_EQ(idle, SettingsScreenPresenter::makeModel(input));
    input.isDeletingLocalData = true;
    const SettingsScreenModel deleting = SettingsScreenPresenter::makeModel(input);
    EXPECT_EQ(deleting.localDataDeletion.buttonTitle, "Deleting...");
    EXPECT_TRUE(deleting.localDataDeletion.isDeleting);
    EXPECT_EQ(idle.localDataDeletion.buttonTitle, "Delete local OXAPoker data");
    // Copies the deleting model and puts back the idle version of the one part that may differ.
    // Comparing the whole then catches a change in any other compared field without listing the
    // fields here.
    SettingsScreenModel sameOtherwise = deleting;
    sameOtherwise.localDataDeletion = idle.localDataDeletion;
    EXPECT_EQ(sameOtherwise, idle);
}

TEST(SettingsActionTest, RawValuesAndIcons) {
    // Each action must survive the trip to its raw text and back, so a new action added to the
    // list without a matching raw value fails here.
    for (SettingsAction action : allSettingsActions) EXPECT_EQ(settingsActionFromRaw(rawValue(action)), action);
    EXPECT_EQ(rawValue(SettingsAction::revealDataInFinder), "revealDataInFinder");
    // Parsing is case-sensitive and answers an unknown text with an empty optional, not with a
    // default action.
    EXPECT_EQ(settingsActionFromRaw("RevealDataInFinder"), std::nullopt);
    EXPECT_EQ(icon(SettingsAction::signOut), PresentationIcon::doorOpen);
    EXPECT_EQ(icon(SettingsAction::revealDataInFinder), PresentationIcon::folderSearch);
    EXPECT_EQ(icon(SettingsAction::openDocs), PresentationIcon::fileText);
    // The command name is a separate snake_case spelling, not the raw value: revealDataInFinder
    // becomes reveal_data_in_finder. Code that matches on one cannot be given the other.
    EXPECT_EQ(command(SettingsAction::revealDataInFinder).name(), "reveal_data_in_finder");
    EXPECT_EQ(command(SettingsAction::deleteLocalData).name(), "delete_local_data");
    EXPECT_EQ(command(SettingsAction::chooseHandHistoryFolder).name(), "choose_hand_history_folder");
}

TEST(SettingsConfirmationCopyTest, TheLabelGoesInUnchanged) {
    // The account's label is placed into both the message and the confirm button. It appears as
    // given, with no quotes or shortening added.
    const auto alert = SettingsConfirmationCopy::removePokerAccount("Main Stars", OxaPlatform::linux);
    EXPECT_EQ(alert.title, "Remove poker account?");
    EXPECT_EQ(alert.message,
              "This deletes the imported hands, sessions, leaks, drills, profile, and OXA memory of Main Stars from "
              "this computer. Your hand-history files and Academy progress are not affected.");
    EXPECT_EQ(alert.confirmTitle, "Remove Main Stars");
    const auto empty = SettingsConfirmationCopy::removePokerAccount("", OxaPlatform::linux);
    EXPECT_NE(empty.message.find("memory of  from "), std::string::npos);
    EXPECT_EQ(empty.confirmTitle, "Remove ");

    const auto deletion = SettingsConfirmationCopy::deleteLocalData(OxaPlatform::linux);
    EXPECT_EQ(deletion, (SettingsConfirmationCopy::Alert{
                            "Delete local OXAPoker data?",
                            "This permanently deletes this account's OXAPoker data and settings from this computer, "
                            "including every poker account and its hands, and signs you out. Original hand-history "
                            "files and folders you selected stay untouched.",
                            "Delete data"}));
    EXPECT_EQ(OxaLiveConsentPrompt{}.acceptTitle, "Start Live");
}

TEST(SettingChangesTest, ImportSetupAndCoachChangesInTheirOrder) {
    // The reported change carries an area, a field name and a value. For the setup fields that
    // value is a flag for whether something is set, so neither the username nor the path itself
    // ends up in the report.
    ImportSetupDraft named{"Ann", "/hands/a", std::nullopt, PokerSiteID::pokerStars};
    ImportSetupDraft renamed = named;
    renamed.heroUsername = "Bob";
    // Going from Ann to Bob leaves the username set both before and after, so there is nothing to
    // report.
    EXPECT_TRUE(importSetupChanges(named, renamed).empty());
    ImportSetupDraft cleared = named;
    // A name of spaces alone counts as no name: set before, unset after, hence one change with the
    // value false.
    cleared.heroUsername = "  ";
    EXPECT_EQ(importSetupChanges(named, cleared), (std::vector<SettingChange>{{"setup", "hero_username", false}}));
    // The directory follows a different rule from the username: moving from one folder to another
    // is reported, with true because a folder is still set.
    ImportSetupDraft moved = named;
    moved.handHistoryDirectory = "/hands/b";
    EXPECT_EQ(importSetupChanges(named, moved),
              (std::vector<SettingChange>{{"setup", "hand_history_directory", true}}));

    const OxaSettingsDraft stored{{"usb-mic"}, OxaQuickVoiceShortcut::defaultShortcut(), true};
    // Two fields change at once to fix the order of the reports: the microphone comes before the
    // live mode. The shortcut is left alone and must not appear.
    OxaSettingsDraft both = stored;
    // An empty selection stands for the system's own microphone and is reported as
    // "system_default".
    both.microphoneSelection = {};
    both.liveModeEnabled = false;
    EXPECT_EQ(oxaSettingsChanges(stored, both),
              (std::vector<SettingChange>{{"oxa", "oxa_microphone_selection", std::string("system_default")},
                                          {"oxa", "oxa_live_mode_enabled", std::string("push_to_talk")}}));
    OxaSettingsDraft shortcut = stored;
    // The shortcut is reported as its full key combination, not as the one flag that changed:
    // adding Shift to the default gives "Ctrl+Alt+Shift+Space".
    shortcut.quickVoiceShortcut.usesShift = true;
    EXPECT_EQ(oxaSettingsChanges(stored, shortcut),
              (std::vector<SettingChange>{{"oxa", "oxa_quick_voice_shortcut", std::string("Ctrl+Alt+Shift+Space")}}));
    // Being disabled takes precedence over the keys. Shift is still set from the step before, yet
    // the value is "disabled" and not a key combination.
    shortcut.quickVoiceShortcut.isEnabled = false;
    EXPECT_EQ(std::get<std::string>(oxaSettingsChanges(stored, shortcut)[0].value), "disabled");
}

} // namespace
} // namespace oxa

namespace oxa {
namespace {

// A stored microphone that is no longer plugged in still gets an entry, so the picker can show the
// present selection instead of silently appearing to be on another device.
TEST(OxaMicrophoneChoicesTest, TheStoredDeviceStaysVisible) {
    using OxaMicrophoneChoices::Device;
    const OxaMicrophoneChoice systemDefault{"system-default", "System Default", std::nullopt};
    EXPECT_EQ(OxaMicrophoneChoices::choices({}, std::nullopt), std::vector<OxaMicrophoneChoice>{systemDefault});
    // The extra entry has a fixed row id but keeps the stored device identifier "usb-1", so the
    // selection is not lost while the device is away.
    EXPECT_EQ(OxaMicrophoneChoices::choices({}, "usb-1"),
              (std::vector<OxaMicrophoneChoice>{
                  systemDefault, {"unavailable-selected-microphone", "Selected microphone unavailable", "usb-1"}}));
    // Both devices have the same name, so only the identifier can tell them apart. With "usb-2"
    // stored the list has the system default and the two devices, three entries, and no entry for
    // a missing one.
    const std::vector<Device> devices{{"usb-1", "Yeti"}, {"usb-2", "Yeti"}};
    EXPECT_EQ(OxaMicrophoneChoices::choices(devices, "usb-2").size(), 3u);
    // Identifiers are compared with their case, so "USB-2" does not match "usb-2" and the
    // unavailable entry is added at the end.
    EXPECT_EQ(OxaMicrophoneChoices::choices(devices, "USB-2").back().id, "unavailable-selected-microphone");
    const auto options = OxaMicrophoneChoices::options({{" ", "Blank"}}, std::nullopt);
    EXPECT_EQ(options[1].selection, OxaMicrophoneSelection{}); // a blank identifier is the system default
}

} // namespace
} // namespace oxa
