/*
 * Drives AppSettings over a temporary account folder and a test database, and checks its state in
 * memory against the preferences file it writes. A test usually opens the settings, hands them the
 * account repository through configurePokerIdentities, and then selects accounts, commits imports
 * or completes onboarding. The file store counts its saves and can be told to refuse them, which
 * shows when a write happens and what is undone when it fails. Opening a second AppSettings over
 * the same store stands for a restart, since it starts from what was saved.
 */
#include "application/settings/AppSettings.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa {
namespace {

using namespace oxa::testing;

// One account: its folder with the preferences file, its database and the settings over both.
class AppSettingsTest : public ::testing::Test {
protected:
    // Declared ahead of the store, which takes its file path from here. In the same way the
    // database comes before the repository that uses its handle.
    TemporaryAccountFolder folder;
    RepositoryDatabase database;
    // Kept as the test type, so that tests can read `saves` and set `failWrites` while the
    // settings use the same object.
    std::shared_ptr<FailableFileStore> store = std::make_shared<FailableFileStore>(folder.preferencesFile());
    std::shared_ptr<SQLitePokerIdentityRepository> repository =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());

    // Each call builds new settings over the shared store, so whatever a test saves beforehand is
    // what they start with. No accounts are known until configurePokerIdentities is called.
    std::unique_ptr<AppSettings> open() { return std::make_unique<AppSettings>(folder.root(), store); }

    // Writes the account straight to the database, past the settings. Settings that are already
    // configured have to be configured again to take it in, as the test that adds Carl does.
    PokerIdentity stored(PokerSiteID site, std::optional<std::string> nickname, std::string label) {
        PokerIdentity value = identity(site, std::move(nickname), std::move(label));
        repository->createIdentity(value);
        return value;
    }

    // The message expected from a refused write to this account's file, for comparison with what
    // an operation returns or throws.
    std::string failureText() const { return FailableFileStore::failureText(folder.preferencesFile()); }

    // Two accounts, the first active with a folder, the second with its own.
    struct TwoAccounts {
        PokerIdentity ann;
        PokerIdentity bob;
    };
    // Both accounts are stored before the settings are configured, so both are known to them.
    // Bob's folder is committed before Ann's, which leaves Ann active and her source last in the
    // list; tests rely on both. Each commit also carries cash as its format.
    TwoAccounts configureTwoAccounts(AppSettings& settings) {
        TwoAccounts accounts{stored(PokerSiteID::pokerStars, "Ann", "Ann"), stored(PokerSiteID::ggPoker, "Bob", "Bob")};
        settings.configurePokerIdentities(repository);
        EXPECT_EQ(settings.selectPokerIdentity(accounts.ann.id), std::nullopt);
        settings.applyImportCommit({accounts.bob, "/hands/bob", {accounts.bob.id, GameFormat::cash}});
        settings.applyImportCommit({accounts.ann, "/hands/ann", {accounts.ann.id, GameFormat::cash}});
        return accounts;
    }
};

TEST_F(AppSettingsTest, LegacyHeroWithBlanksBecomesAPokerStarsAccountWithTheLegacyFolder) {
    AccountPreferences legacy;
    legacy.activeHeroUsername = "  RiverRat \n";
    legacy.handHistoryDirectoryBookmark = "bookmark";
    // Saved before the settings are opened, so that they find a record with a hero name and a
    // folder but no account id.
    store->save(legacy);
    auto settings = open();
    // The step that turns the legacy name into an account: the database is still empty, so a new
    // one is created from the trimmed name.
    settings->configurePokerIdentities(repository);

    // An assert and not an expectation, because the next line takes the front element.
    ASSERT_EQ(settings->pokerIdentities().size(), 1u);
    const PokerIdentity created = settings->pokerIdentities().front();
    EXPECT_EQ(created.site, PokerSiteID::pokerStars);
    EXPECT_EQ(created.label, "RiverRat");
    EXPECT_EQ(created.knownExportedNickname, "RiverRat");
    EXPECT_EQ(settings->activePokerIdentityID(), created.id);
    EXPECT_EQ(settings->activeHeroUsername(), "RiverRat");
    ASSERT_EQ(settings->pokerImportSources().size(), 1u);
    EXPECT_EQ(settings->pokerImportSources()[0].directoryBookmark, "bookmark");
    // Once an account is active the legacy bookmark leaves the file.
    EXPECT_FALSE(folder.preferencesJSON().contains("handHistoryDirectoryBookmark"));
    // The id is written as an object with a rawValue key and not as a bare string.
    EXPECT_EQ(folder.preferencesJSON()["activePokerIdentityID"]["rawValue"], std::string(created.id.rawValue.string()));
}

