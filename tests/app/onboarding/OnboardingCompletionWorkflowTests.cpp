/*
 * Checks the two ends of onboarding: the start-up decision between onboarding and the main screen,
 * and the finish that picks a destination and stores the outcome. An OnboardingAccount supplies
 * the workflow with settings, memories and a recorder for telemetry, and the tests look at all
 * three afterwards. Where it matters that something was really saved, they reopen the account or
 * read the preferences JSON instead of trusting the settings object in use. Table tests that write
 * settings take a new account per row, so rows do not affect one another.
 */
#include "app/onboarding/OnboardingTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Event = OnboardingTelemetryEvent;
using FinishAction = OnboardingFinishRequest::Action;

// A dashboard read after an import: its scope, hero name, imported sessions and ranked leaks.
DashboardSnapshot snapshot(std::optional<AnalysisScope> scope, std::optional<std::string> hero, int sessions,
                           const std::vector<std::string>& leaks = {}) {
    DashboardSnapshot value;
    value.scope = scope;
    value.heroUsername = std::move(hero);
    value.importedSessions = sessions;
    std::vector<PrioritizedLeak> ranked;
    // Scores fall by one per leak, so the order of the argument is the ranking: {\"a\", \"b\"} get
    // 100 and 99.
    double score = 100;
    // A leak needs a scope of its own. When the snapshot has none, the legacy hero scope stands in
    // for the leaks while the snapshot's scope stays empty.
    for (const std::string& leak : leaks) ranked.emplace_back(focusLeak(leak, scope.value_or(legacyHeroScope())), score--);
    value.focusPlan = PlayerFocusPlan(std::move(ranked), {}, TrainingState::empty());
    return value;
}

// Sets just the two parts the destination tests vary: which account was imported into, and what
// was read afterwards. An empty identity stands for an import without an account.
ImportWorkflowResult importing(std::optional<PokerIdentity> identity, std::optional<DashboardSnapshot> read) {
    ImportWorkflowResult result;
    result.pokerIdentity = std::move(identity);
    result.snapshot = std::move(read);
    return result;
}

class OnboardingCompletionWorkflowTest : public ::testing::Test {
protected:
    OnboardingAccount account;

    // The profile and the memory learning fields keep their defaults; a test that needs them sets
    // them on the returned value.
    OnboardingFinishRequest request(FinishAction action, std::optional<OnboardingIntent> intent,
                                    std::optional<ImportWorkflowResult> latest = std::nullopt,
                                    std::optional<std::string> setupHero = std::nullopt) {
        OnboardingFinishRequest value;
        value.action = action;
        value.intent = intent;
        value.latestImport = std::move(latest);
        value.setupHeroUsername = std::move(setupHero);
        return value;
    }
};

// --- start-up

