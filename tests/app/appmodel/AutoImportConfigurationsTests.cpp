/*
 * Checks how account settings turn into the configurations that drive automatic import, and the
 * key and label derived for an account. The fixture puts an identity database and a preferences
 * store in a temporary folder, and open() builds the settings on top of that store. Accounts or
 * stored preferences are put in place before open(), and the resulting list is compared
 * afterwards.
 */
#include "application/appmodel/AutoImportConfigurations.h"

#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

class AutoImportConfigurationsTest : public ::testing::Test {
protected:
    TemporaryAccountFolder folder;
    RepositoryDatabase database;
    std::shared_ptr<FailableFileStore> store = std::make_shared<FailableFileStore>(folder.preferencesFile());
    std::shared_ptr<SQLitePokerIdentityRepository> identities =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());

    std::shared_ptr<AppSettings> open() { return std::make_shared<AppSettings>(folder.root(), store); }
};

TEST_F(AutoImportConfigurationsTest, OnePerAccountWithAFolderAndAScreenName) {
    // The four accounts cover one case each: Ann's screen name needs trimming, Blank's is only
    // spaces, Bob's is plain, and Idle never gets a folder.
    const PokerIdentity ann{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Ann", " Ann \n"};
    const PokerIdentity blank{PokerIdentityID::generate(), PokerSiteID::ggPoker, "Blank", "   "};
    const PokerIdentity bob{PokerIdentityID::generate(), PokerSiteID::coinPoker, "Bob", "Bob"};
    const PokerIdentity idle{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Idle", "Idle"};
    for (const auto& identity : {ann, blank, bob, idle}) identities->createIdentity(identity);
    auto settings = open();
    settings->configurePokerIdentities(identities);
    EXPECT_TRUE(autoImportConfigurations(*settings).empty()) << "accounts without import sources";

    // The path becomes /hands/ann once its dot segments are resolved, the form the configuration
    // below must carry.
    settings->applyImportCommit({ann, "/hands/./ann/../ann", {ann.id, GameFormat::cash}});
    settings->applyImportCommit({blank, "/hands/blank", {blank.id, GameFormat::cash}});
    settings->applyImportCommit({bob, "/hands/bob", {bob.id, GameFormat::cash}});

    const auto configurations = autoImportConfigurations(*settings);
    // Blank drops out although it has a folder, and Idle although it has a name, so four accounts
    // leave two.
    ASSERT_EQ(configurations.size(), 2u);
    EXPECT_EQ(configurations[0], (HandHistoryAutoImportConfiguration{"Ann", "/hands/ann", ann}));
    EXPECT_EQ(configurations[1], (HandHistoryAutoImportConfiguration{"Bob", "/hands/bob", bob}));
    EXPECT_EQ(autoImportKey(configurations[1]), bob.id.rawValue.string());
}

TEST_F(AutoImportConfigurationsTest, AnAccountWithoutPokerAccountsNeedsBothNameAndFolder) {
    AccountPreferences legacy;
    legacy.activeHeroUsername = "RiverRat";
    // Saved before open(), so the settings are built on a store that already holds the hero name.
    store->save(legacy);
    auto settings = open();
    EXPECT_TRUE(autoImportConfigurations(*settings).empty()) << "a hero name without a folder";
    // With no poker identity there is no ID to use, so the key is a fixed word.
    EXPECT_EQ(autoImportKey(std::nullopt), "legacy");
}

TEST(AutoImportAccountLabel, ABlankLabelGivesTheFallback) {
    const PokerIdentity spaces{PokerIdentityID::generate(), PokerSiteID::pokerStars, "   ", "Ann"};
    EXPECT_EQ(autoImportAccountLabel(spaces, "Ann"), "Ann");
    const PokerIdentity named{PokerIdentityID::generate(), PokerSiteID::pokerStars, " Main ", "Ann"};
    EXPECT_EQ(autoImportAccountLabel(named, "Ann"), "Main");
}

} // namespace
} // namespace oxa