TEST_F(AppSettingsTest, ALegacyHeroMatchesOnlyAPokerStarsAccount) {
    AccountPreferences legacy;
    legacy.activeHeroUsername = "Ann";
    store->save(legacy);
    // Has the same nickname on another site and is stored first, so a match by nickname alone
    // could settle on it.
    const PokerIdentity gg = stored(PokerSiteID::ggPoker, "Ann", "Main");
    const PokerIdentity stars = stored(PokerSiteID::pokerStars, "Ann", "Stars");
    auto settings = open();
    settings->configurePokerIdentities(repository);
    // Still two: the legacy name was matched to an existing account and no third one was created.
    EXPECT_EQ(settings->pokerIdentities().size(), 2u);
    EXPECT_EQ(settings->activePokerIdentityID(), stars.id);
    EXPECT_EQ(settings->identityMigrationMessage(), std::nullopt);
    (void)gg;
}

TEST_F(AppSettingsTest, AMissingSavedAccountAsksForAChoiceAndSavesNothing) {
    AccountPreferences preferences;
    // A new id that no row in the database carries.
    preferences.activePokerIdentityID = PokerIdentityID::generate();
    store->save(preferences);
    // The setup's own save is already counted, so the test compares with this number and not with
    // zero.
    const int savesBefore = store->saves;
    auto settings = open();
    settings->configurePokerIdentities(repository);
    // The saved id is not silently replaced by another account; the settings leave a message for
    // the user.
    EXPECT_EQ(settings->identityMigrationMessage(),
              "The saved poker account could not be found. Select an account to continue.");
    EXPECT_EQ(store->saves, savesBefore);
}

TEST_F(AppSettingsTest, SelectingAnUnknownAccountChangesNothing) {
    auto settings = open();
    const auto accounts = configureTwoAccounts(*settings);
    // The whole text is kept, so a write that changed any key would show.
    const std::string before = folder.preferencesText();
    EXPECT_EQ(settings->selectPokerIdentity(PokerIdentityID::generate()), "Poker account not found.");
    EXPECT_EQ(settings->activePokerIdentityID(), accounts.ann.id);
    EXPECT_EQ(folder.preferencesText(), before);
}

TEST_F(AppSettingsTest, RemovingAccounts) {
    // These settings are never given a repository. Removing an account then reports by its return
    // value, while an import commit throws.
    auto early = open();
    EXPECT_EQ(early->removePokerIdentity(PokerIdentityID::generate()), "Your poker accounts are not available yet.");
    EXPECT_THROW(early->applyImportCommit({identity(PokerSiteID::pokerStars, "X"), std::nullopt, {}}),
                 AccountPreferencesError);

    auto settings = open();
    const auto accounts = configureTwoAccounts(*settings);
    // Has a label but no nickname, which matters for the hero name checked below.
    const PokerIdentity carl = stored(PokerSiteID::coinPoker, std::nullopt, "Carl");
    // Configured a second time, because Carl was added to the database after the first.
    settings->configurePokerIdentities(repository);
    // Repository order: CoinPoker, GGPoker, PokerStars.
    EXPECT_EQ(settings->removePokerIdentity(accounts.ann.id), std::nullopt);
    // Ann was active, so the first account left in repository order takes over: Carl on CoinPoker,
    // ahead of Bob on GGPoker.
    EXPECT_EQ(settings->activePokerIdentityID(), carl.id);
    // Without a known nickname the hero name falls back to this word; the label Carl is not used
    // for it.
    EXPECT_EQ(settings->activeHeroUsername(), "Hero");
    // The folder follows the active account, and Carl has none. Ann's folder must not stay behind.
    EXPECT_EQ(settings->handHistoryDirectory(), std::nullopt);

    EXPECT_EQ(settings->removePokerIdentity(carl.id), std::nullopt);
    EXPECT_EQ(settings->removePokerIdentity(accounts.bob.id), std::nullopt);
    EXPECT_EQ(settings->activePokerIdentityID(), std::nullopt);
    // With no account left the name is empty, unlike the fallback for an account without a
    // nickname.
    EXPECT_EQ(settings->activeHeroUsername(), "");
    EXPECT_EQ(settings->handHistoryDirectory(), std::nullopt);
    EXPECT_EQ(settings->legacyDirectoryBookmark(), std::nullopt);
    const Json written = folder.preferencesJSON();
    EXPECT_FALSE(written.contains("activePokerIdentityID"));
    EXPECT_FALSE(written.contains("handHistoryDirectoryBookmark"));
    // The list of sources is written even when empty, while the active account's key is left out
    // altogether.
    EXPECT_EQ(written["pokerImportSources"], Json::array());
}

