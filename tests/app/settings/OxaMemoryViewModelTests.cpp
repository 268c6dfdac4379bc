/*
 * Tests the view model of the memory list over real SQLite repositories. It has two ways of
 * working: with an identity repository it reads the whole account by scope, and without one it
 * goes by the hero's name. Loading and clearing finish later on the event loop, so most checks
 * wait until the state has settled. The fixture's hero and edits are shared with the view model
 * through callbacks, which lets a test change the name or see what was reported.
 */
#include "app/settings/OxaMemoryViewModel.h"

#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"

#include <QTest>

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace oxa {
namespace {

using namespace oxa::testing;

// All three dates come from the one minutes value, so a larger number means a newer memory,
// whichever date the list sorts by.
UserMemory memory(MemoryOwnership ownership, std::optional<PokerIdentityID> identity, std::optional<GameFormat> format,
                  MemoryCategory category, std::string content, int minutes) {
    UserMemory value;
    value.id = Uuid::random();
    value.ownership = ownership;
    value.pokerIdentityID = identity;
    value.gameFormat = format;
    value.heroUsername = "Ann";
    value.category = category;
    value.content = std::move(content);
    value.confidence = 0.9;
    value.provenance = MemoryProvenance{MemoryProvenance::Source::userStated, std::nullopt};
    value.createdAt = at(minutes);
    value.updatedAt = at(minutes);
    value.lastConfirmedAt = at(minutes);
    return value;
}

class OxaMemoryViewModelTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    std::shared_ptr<SQLiteUserMemoryRepository> memories = std::make_shared<SQLiteUserMemoryRepository>(database.handle());
    std::shared_ptr<SQLitePokerIdentityRepository> identities =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    // The provider reads this member each time it is called, so setting it after the view model is
    // made still takes effect.
    std::optional<std::string> hero;
    std::vector<std::string> edits;

    // Passing the identity repository is what selects the scoped way; everything else is the same
    // for both. The clock is fixed at minute 4320, three days in, so nothing depends on the real
    // time.
    std::unique_ptr<OxaMemoryViewModel> make(bool scoped) {
        OxaMemoryViewModel::Dependencies dependencies;
        dependencies.repository = memories;
        dependencies.heroUsernameProvider = [this] { return hero; };
        if (scoped) dependencies.identityRepository = identities;
        dependencies.onUserEditedMemory = [this](const std::string& name) { edits.push_back(name); };
        dependencies.now = [] { return at(60 * 24 * 3); };
        return std::make_unique<OxaMemoryViewModel>(std::move(dependencies));
    }

    // An error counts as settled too, so a failed load ends the wait at once instead of running to
    // the timeout. Clearing is checked separately because a loaded list may still be on show while
    // it runs.
    static bool settled(const OxaMemoryViewModel& viewModel) {
        return !viewModel.isClearing() && (std::holds_alternative<OxaMemoryViewModel::Loaded>(viewModel.state()) ||
                                           std::holds_alternative<OxaMemoryViewModel::Error>(viewModel.state()));
    }
    // Flattens the groups in display order, so one comparison covers both the order of groups and
    // the order inside them. The state must be Loaded: std::get throws on any other.
    static std::vector<std::string> contents(const OxaMemoryViewModel& viewModel) {
        std::vector<std::string> texts;
        for (const auto& group : std::get<OxaMemoryViewModel::Loaded>(viewModel.state()).groups)
            for (const auto& item : group.items) texts.push_back(item.content);
        return texts;
    }
};

TEST_F(OxaMemoryViewModelTest, TheLegacyWayWithoutAHeroShowsAnEmptyListAndTouchesNothing) {
    auto viewModel = make(false);
    std::vector<int> states;
    // The index is that of the alternative within the State variant, so reordering those types
    // changes the numbers expected below.
    QObject::connect(viewModel.get(), &OxaMemoryViewModel::stateChanged,
                     [&] { states.push_back(int(viewModel->state().index())); });
    viewModel->load();
    EXPECT_EQ(states, (std::vector<int>{3, 0})); // loading, then loaded at once
    EXPECT_EQ(viewModel->state(), OxaMemoryViewModel::State(OxaMemoryViewModel::Loaded{}));
    // Without a hero there is nothing to clear, so no clearing starts and no edit is reported.
    viewModel->clear();
    EXPECT_FALSE(viewModel->isClearing());
    EXPECT_TRUE(edits.empty());
}

TEST_F(OxaMemoryViewModelTest, TheScopedWayReadsTheWholeAccountDismissesAndClears) {
    // The identity comes first because the scoped memories carry its id, and its site and name
    // make up the scope label checked below.
    const PokerIdentity annIdentity = identity(PokerSiteID::pokerStars, "Ann", "Ann");
    database.insertIdentity(annIdentity);
    const PokerIdentityID ann = annIdentity.id;
    memories->insertMemory(memory(MemoryOwnership::account, std::nullopt, std::nullopt, MemoryCategory::preferences,
                                  "Prefers short answers.", 1));
    memories->insertMemory(memory(MemoryOwnership::scoped, ann, GameFormat::cash, MemoryCategory::mindset,
                                  "Tilts after bad beats.", 2));
    const UserMemory tournament =
        memory(MemoryOwnership::scoped, ann, GameFormat::tournament, MemoryCategory::mindset, "Nervous at final tables.", 3);
    memories->insertMemory(tournament);

    auto viewModel = make(true);
    viewModel->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*viewModel); }, 5000));
    // Mindset comes before preferences; newest first within a group.
    EXPECT_EQ(contents(*viewModel),
              (std::vector<std::string>{"Nervous at final tables.", "Tilts after bad beats.", "Prefers short answers."}));
    // This refers into the view model's current state, so it is read only before the dismissal
    // replaces that state.
    const auto& groups = std::get<OxaMemoryViewModel::Loaded>(viewModel->state()).groups;
    EXPECT_EQ(groups[0].items[0].scopeLabel, "PokerStars · Ann · Tournaments");
    EXPECT_EQ(groups[1].items[0].scopeLabel, "Shared personal context");
    EXPECT_EQ(groups[1].items[0].provenanceLabel, "You told me");

    viewModel->dismiss(tournament.id);
    EXPECT_EQ(edits, (std::vector<std::string>{""})); // no hero in the scoped way
    // Settled alone is not enough here, as the old list of three may still be loaded. The size is
    // asked for only once the state has settled, because contents needs a loaded list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*viewModel) && contents(*viewModel).size() == 2; }, 5000));

    // Clearing the cash scope forgets the shared memory and the cash one; a second clear while
    // one runs is ignored.
    hero = "  Ann ";
    auto clearing = [&] {
        OxaMemoryViewModel::Dependencies dependencies;
        dependencies.repository = memories;
        dependencies.heroUsernameProvider = [this] { return hero; };
        dependencies.identityRepository = identities;
        dependencies.scopeProvider = [ann] { return std::optional(AnalysisScope(ann, "Ann", GameFormat::cash)); };
        dependencies.onUserEditedMemory = [this](const std::string& name) { edits.push_back(name); };
        return std::make_unique<OxaMemoryViewModel>(std::move(dependencies));
    }();
    // A write held open keeps the clear's deletion waiting, so the second clear meets a running one
    // however fast the worker pool is.
    std::latch holding(1);
    std::latch release(1);
    std::thread writer([&] {
        database.write([&](DatabaseConnection&) {
            holding.count_down();
            release.wait();
        });
    });
    holding.wait();
    clearing->clear();
    // Between the thread's start and its join the checks are EXPECT, not ASSERT. An ASSERT that
    // failed would return from the test with the thread still joinable, which ends the program.
    EXPECT_TRUE(clearing->isClearing());
    clearing->clear();
    // Two calls to clear add a single "Ann", which shows that the second was ignored.
    EXPECT_EQ(edits, (std::vector<std::string>{"", "Ann"}));
    // The release must come before the join, or the writer would wait on its latch forever.
    release.count_down();
    writer.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*clearing); }, 5000));
    // The tournament memory was dismissed earlier, so the shared and cash ones were all that
    // remained, and both are gone.
    EXPECT_TRUE(contents(*clearing).empty());
}

