// The dashboard home page of the authored big-blind-fold corpus, end to end: the hands stored in
// a real account database, their leaks detected with the shipped catalogue, the profile built,
// the snapshot read back over the real repositories and the home model composed from it.

#include "application/dashboard/DashboardHomeComposer.h"
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/leakdeepdive/LeakWorkflowProvider.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/leakanalysis/AuthoredBigBlindFolds.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/profile/PlayerProfileServices.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLitePlayerProfileSnapshotRepository.h"
#include "support/Clock.h"
#include "infrastructure/resources/ShippedLeakResources.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::authoredHands;
using testing::bigBlindFold;
using testing::overfoldLeak;

// Each test gets its own database, with one identity and one session already stored. A test calls
// importAndAnalyse, buildSnapshot and composeHome in that order, because each step works on what
// the step before it stored or returned.
class DashboardHomeIntegrationTest : public ::testing::Test {
protected:
    // The body runs once the members below are initialised, so the database is open and the
    // identity has its id. The identity goes in before the session, which carries that id.
    DashboardHomeIntegrationTest() {
        database.insertIdentity(identity);
        database.insertSession(session);
    }

    // Hands [first, last) of the corpus stored and analysed, as an import leaves them.
    void importAndAnalyse(int first, int last) {
        // The range is half open: (0, 40) stores indexes 0 to 39, and a following (40, 80)
        // continues without storing an index twice.
        const PokerStarsParser parser;
        for (int index = first; index < last; ++index) {
            ParsedHand hand = parser.parseHand(bigBlindFold(index), "PokerStars");
            // The parser sees only the hand text and the site name, so the owner is stamped on
            // afterwards. The scope is built from this identity, and the hand must carry its id
            // before it is inserted.
            hand.pokerIdentityID = identity.id;
            database.insertHand(hand, session.id);
        }
        // Detection runs once, after the whole range is stored, and reads through the repository.
        // A second import is therefore judged together with the first: 80 hands, not the 40 new
        // ones.
        makeLeakDetectionService(hands, leaks, StatsService{hands}, catalogue.specRegistry()).detectLeaks(scope, false);
    }

    // The builder is made anew on each call, so the snapshot shows what is stored at that moment.
    // Call it again after each import; a snapshot taken earlier keeps its old totals.
    DashboardSnapshot buildSnapshot() const {
        const DashboardSnapshotBuilder builder(hands, leaks, files, drills,
                                               PlayerFocusPlanService{catalogue.leakPrioritizer(), catalogue},
                                               PlayerFocusPlanContextBuilder(hands, drills),
                                               AnalysisScopeResolver{hands},
                                               makeAnalysisCoverageService(hands, StatsService{hands},
                                                                           catalogue.specRegistry()));
        return builder.build(scope);
    }

    // The snapshot and the profile report go in as loaded sources while the academy goes in as
    // empty, which is why the test expects an empty academy section. Workflows are looked up per
    // leak through the same catalogue that the composer uses.
    DashboardHomeModel composeHome(const DashboardSnapshot& snapshot, const PlayerProfileReport& report) const {
        const DashboardHomeComposer composer{catalogue, nullptr, nullptr};
        const LeakWorkflowProvider workflows{[this](std::string_view leakId) { return catalogue.spec(leakId); }};
        const auto setup = DashboardSetupState::resolve(identity.heroUsername(), std::nullopt,
                                                        snapshot.availableGameFormats, std::nullopt);
        return composer.compose(GameFormat::cash, snapshot.availableGameFormats, setup,
                                DashboardSourceState<DashboardSnapshot>::loaded(snapshot),
                                DashboardSourceState<DashboardAcademySource>::empty(),
                                DashboardSourceState<PlayerProfileReport>::loaded(report), SystemClock().now(),
                                [&](const Leak& leak) { return workflows.workflow(leak, &snapshot); });
    }

    // Declaration order matters here: the repositories take the handle of the database, and the
    // scope and session are built from the identity. Moving either source below its users would
    // have them read an object not yet constructed.
    testing::RepositoryDatabase database;
    PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string("Nick")};
    AnalysisScope scope = AnalysisScope::forIdentity(identity, GameFormat::cash);
    Session session = testing::session(identity.id);
    std::shared_ptr<SQLiteHandRepository> hands = std::make_shared<SQLiteHandRepository>(database.handle());
    std::shared_ptr<SQLiteLeakRepository> leaks = std::make_shared<SQLiteLeakRepository>(database.handle());
    std::shared_ptr<SQLiteImportFileRepository> files = std::make_shared<SQLiteImportFileRepository>(database.handle());
    std::shared_ptr<SQLiteDrillRepository> drills = std::make_shared<SQLiteDrillRepository>(database.handle());
    std::shared_ptr<SQLitePlayerProfileSnapshotRepository> snapshots =
        std::make_shared<SQLitePlayerProfileSnapshotRepository>(database.handle());
    LeakCatalogService catalogue = testing::shippedLeakCatalogue();
};

