/*
 * Sets an OnboardingViewModel's draft directly, calls one operation and reads the draft back, so a
 * step can be tested without walking to it. The table tests build a new model for each row, which
 * keeps rows from affecting each other. Setup tests pair the model with a fresh
 * ImportSetupWorkflow, which the model asks before it moves on. Loading and finishing run against
 * an OnboardingAccount, whose settings write through a store that can be told to fail.
 */
#include "app/onboarding/OnboardingViewModel.h"

#include "app/onboarding/OnboardingTestSupport.h"
#include "application/importsetup/ImportSetupWorkflow.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa {
namespace {

using namespace oxa::testing;

// The three draft fields a navigation step may touch, compared as one value. A row therefore also
// fails when an operation moves to the right step but loses the page or the chosen path.
struct FlowPosition {
    OnboardingStep step;
    int storyIndex;
    std::optional<OnboardingIntent> intent;
    friend bool operator==(const FlowPosition&, const FlowPosition&) = default;
};

// GoogleTest prints a failed comparison through this operator. It finds it by the argument's type,
// so it has to stay in the same namespace as FlowPosition.
std::ostream& operator<<(std::ostream& out, const FlowPosition& position) {
    return out << rawValue(position.step) << "/" << position.storyIndex << "/"
               << (position.intent ? rawValue(*position.intent) : "none");
}

TEST(OnboardingViewModelTest, NavigationTable) {
    using S = OnboardingStep;
    using I = OnboardingIntent;
    using Operation = std::function<void(OnboardingViewModel&)>;
    const Operation back = [](OnboardingViewModel& model) { model.goBack(); };
    const Operation advance = [](OnboardingViewModel& model) { model.advanceStory(); };
    const Operation previous = [](OnboardingViewModel& model) { model.previousStoryPage(); };
    // The inner lambda copies the intent, because the parameter of choose is gone by the time a
    // row runs its operation.
    const auto choose = [](I intent) { return Operation([intent](OnboardingViewModel& model) { model.selectIntent(intent); }); };
    struct Row {
        const char* name;
        FlowPosition from;
        Operation operation;
        FlowPosition to;
    };
    // Page 2 is the last story page, and steps after the story keep that number so that going back
    // lands on the page last shown. Back from privacy depends on the path: learning returns to the
    // path choice because it skipped setup, while importing, or no path at all, returns to setup.
    // Choosing a path replaces an earlier choice, as the last row does with importHands.
    const std::vector<Row> rows{
        {"back on the intro changes nothing", {S::intro, 1, {}}, back, {S::intro, 1, {}}},
        {"back from the path choice keeps the page last shown", {S::intent, 2, {}}, back, {S::intro, 2, {}}},
        {"back from setup", {S::setup, 2, I::importHands}, back, {S::intent, 2, I::importHands}},
        {"back from privacy on the learning path", {S::privacy, 2, I::learn}, back, {S::intent, 2, I::learn}},
        {"back from privacy on the import path", {S::privacy, 2, I::importHands}, back, {S::setup, 2, I::importHands}},
        {"back from privacy without a path", {S::privacy, 2, {}}, back, {S::setup, 2, {}}},
        {"back from the profile", {S::profile, 2, I::learn}, back, {S::privacy, 2, I::learn}},
        {"next page", {S::intro, 0, {}}, advance, {S::intro, 1, {}}},
        {"the last page leads to the path choice", {S::intro, 2, {}}, advance, {S::intent, 2, {}}},
        {"no page before the first", {S::intro, 0, {}}, previous, {S::intro, 0, {}}},
        {"previous page", {S::intro, 2, {}}, previous, {S::intro, 1, {}}},
        {"importing leads to setup", {S::intent, 2, {}}, choose(I::importHands), {S::setup, 2, I::importHands}},
        {"learning skips setup", {S::intent, 2, I::importHands}, choose(I::learn), {S::privacy, 2, I::learn}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OnboardingViewModel model;
        // All three fields are set on every row, so no expectation leans on the defaults of a new
        // draft.
        model.draft().step = row.from.step;
        model.draft().storyIndex = row.from.storyIndex;
        model.draft().intent = row.from.intent;
        row.operation(model);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((FlowPosition{model.draft().step, model.draft().storyIndex, model.draft().intent}), row.to);
    }
}

TEST(OnboardingViewModelTest, VisibleStepsAndProgressFollowThePath) {
    using S = OnboardingStep;
    struct Row {
        std::optional<OnboardingIntent> intent;
        S step;
        size_t visible;
        int position;
    };
    // Learning leaves out setup, which gives four steps instead of five and moves privacy from
    // position 4 to 3. Without a chosen path the longer list counts. Positions start at 1.
    const std::vector<Row> rows{{OnboardingIntent::learn, S::privacy, 4, 3},
                                {OnboardingIntent::importHands, S::privacy, 5, 4},
                                {std::nullopt, S::intro, 5, 1},
                                {OnboardingIntent::learn, S::profile, 4, 4},
                                {OnboardingIntent::learn, S::setup, 4, 1}}; // not shown: the first position
    for (const Row& row : rows) {
        OnboardingViewModel model;
        model.draft().intent = row.intent;
        model.draft().step = row.step;
        EXPECT_EQ(model.visibleSteps().size(), row.visible);
        EXPECT_EQ(model.progressPosition(), row.position);
    }
}

TEST(OnboardingViewModelTest, SetupConfirmationNeedsAScreenNameOnlyForPokerStars) {
    struct Row {
        const char* name;
        PokerSiteID site;
        std::string hero;
        bool commits;
        bool warns;
    };
    // A name of blanks counts as no name, so "   " is refused for PokerStars. The same kind of
    // input passes for the other two sites, which shows that the site decides and not the text
    // alone.
    const std::vector<Row> rows{{"PokerStars with a name", PokerSiteID::pokerStars, "Ann", true, false},
                                {"PokerStars with blanks only", PokerSiteID::pokerStars, "   ", false, true},
                                {"GGPoker without a name", PokerSiteID::ggPoker, " ", true, false},
                                {"CoinPoker without a name", PokerSiteID::coinPoker, "", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImportSetupWorkflow workflow; // idle, and no folder chosen
        OnboardingViewModel model;
        model.draft().step = OnboardingStep::setup;
        model.draft().importSetup.site = row.site;
        model.draft().importSetup.heroUsername = row.hero;
        EXPECT_EQ(model.commitSetup(workflow), row.commits);
        // A refused commit must leave the player on setup; an accepted one moves to privacy by
        // itself, without a separate navigation call.
        EXPECT_EQ(model.draft().step, row.commits ? OnboardingStep::privacy : OnboardingStep::setup);
        if (row.warns) {
            // Asserted, not just expected, since the next check dereferences the optional.
            ASSERT_TRUE(model.heroFeedback());
            EXPECT_EQ(*model.heroFeedback(),
                      (UXInlineFeedbackModel{UXFeedbackTone::error, "Import setup required",
                                             "Choose your poker account and personal hand histories, then confirm the "
                                             "import before continuing.",
                                             {},
                                             false}));
        } else {
            EXPECT_EQ(model.heroFeedback(), std::nullopt);
        }
    }
}

TEST(OnboardingViewModelTest, AFolderNotYetValidatedHoldsTheSetupWithoutAWarning) {
    ImportSetupWorkflow workflow;
    OnboardingViewModel model;
    model.draft().step = OnboardingStep::setup;
    // With a name given, the missing name cannot be what holds the setup back. Only the folder is
    // left as a cause, and it is set in the draft alone: the workflow has not been asked to
    // validate it.
    model.draft().importSetup.heroUsername = "Ann";
    model.draft().importSetup.handHistoryDirectory = "/hands";
    EXPECT_FALSE(model.canContinueSetup(workflow));
    EXPECT_FALSE(model.commitSetup(workflow));
    // Waiting for validation is not the player's mistake, so the commit is refused without the
    // error a missing name brings.
    EXPECT_EQ(model.heroFeedback(), std::nullopt);
    EXPECT_EQ(model.draft().step, OnboardingStep::setup);
}

TEST(OnboardingViewModelTest, InitialLoadHappensOnceAndKeepsEdits) {
    OnboardingAccount account;
    // Saved before the model loads, so the level found in the draft can only have come through the
    // settings.
    account.settings->saveStatedProfile(profileAnswering(StatedExperienceLevel::advanced));
    OnboardingViewModel model;
    model.loadInitialState(*account.settings, std::string("Annie"));
    EXPECT_EQ(model.draft().displayName, "Annie");
    EXPECT_EQ(model.draft().statedProfile.experienceLevel, StatedExperienceLevel::advanced);
    EXPECT_EQ(model.draft().importSetup, account.settings->importSetupDraft());

    model.draft().displayName = "Edited";
    // The second call stands for the view being shown again. It must not load a second time, or
    // what the player typed since the first load could be replaced.
    model.loadInitialState(*account.settings, std::nullopt);
    EXPECT_EQ(model.draft().displayName, "Edited");
    EXPECT_EQ(model.draft().step, OnboardingStep::intro);
    EXPECT_TRUE(model.draft().memoryLearningEnabled);
}

TEST(OnboardingViewModelTest, NoImportResultChangesNothing) {
    OnboardingAccount account;
    ImportSetupWorkflow workflow;
    OnboardingViewModel model;
    // A typed name gives the draft something to lose if a missing result were treated as an empty
    // one.
    model.draft().importSetup.heroUsername = "Typed";
    // A copy of the whole draft, so that a change to any compared field shows, not just one to the
    // name.
    const OnboardingDraft before = model.draft();
    model.applyImportResult(std::nullopt, workflow, *account.settings);
    EXPECT_EQ(model.draft(), before);
    EXPECT_EQ(model.latestImportResult(), std::nullopt);
}

TEST(OnboardingViewModelTest, FinishHandsTheDraftOverAndShowsAFailureAboveTheFooter) {
    OnboardingAccount account;
    OnboardingViewModel model;
    // The chosen path decides where finishing leads: learning ends in the Academy, as the second
    // attempt below expects.
    model.draft().intent = OnboardingIntent::learn;
    // Switched off because a freshly loaded draft has it on; the value read from the file at the
    // end must then come from this draft.
    model.draft().memoryLearningEnabled = false;

    // The store is the one the account's settings write through, so the failure arises while
    // finishing saves. No destination is returned, which keeps the player in the flow.
    account.store->failWrites = true;
    EXPECT_EQ(model.finish(OnboardingFinishRequest::Action::finish, account.workflow(), *account.settings), std::nullopt);
    ASSERT_TRUE(model.finishFeedback());
    EXPECT_EQ(model.finishFeedback()->tone, UXFeedbackTone::error);
    EXPECT_EQ(model.finishFeedback()->message, "");

    // The same model tries again with its draft untouched. Success must also clear the feedback of
    // the first attempt, or the old error would stay on show.
    account.store->failWrites = false;
    EXPECT_EQ(model.finish(OnboardingFinishRequest::Action::finish, account.workflow(), *account.settings),
              OnboardingDestination{OnboardingDestination::Academy{}});
    EXPECT_EQ(model.finishFeedback(), std::nullopt);
    // Read from the preferences file and not from the settings object, which proves that the
    // choice reached the disk.
    EXPECT_EQ(account.folder.preferencesJSON()["oxaMemoryDreamingEnabled"], false);
}

} // namespace
} // namespace oxa