TEST_F(AppSettingsTest, ImportCommitsAndFolders) {
    auto settings = open();
    const auto accounts = configureTwoAccounts(*settings);
    // Without an argument the folder is that of the active account, here Ann. Bob's is reached by
    // naming him.
    EXPECT_EQ(settings->handHistoryDirectory(), std::filesystem::path("/hands/ann"));
    EXPECT_EQ(settings->handHistoryDirectoryForIdentity(accounts.bob.id), std::filesystem::path("/hands/bob"));
    EXPECT_EQ(settings->analysisScope(), AnalysisScope::forIdentity(accounts.ann, GameFormat::cash));

    // The same folder spelled differently keeps the stored source as it is.
    settings->applyImportCommit({accounts.ann, "/hands/./ann/", {accounts.ann.id, GameFormat::cash}});
    // "/hands/./ann/" and "/hands/ann" name the same folder, so the stored spelling stays. The
    // source is last in the list because Ann's was committed last.
    EXPECT_EQ(settings->pokerImportSources().back().directoryPath, "/hands/ann");

    // A commit for an account the database no longer has.
    EXPECT_THROW(settings->applyImportCommit({identity(PokerSiteID::pokerStars, "Gone"), "/x", {}}),
                 PokerIdentityScopeError);

    // Removing a folder keeps a source without one, also after a restart.
    EXPECT_EQ(settings->removeImportFolder(accounts.ann.id), std::nullopt);
    EXPECT_EQ(settings->handHistoryDirectory(), std::nullopt);
    // Reads the saved record again, which shows that the removal reached the file and not just the
    // first object's memory.
    auto restarted = open();
    restarted->configurePokerIdentities(repository);
    EXPECT_EQ(restarted->handHistoryDirectory(), std::nullopt);
    EXPECT_EQ(std::count_if(restarted->pokerImportSources().begin(), restarted->pokerImportSources().end(),
                            [&](const PokerImportSource& s) { return s.pokerIdentityID == accounts.ann.id; }),
              1);
    EXPECT_EQ(restarted->configuredImportContexts().size(), 1u); // Bob's only
    // An unknown account is reported as text, where an import commit for one throws.
    EXPECT_EQ(settings->removeImportFolder(PokerIdentityID::generate()), "Poker account not found.");
}

