/*
 * Checks how FileAccountPreferencesStore reads and writes the preferences file, working with real
 * files in a temporary account folder. Most tests put raw JSON in place, load it through a store,
 * and then save the record to see which keys the file keeps. Damage is handled in two ways: some
 * values fall back to a default while the rest loads, and others fail the whole load and leave the
 * file as it was. The last two tests cover the folder around the file, when it is missing and when
 * it cannot be created.
 */
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "TestPaths.h"

#include "infrastructure/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa {
namespace {

using namespace oxa::testing;

// The active account expected from the full fixture. The parse result is dereferenced at once, so
// the text has to stay a well-formed UUID.
const PokerIdentityID riverRatID{*Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF")};

std::filesystem::path fixture(const std::string& name) {
    return oxa::test::fixturesDir() / "settings" / name;
}

// Writes the text as it is, past the store's own save, so a test can set up files the store would
// not write itself. The store is made after the file and holds nothing from an earlier load.
AccountPreferences loadText(const TemporaryAccountFolder& folder, const std::string& text) {
    folder.writePreferences(text);
    return FileAccountPreferencesStore(folder.preferencesFile()).load();
}

TEST(FileAccountPreferencesStoreTest, AFreshAccountHasTheDefaultsAndNoFileUntilTheFirstSave) {
    TemporaryAccountFolder folder;
    FileAccountPreferencesStore store(folder.preferencesFile());
    const AccountPreferences loaded = store.load();
    // A missing file is not an error: load gives the default record.
    EXPECT_EQ(loaded, AccountPreferences::defaults());
    EXPECT_FALSE(loaded.activePokerIdentityID.has_value());
    EXPECT_TRUE(loaded.pokerImportSources.empty());
    EXPECT_TRUE(loaded.oxaLiveModeEnabled);
    EXPECT_FALSE(loaded.oxaMemoryDreamingEnabled);
    EXPECT_EQ(loaded.oxaParticipationState, OxaParticipationState::listen);
    EXPECT_FALSE(loaded.oxaParticipationStateExplicitlyChosen);
    EXPECT_EQ(loaded.oxaQuickVoiceShortcut.displayText(), "Ctrl + Alt + Space");
    // Loading alone must not create the file.
    EXPECT_FALSE(folder.hasPreferencesFile());

    // A record with no active account and no legacy bookmark writes neither key; every other
    // key is written, in sorted order.
    store.save(loaded);
    const Json written = folder.preferencesJSON();
    EXPECT_FALSE(written.contains("activePokerIdentityID"));
    EXPECT_FALSE(written.contains("handHistoryDirectoryBookmark"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    // The list is exact, so a key added to the format has to be added here. A default record also
    // writes neither onboardingIntent nor analysisGameFormat, two keys the load knows.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "activeHeroUsername", "hasCompletedOnboarding", "hasSeededOnboardingMemory",
                        "lastAnalyzedHeroUsername", "leakThresholdOverridesJSON", "oxaLiveModeConsentAccepted",
                        "oxaLiveModeEnabled", "oxaMemoryDreamingEnabled", "oxaMicrophoneSelection",
                        "oxaParticipationState", "oxaParticipationStateExplicitlyChosen", "oxaQuickVoiceShortcut",
                        "oxaSpeaksRepliesAloud", "pokerImportSources", "seededOnboardingMemoryHeroes",
                        "statedPlayerProfile"}));
    // No chosen microphone is written as an empty object and not as null or a missing key.
    EXPECT_EQ(written["oxaMicrophoneSelection"], Json::object());
    // The written defaults load back as the same record, so saving a fresh account changes nothing
    // in it.
    EXPECT_EQ(store.load(), loaded);
}

TEST(FileAccountPreferencesStoreTest, AFullFileLoadsEveryFieldAndSavesItsGoldenForm) {
    TemporaryAccountFolder folder;
    const AccountPreferences loaded = loadText(folder, readWholeFile(fixture("preferences-full.json")));

    EXPECT_EQ(loaded.activePokerIdentityID, riverRatID);
    // Asserted because the next lines index both entries.
    ASSERT_EQ(loaded.pokerImportSources.size(), 2u);
    EXPECT_EQ(loaded.pokerImportSources[0].directoryPath, "/home/ann/hands");
    EXPECT_FALSE(loaded.pokerImportSources[0].directoryBookmark.has_value());
    // The length is given because the bytes begin with a zero, which would otherwise end the
    // literal at once and leave an empty string. Bookmarks are bytes and may hold zeros.
    EXPECT_EQ(loaded.pokerImportSources[1].directoryBookmark, std::string("\x00\x01\x02", 3));
    EXPECT_EQ(loaded.activeHeroUsername, "RiverRat");
    // The overrides stay a string of JSON text here; the store does not take them apart into
    // fields.
    EXPECT_EQ(loaded.leakThresholdOverridesJSON, R"({"vpip":{"max":30}})");
    EXPECT_EQ(loaded.handHistoryDirectoryBookmark, "bookmark");
    EXPECT_TRUE(loaded.hasCompletedOnboarding);
    EXPECT_EQ(loaded.onboardingIntent, OnboardingIntent::importHands);
    EXPECT_EQ(loaded.analysisGameFormat, GameFormat::tournament);
    EXPECT_EQ(loaded.oxaQuickVoiceShortcut.displayText(), "Ctrl + Shift + K");
    EXPECT_TRUE(loaded.oxaLiveModeConsentAccepted);
    EXPECT_FALSE(loaded.oxaLiveModeEnabled);
    EXPECT_EQ(loaded.oxaMicrophoneSelection.deviceUID, "alsa_input.usb-Blue_Yeti");
    EXPECT_EQ(loaded.statedPlayerProfile.coachTone, StatedCoachTone::direct);
    EXPECT_EQ(loaded.statedPlayerProfile.capturedAt, Date{787000000});
    EXPECT_EQ(loaded.statedPlayerProfile.source, StatedPlayerProfile::Source::settings);
    EXPECT_TRUE(loaded.oxaMemoryDreamingEnabled);
    EXPECT_EQ(loaded.oxaParticipationState, OxaParticipationState::silent);
    // Silent and yet not explicitly chosen, so a false flag stored in the file is respected. A
    // file with silent and no flag loads as chosen, as the table of legacy values shows.
    EXPECT_FALSE(loaded.oxaParticipationStateExplicitlyChosen);
    EXPECT_EQ(loaded.seededOnboardingMemoryHeroes, (std::set<std::string>{"Ann", "Zed"}));

    // The saved form drops the unknown and legacy keys and writes the rest in sorted order.
    FileAccountPreferencesStore(folder.preferencesFile()).save(loaded);
    // Compares the whole text and not parsed JSON, so key order and layout count as part of the
    // format.
    EXPECT_EQ(folder.preferencesText(), readWholeFile(fixture("preferences-full.saved.json")));
}

// Older and damaged files: what each loads as, and what the next save writes.
TEST(FileAccountPreferencesStoreTest, LegacyAndDamagedValuesLoadAsTheirRulesSay) {
    // One file text with up to two checks: on the loaded record, and on the JSON that the next
    // save writes.
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const AccountPreferences&)> loaded;
        // Left as nullptr where just the loading matters; the loop then skips the save.
        std::function<void(const Json&)> saved;
    };
    const std::vector<Case> cases{
        {"a stored live state rests as listen", R"({"oxaParticipationState": "live"})",
         [](const AccountPreferences& p) {
             // Live does not survive a restart, and a file that holds it does not count as an
             // explicit choice.
             EXPECT_EQ(p.oxaParticipationState, OxaParticipationState::listen);
             EXPECT_FALSE(p.oxaParticipationStateExplicitlyChosen);
         },
         [](const Json& j) {
             // The next save replaces the live value, and writes the voice key to match: true for
             // listen.
             EXPECT_EQ(j["oxaParticipationState"], "listen");
             EXPECT_EQ(j["oxaSpeaksRepliesAloud"], true);
         }},
        {"the oldest voice key alone decides: silent, explicitly chosen", R"({"oxaSpeaksSectionExplanations": false})",
         [](const AccountPreferences& p) {
             // Spoken explanations turned off in an old file are read as a choice to be silent, so
             // the flag is set although the file has no such key.
             EXPECT_EQ(p.oxaParticipationState, OxaParticipationState::silent);
             EXPECT_TRUE(p.oxaParticipationStateExplicitlyChosen);
         },
         [](const Json& j) {
             // The oldest key is moved into the newer form: its false now stands under
             // oxaSpeaksRepliesAloud, next to the state derived from it.
             EXPECT_FALSE(j.contains("oxaSpeaksSectionExplanations"));
             EXPECT_EQ(j["oxaSpeaksRepliesAloud"], false);
             EXPECT_EQ(j["oxaParticipationState"], "silent");
         }},
        {"the newer voice key wins over the oldest",
         R"({"oxaSpeaksRepliesAloud": true, "oxaSpeaksSectionExplanations": false})",
         [](const AccountPreferences& p) { EXPECT_EQ(p.oxaParticipationState, OxaParticipationState::listen); },
         nullptr},
        {"a stored state wins over both voice keys", R"({"oxaParticipationState": "listen", "oxaSpeaksRepliesAloud": false})",
         [](const AccountPreferences& p) { EXPECT_EQ(p.oxaParticipationState, OxaParticipationState::listen); },
         nullptr},
        {"silent without the chosen flag counts as chosen", R"({"oxaParticipationState": "silent"})",
         [](const AccountPreferences& p) { EXPECT_TRUE(p.oxaParticipationStateExplicitlyChosen); }, nullptr},
        {"missing switches take their defaults", R"({"hasCompletedOnboarding": true})",
         [](const AccountPreferences& p) {
             // Live mode defaults to on and memory learning to off, so a missing switch cannot
             // simply be read as false.
             EXPECT_TRUE(p.oxaLiveModeEnabled);
             EXPECT_FALSE(p.oxaMemoryDreamingEnabled);
             EXPECT_TRUE(p.hasCompletedOnboarding);
         },
         nullptr},
        {"a shortcut without usesShift falls back to the default; the rest loads",
         R"({"oxaQuickVoiceShortcut": {"isEnabled": false, "usesControl": false, "usesOption": false,
             "usesCommand": false, "key": "k"}, "activeHeroUsername": "Ann"})",
         [](const AccountPreferences& p) {
             // One missing field discards the whole shortcut: the stored key "k" and the disabled
             // state are not merged into the default.
             EXPECT_EQ(p.oxaQuickVoiceShortcut, OxaQuickVoiceShortcut::defaultShortcut());
             EXPECT_EQ(p.activeHeroUsername, "Ann");
         },
         [](const Json& j) { EXPECT_EQ(j["oxaQuickVoiceShortcut"]["usesShift"], false); }},
        {"a shortcut with an unknown key falls back to the default",
         R"({"oxaQuickVoiceShortcut": {"isEnabled": true, "usesControl": true, "usesOption": false,
             "usesCommand": false, "usesShift": false, "key": "escape"}})",
         [](const AccountPreferences& p) { EXPECT_EQ(p.oxaQuickVoiceShortcut, OxaQuickVoiceShortcut::defaultShortcut()); },
         nullptr},
        {"a microphone of the wrong form is no device", R"({"oxaMicrophoneSelection": "usb-mic"})",
         [](const AccountPreferences& p) { EXPECT_FALSE(p.oxaMicrophoneSelection.deviceUID.has_value()); },
         [](const Json& j) { EXPECT_EQ(j["oxaMicrophoneSelection"], Json::object()); }},
        {"a damaged stated profile is an empty one",
         R"({"statedPlayerProfile": {"experienceLevel": "grandmaster"}, "hasSeededOnboardingMemory": true})",
         [](const AccountPreferences& p) {
             // An unknown experience level empties the profile but does not fail the load, and the
             // seeded flag beside it is still read.
             EXPECT_EQ(p.statedPlayerProfile, StatedPlayerProfile{});
             EXPECT_TRUE(p.hasSeededOnboardingMemory);
         },
         nullptr},
        {"the legacy home focus key loads and is gone after the next save",
         R"({"homeFocusStateByScope": {"x": 1}, "activeHeroUsername": "Ann"})",
         [](const AccountPreferences& p) { EXPECT_EQ(p.activeHeroUsername, "Ann"); },
         [](const Json& j) { EXPECT_FALSE(j.contains("homeFocusStateByScope")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so no file from the row before is read.
        TemporaryAccountFolder folder;
        const AccountPreferences loaded = loadText(folder, c.text);
        c.loaded(loaded);
        // An empty std::function tests as false, and calling it would throw.
        if (!c.saved) continue;
        FileAccountPreferencesStore(folder.preferencesFile()).save(loaded);
        c.saved(folder.preferencesJSON());
    }
}

TEST(FileAccountPreferencesStoreTest, AnyOtherMalformedValueFailsTheWholeLoadAndLeavesTheFile) {
    // 20000 opening brackets and as many closing ones: the text is balanced, so the depth is what
    // has to be refused. The string is declared before the table because the table keeps a pointer
    // into it.
    const std::string nestedPastTheLimit = R"({"pokerImportSources": )" + std::string(20000, '[') + std::string(20000, ']') + "}";
    // These values have no fallback, unlike a damaged shortcut, microphone or stated profile.
    // Types are strict as well: "yes" and 1 are not taken for booleans, and an id given as a bare
    // string is refused even though the UUID itself is well formed.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"unknown game format", R"({"analysisGameFormat": "mixed"})"},
        {"unknown onboarding intent", R"({"onboardingIntent": "browse"})"},
        {"unknown participation state", R"({"oxaParticipationState": "loud"})"},
        {"malformed identifier", R"({"activePokerIdentityID": {"rawValue": "not-a-uuid"}})"},
        {"identifier as a bare string", R"({"activePokerIdentityID": "6F9619FF-8B86-D011-B42D-00C04FC964FF"})"},
        {"import source without its account", R"({"pokerImportSources": [{"directoryPath": "/hands"}]})"},
        {"boolean of the wrong type", R"({"oxaLiveModeEnabled": "yes"})"},
        {"voice key of the wrong type", R"({"oxaSpeaksRepliesAloud": 1})"},
        {"bookmark that is not Base64", R"({"handHistoryDirectoryBookmark": "***"})"},
        {"heroes that are not strings", R"({"seededOnboardingMemoryHeroes": [1]})"},
        {"not JSON at all", R"({"activeHeroUsername": )"},
        {"a top level that is no object", "[]"},
        {"nested past the limit", nestedPastTheLimit.c_str()},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TemporaryAccountFolder folder;
        folder.writePreferences(text);
        // Bad syntax, a wrong type and too much depth all arrive as the same error type, so a
        // caller needs one handler for a file that cannot be read.
        EXPECT_THROW(FileAccountPreferencesStore(folder.preferencesFile()).load(), JsonDecodingError);
        // The failed load must not replace the file with defaults, or the user's other settings
        // would be lost with the one bad value.
        EXPECT_EQ(folder.preferencesText(), text);
    }
}