TEST_F(OnboardingCompletionWorkflowTest, StartupRouteTable) {
    // An empty session count means that counting failed, which is not the same input as a count of
    // 0 but must lead to the same route.
    struct Row {
        const char* name;
        bool completed;
        std::optional<int64_t> sessions;
        std::optional<std::string> hero;
        bool markingFails;
        bool main;
        bool completedAfter; // as the next start reads "preferences.json"
    };
    const std::vector<Row> rows{
        {"completed goes to main whatever else", true, 0, std::nullopt, false, true, true},
        {"sessions under a hero mark the account onboarded", false, 3, "Hero", false, true, true},
        {"a blank hero is no hero", false, 3, "   ", false, false, false},
        {"no hero", false, 3, std::nullopt, false, false, false},
        {"no imported session (no active account)", false, 0, "Hero", false, false, false},
        {"a failed count counts as none", false, std::nullopt, "Hero", false, false, false},
        {"a failed marking still opens main, and the next start decides again", false, 3, "Hero", true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OnboardingAccount fresh;
        // Done before writes are made to fail, so that the row's starting state is really stored.
        if (row.completed) fresh.settings->markOnboardingCompleted();
        fresh.store->failWrites = row.markingFails;
        // The route and the stored flag are checked separately because they can part: with 3
        // sessions under \"Hero\" and a failing write, main opens now, yet the next start finds
        // the account not completed.
        EXPECT_EQ(fresh.workflow().resolveStartup(row.hero, row.sessions), row.main);
        // Writes are allowed again before reopening, so the check below sees what the start left
        // in storage and not the effect of a store that still fails.
        fresh.store->failWrites = false;
        fresh.reopen();
        EXPECT_EQ(fresh.settings->hasCompletedOnboarding(), row.completedAfter);
        // The auto-completion stores the flag alone: no intent appears.
        EXPECT_EQ(fresh.settings->onboardingIntent(), std::nullopt);
    }
}

TEST_F(OnboardingCompletionWorkflowTest, StartupDeciderTable) {
    struct Row {
        StartupExperienceSnapshot snapshot;
        StartupRoute route;
    };
    // Without the completed flag, main needs both a positive count and the last field true:
    // {false, 1, true} passes, while 1 with false or 0 with true does not. A count of -1 is
    // treated like 0.
    const std::vector<Row> rows{
        {{true, 0, false}, StartupRoute::main},       {{false, 1, true}, StartupRoute::main},
        {{false, 1, false}, StartupRoute::onboarding}, {{false, 0, true}, StartupRoute::onboarding},
        {{false, -1, true}, StartupRoute::onboarding},
    };
    for (const Row& row : rows) EXPECT_EQ(StartupExperienceDecider{}.route(row.snapshot), row.route);
}

TEST_F(OnboardingCompletionWorkflowTest, StartupSeedsTheStoredAnswersOnceUnderTheTrimmedHero) {
    account.settings->saveStatedProfile(profileAnswering(StatedExperienceLevel::beginner, StatedPrimaryGoal::moveUp));
    // With 0 sessions the start goes to onboarding, and the answers are seeded all the same:
    // seeding does not depend on the route.
    EXPECT_FALSE(account.workflow().resolveStartup(" Ann ", 0));

    const auto stored = account.memories->fetchActiveMemories();
    // Two memories for two answers: the weakness was left unanswered and gets no entry.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(account.activeMemories(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"experience_level", "Describes themselves as a beginner player."},
                  {"primary_goal", "Main goal right now: move up in stakes."}}));
    for (const UserMemory& memory : stored) {
        // The name was passed as \" Ann \", so the blanks must be gone before the memory is
        // stored.
        EXPECT_EQ(memory.heroUsername, "Ann");
        EXPECT_EQ(memory.ownership, MemoryOwnership::account);
        EXPECT_EQ(memory.provenance, (MemoryProvenance{MemoryProvenance::Source::onboarding, "From onboarding"}));
        EXPECT_EQ(memory.createdAt, account.now);
    }
    // This stored flag is what stops a second seeding.
    EXPECT_EQ(account.folder.preferencesJSON()["hasSeededOnboardingMemory"], true);

    // The next start finds the flag and writes nothing.
    account.reopen();
    EXPECT_FALSE(account.workflow().seedStatedProfileMemoryIfNeeded("Ann"));
    // Compares ids and not texts, because a memory deleted and written again would have the same
    // text under another id. Both lists are sorted since the order of the fetch is not what is
    // being tested.
    std::vector<Uuid> before, after;
    for (const UserMemory& memory : stored) before.push_back(memory.id);
    for (const UserMemory& memory : account.memories->fetchActiveMemories()) after.push_back(memory.id);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(OnboardingCompletionWorkflowTest, SeedingWritesNothingForAnUnansweredProfileAndRetriesAfterAFailedWrite) {
    EXPECT_FALSE(account.workflow().seedStatedProfileMemoryIfNeeded("Ann"));
    EXPECT_TRUE(account.activeMemories().empty());
    // With nothing to seed the flag stays unset, so answers given later can still be seeded.
    EXPECT_FALSE(account.settings->hasSeededOnboardingMemory());

    account.settings->saveStatedProfile(profileAnswering(StatedExperienceLevel::advanced, StatedPrimaryGoal::goPro,
                                                         StatedWeakness::tilt));
    // Fails the write for one key out of three. The other two are still written, which shows that
    // a failure does not stop the remaining answers.
    account.failMemoryWrites("primary_goal");
    EXPECT_FALSE(account.workflow().seedStatedProfileMemoryIfNeeded("Ann"));
    EXPECT_EQ(account.activeMemories(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"experience_level", "Describes themselves as an advanced player."},
                  {"self_perceived_weakness", "Believes their biggest weakness is tilt and emotions."}}));
    // The flag is set just when the whole profile was written; left unset here, it lets a later
    // start try again.
    EXPECT_FALSE(account.settings->hasSeededOnboardingMemory());
}