TEST_F(AppSettingsTest, FormatAndParticipationAreWrittenOnlyWhenTheyChange) {
    auto settings = open();
    // No format has been chosen and no account is active, so there is no scope.
    EXPECT_EQ(settings->analysisScope(), std::nullopt);
    settings->setAnalysisGameFormat(GameFormat::tournament);
    // The fixture saves nothing by itself, so this first change accounts for the whole count.
    EXPECT_EQ(store->saves, 1);
    settings->setAnalysisGameFormat(GameFormat::tournament);
    // Setting the same value again does not write.
    EXPECT_EQ(store->saves, 1);
    // Before poker accounts there is no scope without a hero name.
    EXPECT_EQ(settings->analysisScope(), std::nullopt);

    EXPECT_EQ(settings->storeOxaParticipationState(OxaParticipationState::live), std::nullopt);
    EXPECT_EQ(store->saves, 1); // live is stored as listen, which it already was
    // A real change from listen to silent, so the file is written.
    EXPECT_EQ(settings->storeOxaParticipationState(OxaParticipationState::silent), std::nullopt);
    EXPECT_EQ(folder.preferencesJSON()["oxaParticipationState"], "silent");
    EXPECT_EQ(settings->storeOxaParticipationState(OxaParticipationState::live), std::nullopt);
    // Live is not kept as a stored state: after silent, choosing it gives listen both in memory
    // and in the file.
    EXPECT_EQ(settings->oxaParticipationState(), OxaParticipationState::listen);
    EXPECT_EQ(folder.preferencesJSON()["oxaParticipationState"], "listen");
}

// Every operation with a full disk: what it undoes and how it reports.
TEST_F(AppSettingsTest, FailedSavesRollBackAsEachOperationSays) {
    auto settings = open();
    const auto accounts = configureTwoAccounts(*settings);
    // Puts the format in a known state while saving still works, as the checks below expect cash
    // to survive each failed change.
    settings->setAnalysisGameFormat(GameFormat::cash);
    const std::string fileBefore = folder.preferencesText();
    // Set after the setup, whose own saves must succeed. From here on each save is refused.
    store->failWrites = true;
    const std::string text = failureText();

    // The failure comes back as text, and the account, hero name and folder all stay Ann's.
    EXPECT_EQ(settings->selectPokerIdentity(accounts.bob.id), text);
    EXPECT_EQ(settings->activePokerIdentityID(), accounts.ann.id);
    EXPECT_EQ(settings->activeHeroUsername(), "Ann");
    EXPECT_EQ(settings->handHistoryDirectory(), std::filesystem::path("/hands/ann"));

    // The folder is put back and both sources remain.
    EXPECT_EQ(settings->removeImportFolder(accounts.ann.id), text);
    EXPECT_EQ(settings->handHistoryDirectory(), std::filesystem::path("/hands/ann"));
    EXPECT_EQ(settings->pokerImportSources().size(), 2u);

    // Caught by hand and not with EXPECT_THROW, because the message is compared too. ADD_FAILURE
    // marks the case where nothing is thrown.
    try {
        settings->applyImportCommit({accounts.bob, "/hands/elsewhere", {accounts.bob.id, GameFormat::tournament}});
        ADD_FAILURE() << "expected the AccountPreferences error";
    } catch (const AccountPreferencesError& error) {
        EXPECT_EQ(error.description(), text);
    }
    // The commit would have changed the active account, the format and Bob's folder in one go, so
    // each of the three is checked for its old value.
    EXPECT_EQ(settings->activePokerIdentityID(), accounts.ann.id);
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::cash);
    EXPECT_EQ(settings->handHistoryDirectoryForIdentity(accounts.bob.id), std::filesystem::path("/hands/bob"));

    EXPECT_THROW(settings->setAnalysisGameFormat(GameFormat::tournament), AccountPreferencesError);
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::cash);

    // Differs from the empty profile in one field, enough to show whether the failed save left it
    // in memory.
    StatedPlayerProfile profile;
    profile.coachTone = StatedCoachTone::encouraging;
    EXPECT_THROW(settings->saveStatedProfile(profile), AccountPreferencesError);
    EXPECT_EQ(settings->statedPlayerProfile(), StatedPlayerProfile{});
    EXPECT_THROW(settings->markOnboardingCompleted(), AccountPreferencesError);
    EXPECT_FALSE(settings->hasCompletedOnboarding());
    EXPECT_THROW(settings->markOnboardingMemorySeeded(), AccountPreferencesError);
    EXPECT_FALSE(settings->hasSeededOnboardingMemory());

    // Each field differs from the present state: an intent, memory seeded, learning on, and Bob
    // with tournaments instead of Ann with cash. A field that was not rolled back would therefore
    // show in the checks that follow.
    OnboardingCompletion completion{OnboardingIntent::importHands, profile, true, true,
                                    AnalysisScope::forIdentity(accounts.bob, GameFormat::tournament)};
    EXPECT_THROW(settings->completeOnboarding(completion), AccountPreferencesError);
    EXPECT_FALSE(settings->hasCompletedOnboarding());
    EXPECT_EQ(settings->onboardingIntent(), std::nullopt);
    EXPECT_FALSE(settings->hasSeededOnboardingMemoryFlag());
    EXPECT_FALSE(settings->oxaMemoryDreamingEnabled());
    EXPECT_EQ(settings->activePokerIdentityID(), accounts.ann.id);
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::cash);

    // These keep their new values in memory.
    OxaSettingsDraft draft{{"usb-mic"}, OxaQuickVoiceShortcut::defaultShortcut(), false};
    EXPECT_EQ(settings->applyOxaSettings(draft), text);
    EXPECT_EQ(settings->oxaSettingsDraft(), draft);
    // The refused save is not raised here; an exception would end the test at this line.
    settings->setOxaMemoryDreamingEnabled(true);
    EXPECT_TRUE(settings->oxaMemoryDreamingEnabled());
    EXPECT_EQ(settings->storeOxaParticipationState(OxaParticipationState::silent), text);
    EXPECT_EQ(settings->oxaParticipationState(), OxaParticipationState::silent);
    // Repeating the configuration with the same repository also needs a save that works, and
    // reports its failure by throwing.
    EXPECT_THROW(settings->configurePokerIdentities(repository), AccountPreferencesError);

    // The account's deletion is final; only the save fails.
    EXPECT_EQ(settings->removePokerIdentity(accounts.bob.id), text);
    // One account is left although the call returned the failure text, so that text does not mean
    // the account still exists.
    EXPECT_EQ(settings->pokerIdentities().size(), 1u);

    // No refused operation may have touched the file, not even those that kept their new values in
    // memory.
    EXPECT_EQ(folder.preferencesText(), fileBefore);
}