// The catalogue's minimum sample for the overfold is 30 spots: the 40 authored hands make a
// forming read that names the leak; from 60 spots it is actionable and leads the page.
TEST_F(DashboardHomeIntegrationTest, ThePrioritySlotNamesTheBigBlindOverfold) {
    importAndAnalyse(0, authoredHands);
    const auto profile = makePlayerProfileService(hands, leaks, snapshots, catalogue);
    const DashboardSnapshot forming = buildSnapshot();
    ASSERT_TRUE(forming.hasAnyData);
    ASSERT_EQ(forming.totalHands, authoredHands);
    // The report returned here is dropped on purpose of the flow: the page is composed from the
    // stored report read back on the next line, so loading has to come first.
    profile->loadProfileReport(scope);
    const DashboardHomeModel early = composeHome(forming, profile->storedProfileReport(scope));
    // The kind is asserted before the content is dereferenced, since a slot in another state might
    // hold no such message.
    ASSERT_EQ(early.priorityEvidence.kind(), UXPresentationStateKind::forming);
    EXPECT_EQ(early.priorityEvidence.content()->message,
              catalogue.displayName(overfoldLeak) +
                  " has 40 of 60 matching spots. OXAPoker will keep watching it as you import more hands.");

    // Indexes 40 to 79 bring the sample to 80 spots, past the 60 named in the message above.
    // Snapshot and profile are both rebuilt below, as the earlier ones describe only 40 hands.
    importAndAnalyse(authoredHands, 2 * authoredHands);
    const DashboardSnapshot snapshot = buildSnapshot();
    ASSERT_EQ(snapshot.totalHands, 2 * authoredHands);
    profile->loadProfileReport(scope);
    const DashboardHomeModel home = composeHome(snapshot, profile->storedProfileReport(scope));

    // On failure the output names the state the slot is in and its title, with an empty content
    // standing in when there is none.
    ASSERT_TRUE(home.priorityEvidence.isPopulated())
        << "priority slot: " << name(home.priorityEvidence.kind()) << " "
        << home.priorityEvidence.content().value_or(UXPresentationStateContent{}).title;
    const DashboardLeakHeroModel& hero = home.priorityEvidence.value()->leak;
    EXPECT_EQ(hero.leak.leakId, overfoldLeak);
    // Every authored hand counts as one matching spot, so the sample equals the number of stored
    // hands: 2 * 40 = 80.
    EXPECT_EQ(hero.leak.sampleSize, 2 * authoredHands);
    EXPECT_EQ(hero.displayName, catalogue.displayName(overfoldLeak));
    EXPECT_EQ(hero.priorityBadgeText, "Top priority leak");
    // Only cash hands are stored, so the picker offers cash alone and has it selected.
    EXPECT_EQ(home.header.scopePicker, (GameFormatScopePickerModel{{GameFormat::cash}, GameFormat::cash}));
    EXPECT_TRUE(home.progress.isPopulated());
    EXPECT_NE(home.style.kind(), UXPresentationStateKind::error);
    // The overfold is trainable in practice: the maniac pressures the big blind.
    ASSERT_TRUE(home.play.isPopulated());
    ASSERT_TRUE(home.play.value()->focus);
    EXPECT_EQ(home.play.value()->focus->leakID, overfoldLeak);
    EXPECT_EQ(home.play.value()->focus->persona, PlayPersona::maniac);
    EXPECT_TRUE(home.play.value()->focus->isTopPriority);
    EXPECT_EQ(home.academy.kind(), UXPresentationStateKind::empty);

    // The whole page reaches the views as JSON.
    const Json json = home;
    // The path follows the model: the slot's value, its hero leak, the leak record inside the
    // hero, then the id. Renaming a serialised key on this path breaks the lookup.
    EXPECT_EQ(json["priorityEvidence"]["value"]["leak"]["leak"]["leakId"], overfoldLeak);
}

} // namespace
} // namespace oxa