// --- destination

TEST_F(OnboardingCompletionWorkflowTest, DestinationTable) {
    const PokerIdentity ann = account.storedIdentity("Ann");
    const PokerIdentity bob = account.storedIdentity("Bob");
    // One scope per account in the same game format, so that rows mixing Ann's import with Bob's
    // snapshot differ in the account alone.
    const AnalysisScope annScope = AnalysisScope::forIdentity(ann, GameFormat::cash);
    const AnalysisScope bobScope = AnalysisScope::forIdentity(bob, GameFormat::cash);
    // A scope made from a bare name, for imports that have no account. The match then rests on the
    // hero name in place of the identity.
    const AnalysisScope legacyAnn("Ann", GameFormat::cash);
    StatedPlayerProfile bluffer;
    // The player names bluffing too much while the rows below measure overcalling on the river.
    // That gap between the stated and the measured weakness is what makes a leak review possible.
    bluffer.selfPerceivedWeakness = StatedWeakness::bluffingTooMuch;

    struct Row {
        const char* name;
        OnboardingFinishRequest request;
        OnboardingDestination expected;
    };
    using D = OnboardingDestination;
    // Takes the request by value and returns it, so a row can add a profile inside the table.
    const auto withProfile = [](OnboardingFinishRequest value, StatedPlayerProfile profile) {
        value.profile = std::move(profile);
        return value;
    };
    // A dashboard needs at least one session in the account that was imported into: Ann's import
    // with Bob's snapshot is deferred despite 2 sessions. Without an account the trimmed setup
    // name must match exactly, so \"  Ann \" fits \"Ann\" and \"ann\" does not. A review that has
    // nothing to compare falls back to the dashboard, even without an import, where a plain finish
    // would be deferred.
    const std::vector<Row> rows{
        {"learning goes to the Academy", request(FinishAction::finish, OnboardingIntent::learn), {D::Academy{}}},
        {"learning goes to the Academy even after an import",
         request(FinishAction::finish, OnboardingIntent::learn, importing(ann, snapshot(annScope, "Ann", 4))),
         {D::Academy{}}},
        {"import path without an import", request(FinishAction::finish, OnboardingIntent::importHands), {D::DeferredImport{}}},
        {"no path and no import", request(FinishAction::finish, std::nullopt), {D::DeferredImport{}}},
        {"sessions in the imported account's scope",
         request(FinishAction::finish, OnboardingIntent::importHands, importing(ann, snapshot(annScope, "Ann", 2))),
         {D::Dashboard{}}},
        {"a snapshot of another account",
         request(FinishAction::finish, OnboardingIntent::importHands, importing(ann, snapshot(bobScope, "Bob", 2))),
         {D::DeferredImport{}}},
        {"no account: the snapshot's hero equals the trimmed setup name",
         request(FinishAction::finish, OnboardingIntent::importHands, importing(std::nullopt, snapshot(legacyAnn, "Ann", 1)),
                 "  Ann "),
         {D::Dashboard{}}},
        {"no account: a name differing in case",
         request(FinishAction::finish, OnboardingIntent::importHands, importing(std::nullopt, snapshot(legacyAnn, "Ann", 1)),
                 "ann"),
         {D::DeferredImport{}}},
        {"no imported session",
         request(FinishAction::finish, OnboardingIntent::importHands, importing(ann, snapshot(annScope, "Ann", 0))),
         {D::DeferredImport{}}},
        {"review after a mismatch opens the measured leak in the snapshot's scope",
         withProfile(request(FinishAction::reviewLeak, OnboardingIntent::learn,
                             importing(ann, snapshot(annScope, "Ann", 2, {"postflop.overcalling_river"}))),
                     bluffer),
         {D::LeakReview{"postflop.overcalling_river", annScope}}},
        {"review without data to compare",
         request(FinishAction::reviewLeak, OnboardingIntent::importHands,
                 importing(ann, snapshot(annScope, "Ann", 2, {"postflop.overcalling_river"}))),
         {D::Dashboard{}}},
        {"review without an import", withProfile(request(FinishAction::reviewLeak, OnboardingIntent::importHands), bluffer),
         {D::Dashboard{}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Calls destination directly and not finish, which would complete the account. That is why
        // one account can serve the whole table.
        EXPECT_EQ(account.workflow().destination(row.request), row.expected);
    }
}

// --- finish

TEST_F(OnboardingCompletionWorkflowTest, LearningFinishStoresLearnAndRecordsNoDeferral) {
    EXPECT_EQ(account.workflow().finish(request(FinishAction::finish, OnboardingIntent::learn)),
              OnboardingDestination{OnboardingDestination::Academy{}});
    // Reads the stored JSON, so the test also fixes the key names and the text form of the intent.
    const Json file = account.folder.preferencesJSON();
    EXPECT_EQ(file["hasCompletedOnboarding"], true);
    // The list is compared whole, which covers the order of the events and the absence of a
    // deferral. The 0 is the number of answered profile questions.
    EXPECT_EQ(file["onboardingIntent"], "learn");
    EXPECT_EQ(account.recorded, (std::vector<Event>{{Event::StatedProfileFinished{0}},
                                                    {Event::StepCompleted{OnboardingTelemetryStep::profile}},
                                                    {Event::Completed{OnboardingIntent::learn}}}));
}

TEST_F(OnboardingCompletionWorkflowTest, ImportPathWithoutImportIsDeferredAndRecordedSo) {
    // No path was chosen here. The finish treats that as the import path, in the destination as
    // well as in the stored and recorded intent.
    EXPECT_EQ(account.workflow().finish(request(FinishAction::finish, std::nullopt)),
              OnboardingDestination{OnboardingDestination::DeferredImport{}});
    EXPECT_EQ(account.folder.preferencesJSON()["onboardingIntent"], "import_hands");
    // The deferral is recorded after the profile step and before the completion; the learning
    // finish has no such event.
    EXPECT_EQ(account.recorded, (std::vector<Event>{{Event::StatedProfileFinished{0}},
                                                    {Event::StepCompleted{OnboardingTelemetryStep::profile}},
                                                    {Event::Deferred{OnboardingTelemetryStep::importData}},
                                                    {Event::Completed{OnboardingIntent::importHands}}}));
}

TEST_F(OnboardingCompletionWorkflowTest, ALeakReviewSelectsTheSnapshotScopeAndRecordsTheImportIntent) {
    const PokerIdentity ann = account.storedIdentity("Ann");
    // With a second account stored, finding Ann active afterwards means more than that she was the
    // sole candidate.
    account.storedIdentity("Bob");
    // Tournament differs from the cash format used in the destination table, so the format checked
    // at the end has to come from this snapshot's scope.
    const AnalysisScope scope = AnalysisScope::forIdentity(ann, GameFormat::tournament);
    OnboardingFinishRequest review = request(
        FinishAction::reviewLeak, OnboardingIntent::learn, importing(ann, snapshot(scope, "Ann", 2, {"postflop.overcalling_river"})));
    // Together with the measured leak this gives the mismatch a leak review needs; without it the
    // request would end at the dashboard.
    review.profile.selfPerceivedWeakness = StatedWeakness::bluffingTooMuch;

    EXPECT_EQ(account.workflow().finish(review),
              (OnboardingDestination{OnboardingDestination::LeakReview{"postflop.overcalling_river", scope}}));
    account.reopen();
    // The request said learn, but opening a leak from imported hands counts as the import path,
    // and that is what is stored.
    EXPECT_EQ(account.settings->onboardingIntent(), OnboardingIntent::importHands);
    EXPECT_EQ(account.settings->activePokerIdentityID(), ann.id);
    EXPECT_EQ(account.settings->explicitAnalysisGameFormat(), GameFormat::tournament);
}

TEST_F(OnboardingCompletionWorkflowTest, MemoryLearningChoiceTable) {
    struct Row {
        bool enabled;
        bool available;
        bool storedBefore;
        bool storedAfter;
    };
    // Switching on takes effect just where the feature is available, while switching off is
    // applied either way: the last row goes from true to false although it is unavailable.
    const std::vector<Row> rows{{true, true, false, true},
                                {true, false, false, false}, // not applied: the stored value stays
                                {false, true, true, false},
                                {false, false, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.enabled << row.available);
        OnboardingAccount fresh;
        // Stores the starting value first, so a choice that was not applied can be told from one
        // that happened to give the same default.
        fresh.settings->setOxaMemoryDreamingEnabled(row.storedBefore);
        OnboardingFinishRequest finish = request(FinishAction::finish, OnboardingIntent::learn);
        finish.memoryLearningEnabled = row.enabled;
        finish.memoryLearningAvailable = row.available;
        fresh.workflow().finish(finish);
        EXPECT_EQ(fresh.folder.preferencesJSON()["oxaMemoryDreamingEnabled"], row.storedAfter);
    }
}

TEST_F(OnboardingCompletionWorkflowTest, TheFinishedProfileKeepsItsFirstCaptureDateOrTakesNow) {
    struct Row {
        const char* name;
        std::optional<Date> storedCapture;
        Date expected;
    };
    // The first capture date wins over the time of the finish: a stored 500 stays 500. The other
    // row expects the account's current time, since there is no earlier date to keep.
    const std::vector<Row> rows{{"stored date kept", Date{500}, Date{500}}, {"no stored date", std::nullopt, Date{800'000'000}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OnboardingAccount fresh;
        // Saved directly through the settings, so the row's date, or its absence, is what the
        // workflow finds.
        StatedPlayerProfile earlier = profileAnswering(StatedExperienceLevel::beginner);
        earlier.capturedAt = row.storedCapture;
        fresh.settings->saveStatedProfile(earlier);
        OnboardingFinishRequest finish = request(FinishAction::finish, OnboardingIntent::learn);
        finish.profile = profileAnswering(StatedExperienceLevel::beginner, StatedPrimaryGoal::stopLosing,
                                          StatedWeakness::preflop);
        // A source other than onboarding is put in on purpose; the finish must overwrite it.
        finish.profile.source = StatedPlayerProfile::Source::settings;
        fresh.workflow().finish(finish);

        fresh.reopen();
        EXPECT_EQ(fresh.settings->statedPlayerProfile().capturedAt, row.expected);
        EXPECT_EQ(fresh.settings->statedPlayerProfile().source, StatedPlayerProfile::Source::onboarding);
        // Three answers give a count of 3 here and three memories below. Since none of those
        // writes failed, the seeding flag is set too.
        EXPECT_EQ(fresh.recorded.front(), Event{Event::StatedProfileFinished{3}});
        EXPECT_EQ(fresh.activeMemories().size(), 3u);
        EXPECT_TRUE(fresh.settings->hasSeededOnboardingMemory());
    }
}

TEST_F(OnboardingCompletionWorkflowTest, ACompletedAccountIgnoresFinishAndProfileSaves) {
    const StatedPlayerProfile kept = profileAnswering(StatedExperienceLevel::advanced);
    account.settings->saveStatedProfile(kept);
    account.settings->markOnboardingCompleted();
    // Counted after the setup, so that later the comparison covers just what finish and
    // saveStatedProfile wrote.
    const int saves = account.store->saves;

    // The caller still gets a destination to go to, although nothing is stored, recorded or seeded
    // for a completed account.
    EXPECT_EQ(account.workflow().finish(request(FinishAction::finish, OnboardingIntent::learn)),
              OnboardingDestination{OnboardingDestination::Academy{}});
    // Returns the stored profile and not the one passed in, so the caller goes on with what is
    // really saved.
    EXPECT_EQ(account.workflow().saveStatedProfile(profileAnswering(StatedExperienceLevel::beginner)), kept);
    EXPECT_EQ(account.store->saves, saves);
    EXPECT_TRUE(account.recorded.empty());
    EXPECT_TRUE(account.activeMemories().empty());
}

TEST_F(OnboardingCompletionWorkflowTest, AFailedMemoryWriteStillCompletesButLeavesSeedingForLater) {
    // Two answers are given below and one of their writes fails, which leaves one memory. Losing a
    // memory must not keep the player in onboarding.
    account.failMemoryWrites("experience_level");
    OnboardingFinishRequest finish = request(FinishAction::finish, OnboardingIntent::learn);
    finish.profile = profileAnswering(StatedExperienceLevel::beginner, StatedPrimaryGoal::stopLosing);
    EXPECT_EQ(account.workflow().finish(finish), OnboardingDestination{OnboardingDestination::Academy{}});
    const Json file = account.folder.preferencesJSON();
    EXPECT_EQ(file["hasCompletedOnboarding"], true);
    // Completion and seeding are separate flags. This one stays false so that a later start can
    // write the missing memory.
    EXPECT_EQ(file["hasSeededOnboardingMemory"], false);
    EXPECT_EQ(account.activeMemories().size(), 1u);
}

TEST_F(OnboardingCompletionWorkflowTest, AFailedCompletionReachesTheCallerAndRecordsNothing) {
    // This makes the settings fail while memory writes still succeed. Unlike a lost memory, a
    // completion that cannot be stored is an error for the caller.
    account.store->failWrites = true;
    OnboardingFinishRequest finish = request(FinishAction::finish, OnboardingIntent::learn);
    finish.profile = profileAnswering(StatedExperienceLevel::beginner);
    EXPECT_THROW(account.workflow().finish(finish), std::exception);
    // Telemetry must follow the successful write; recorded earlier, it would report a completion
    // that was not stored.
    EXPECT_TRUE(account.recorded.empty());
    EXPECT_FALSE(account.settings->hasCompletedOnboarding());
    // The memory written before the failure stays; a repeated finish upserts it by key.
    EXPECT_EQ(account.activeMemories().size(), 1u);
}

TEST_F(OnboardingCompletionWorkflowTest, SavingTheProfileStampsItAndSwallowsStorageFailures) {
    const StatedPlayerProfile saved = account.workflow().saveStatedProfile(profileAnswering(StatedExperienceLevel::beginner));
    // The returned profile already carries the date and source, and it equals the one read back
    // after reopening, so a caller can use it without loading it again.
    EXPECT_EQ(saved.capturedAt, account.now);
    EXPECT_EQ(saved.source, StatedPlayerProfile::Source::onboarding);
    account.reopen();
    EXPECT_EQ(account.settings->statedPlayerProfile(), saved);

    // An unanswered profile gets no date; a failed write still returns the normalised profile.
    account.store->failWrites = true;
    StatedPlayerProfile empty;
    // Starts from another source to show that it is set to onboarding even when the profile is
    // empty and the write fails.
    empty.source = StatedPlayerProfile::Source::oxaFollowUp;
    // Here the storage failure is swallowed, in contrast to finish, which throws when the
    // completion cannot be saved.
    const StatedPlayerProfile returned = account.workflow().saveStatedProfile(empty);
    EXPECT_EQ(returned.capturedAt, std::nullopt);
    EXPECT_EQ(returned.source, StatedPlayerProfile::Source::onboarding);
}

} // namespace
} // namespace oxa