TEST_F(AppSettingsTest, OnboardingPreferences) {
    AccountPreferences preferences;
    // The hero is recorded by name while the separate seeded flag stays off.
    preferences.seededOnboardingMemoryHeroes = {"Ann"};
    store->save(preferences);
    auto settings = open();
    // Either source of the answer is enough: the recorded name counts even though the flag is
    // false.
    EXPECT_TRUE(settings->onboardingPreferences().hasSeededMemory);
    settings->markOnboardingMemorySeeded();
    EXPECT_EQ(store->saves, 1); // a recorded hero counts as seeded
    // The call left the flag alone, since the recorded hero had already settled the question.
    EXPECT_FALSE(settings->hasSeededOnboardingMemoryFlag());

    settings->markOnboardingCompleted();
    EXPECT_EQ(store->saves, 2);
    settings->markOnboardingCompleted();
    // The first call wrote and raised the count to 2; the repeated one finds the mark already set
    // and writes nothing.
    EXPECT_EQ(store->saves, 2);
}

TEST_F(AppSettingsTest, CompletingOnboarding) {
    auto settings = open();
    const auto accounts = configureTwoAccounts(*settings);
    // Turned on first, so that a completion which leaves learning out can be told apart from one
    // that turns it off.
    settings->setOxaMemoryDreamingEnabled(true);

    // A scope naming an account the database does not have.
    OnboardingCompletion missing{OnboardingIntent::learn, {}, false, std::nullopt,
                                 AnalysisScope::forIdentity(identity(PokerSiteID::pokerStars, "Gone"), GameFormat::cash)};
    try {
        settings->completeOnboarding(missing);
        ADD_FAILURE() << "expected the AccountPreferences error";
    } catch (const AccountPreferencesError& error) {
        // An unknown account arrives here as an AccountPreferencesError with this text, whereas an
        // import commit reports it with PokerIdentityScopeError.
        EXPECT_EQ(error.description(), "Poker account not found.");
    }
    // The account is refused before anything is marked, so onboarding can be completed again.
    EXPECT_FALSE(settings->hasCompletedOnboarding());

    // A scope without an account keeps the active one and takes only its format; learning not
    // given stays as it was.
    OnboardingCompletion legacyScope{OnboardingIntent::learn, {}, false, std::nullopt,
                                     AnalysisScope("Someone", GameFormat::tournament)};
    settings->completeOnboarding(legacyScope);
    EXPECT_TRUE(settings->hasCompletedOnboarding());
    EXPECT_EQ(settings->onboardingIntent(), OnboardingIntent::learn);
    // The name in the scope, "Someone", does not change the active account; the scope names no
    // account id to switch to.
    EXPECT_EQ(settings->activePokerIdentityID(), accounts.ann.id);
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::tournament);
    EXPECT_TRUE(settings->oxaMemoryDreamingEnabled());

    // The two flags are separate: true marks the memory as seeded, false turns learning off.
    // Unlike an empty value, false replaces the current setting.
    OnboardingCompletion learningOff{OnboardingIntent::importHands, {}, true, false,
                                     AnalysisScope::forIdentity(accounts.bob, GameFormat::cash)};
    settings->completeOnboarding(learningOff);
    EXPECT_FALSE(settings->oxaMemoryDreamingEnabled());
    EXPECT_TRUE(settings->hasSeededOnboardingMemoryFlag());
    // This scope names an account the database has, so completing onboarding also makes it the
    // active one.
    EXPECT_EQ(settings->activePokerIdentityID(), accounts.bob.id);
    EXPECT_EQ(settings->activeHeroUsername(), "Bob");
}