TEST_F(OxaMemoryViewModelTest, TheLatestLoadWinsAndAFailureShowsItsReason) {
    hero = "Ann";
    memories->insertMemory(memory(MemoryOwnership::legacy, std::nullopt, std::nullopt, MemoryCategory::goals,
                                  "Wants to move up.", 1));
    auto viewModel = make(false);
    // Two loads in a row must end in one list. If both results were added, the single memory would
    // appear twice.
    viewModel->load();
    viewModel->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*viewModel); }, 5000));
    EXPECT_EQ(contents(*viewModel), (std::vector<std::string>{"Wants to move up."}));
    EXPECT_EQ(std::get<OxaMemoryViewModel::Loaded>(viewModel->state()).groups[0].items[0].scopeLabel,
              "Earlier memory · excluded from analysis");

    // Dropping the table makes the next read fail in the database itself, so the error comes by
    // the same path as a real one.
    database.write([](DatabaseConnection& connection) { connection.execute("DROP TABLE user_memory"); });
    viewModel->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*viewModel); }, 5000));
    ASSERT_TRUE(std::holds_alternative<OxaMemoryViewModel::Error>(viewModel->state()));
    EXPECT_FALSE(std::get<OxaMemoryViewModel::Error>(viewModel->state()).message.empty());
}

} // namespace
} // namespace oxa