TEST(FileAccountPreferencesStoreTest, SavingRecreatesADeletedAccountFolder) {
    TemporaryAccountFolder folder;
    // The "account" folder does not exist yet, so the first save already has to create it.
    const auto nested = folder.root() / "account" / FileAccountPreferencesStore::fileName;
    FileAccountPreferencesStore store(nested);
    AccountPreferences preferences;
    preferences.activeHeroUsername = "Ann";
    store.save(preferences);
    // Removes the folder behind the store's back while the same store object lives on.
    std::filesystem::remove_all(folder.root() / "account");
    // Works only if each save makes sure of the folder; creating it once, at construction or at
    // the first save, would not be enough.
    store.save(preferences);
    EXPECT_EQ(store.load(), preferences);
}

TEST(FileAccountPreferencesStoreTest, AFolderThatCannotBeCreatedWritesNothing) {
    TemporaryAccountFolder folder;
    // A regular file takes the place of the parent folder, so creating the folder fails.
    writeFileAtomically(folder.root() / "blocker", "a file where the account folder should be");
    FileAccountPreferencesStore store(folder.root() / "blocker" / FileAccountPreferencesStore::fileName);
    // The failure reaches the caller as FileError and is not swallowed, so a lost save can be
    // reported.
    EXPECT_THROW(store.save(AccountPreferences::defaults()), FileError);
    // The file in the way is neither removed nor overwritten to make room for the folder.
    EXPECT_EQ(readWholeFile(folder.root() / "blocker"), "a file where the account folder should be");
}

} // namespace
} // namespace oxa