TEST_F(AppSettingsTest, Drafts) {
    auto settings = open();
    const ImportSetupDraft empty = settings->importSetupDraft();
    EXPECT_EQ(empty.pokerIdentity, std::nullopt);
    // With no account yet the draft proposes PokerStars as the site.
    EXPECT_EQ(empty.site, PokerSiteID::pokerStars);
    // Two drafts taken without a change in between must be equal, so a draft may not hold anything
    // made anew on each call.
    EXPECT_EQ(settings->importSetupDraft(), empty);
    EXPECT_EQ(settings->oxaSettingsDraft(), settings->oxaSettingsDraft());

    const auto accounts = configureTwoAccounts(*settings);
    // Moves away from Ann, who is active after the setup, so the draft must follow the selection
    // and not the last commit.
    EXPECT_EQ(settings->selectPokerIdentity(accounts.bob.id), std::nullopt);
    const ImportSetupDraft bob = settings->importSetupDraft();
    EXPECT_EQ(bob.heroUsername, "Bob");
    EXPECT_EQ(bob.handHistoryDirectory, std::filesystem::path("/hands/bob"));
    EXPECT_EQ(bob.pokerIdentity, accounts.bob);
    EXPECT_EQ(bob.site, PokerSiteID::ggPoker);
}

TEST_F(AppSettingsTest, ChangesAreAnnounced) {
    auto settings = open();
    int changes = 0;
    int activeChanges = 0;
    // Subscribed before the accounts are set up, so the setup's own changes are counted too.
    settings->changed.subscribe([&] { ++changes; });
    settings->activePokerIdentityIDChanged.subscribe([&] { ++activeChanges; });
    const auto accounts = configureTwoAccounts(*settings);
    EXPECT_GT(changes, 0);
    // Drops what the setup announced, and the checks below can then expect exact counts.
    activeChanges = 0;
    EXPECT_EQ(settings->selectPokerIdentity(accounts.ann.id), std::nullopt); // already active
    EXPECT_EQ(activeChanges, 0);
    EXPECT_EQ(settings->selectPokerIdentity(accounts.bob.id), std::nullopt);
    // Exactly one announcement for a real switch, so listeners do not do their work twice.
    EXPECT_EQ(activeChanges, 1);
    changes = 0;
    settings->setOxaMemoryDreamingEnabled(false); // unchanged
    EXPECT_EQ(changes, 0);
    settings->setOxaMemoryDreamingEnabled(true);
    // One change gives one announcement, while setting the value it already had gave none.
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace oxa
