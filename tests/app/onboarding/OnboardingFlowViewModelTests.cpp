// The flow's own decisions over the onboarding view model: the footer each step shows, the
// privacy switches and their events, help, sign-out and a finish that fails.

#include "app/onboarding/OnboardingFlowViewModel.h"

#include "app/onboarding/OnboardingTestSupport.h"
#include "application/session/SessionStore.h"
#include "application/session/SessionTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Lines = std::vector<std::string>;

// Each test gets its own account folder, privacy store, session and flow. The flow reaches them
// only through the struct that services() fills, so a test can arrange state on either side and
// compare the outcome with the lines collected in telemetry. Most tests write the draft directly
// to start on a given step instead of walking there.
class OnboardingFlowViewModelTest : public ::testing::Test {
protected:
    OnboardingAccount account;
    std::shared_ptr<OnboardingTelemetryLines> telemetry = std::make_shared<OnboardingTelemetryLines>();
    std::shared_ptr<PrivacyPreferencesStore> privacy =
        std::make_shared<PrivacyPreferencesStore>(account.folder.root() / "privacy-preferences.json");
    SessionStore session{std::make_shared<FakeRefreshTokenStore>(), std::make_shared<FakeSnapshotCache>(),
                         [] { return Date{1000}; }};
    // Declared last because its initializer calls services(), which reads account, session,
    // privacy and telemetry; members are built in declaration order. It is also destroyed first,
    // while the session it points to still exists.
    OnboardingFlowViewModel flow{services()};

    OnboardingFlowServices services() {
        OnboardingFlowServices value;
        value.settings = account.settings;
        value.sessionStore = &session;
        value.privacy = privacy;
        value.telemetry = telemetry;
        // Captures the fixture, so a workflow is made from account only when the flow asks for
        // one.
        value.makeCompletionWorkflow = [this] { return account.workflow(); };
        return value;
    }

    // "leading | trailing, ..." with each button as action:title, a disabled one marked "(off)".
    std::string footer() const {
        const auto describe = [](const QVariant& button) {
            const QVariantMap map = button.toMap();
            return map["action"].toString().toStdString() + ":" + map["title"].toString().toStdString() +
                   (map["enabled"].toBool() ? "" : "(off)");
        };
        const QVariantMap value = flow.footer().toMap();
        std::string text = describe(value["leading"]) + " |";
        // The space goes in front of each trailing button, so an empty list leaves the text ending
        // in "|", as in the "back:Back |" row below.
        for (const QVariant& button : value["trailing"].toList()) text += " " + describe(button);
        return text;
    }
};

TEST_F(OnboardingFlowViewModelTest, FooterByStepAndPage) {
    flow.appear();
    struct Row {
        OnboardingStep step;
        int storyIndex;
        const char* footer;
    };
    // Within the intro the page decides the buttons: page 0 offers sign-out instead of back, and
    // page 2 drops the skip. The setup row is "(off)" because nothing has been imported in this
    // fixture.
    const std::vector<Row> rows{
        {OnboardingStep::intro, 0, "signOut:Sign Out | skipIntro:Skip intro continueIntro:Continue"},
        {OnboardingStep::intro, 1, "back:Back | skipIntro:Skip intro continueIntro:Continue"},
        {OnboardingStep::intro, 2, "back:Back | continueIntro:Get Started"},
        {OnboardingStep::intent, 0, "back:Back |"},
        {OnboardingStep::setup, 2, "back:Back | continueSetup:Continue(off)"},
        {OnboardingStep::privacy, 2, "back:Back | continuePrivacy:Continue"},
        {OnboardingStep::profile, 2, "back:Back | finish:Finish Setup"},
    };
    for (const Row& row : rows) {
        flow.viewModel().draft().step = row.step;
        flow.viewModel().draft().storyIndex = row.storyIndex;
        EXPECT_EQ(footer(), row.footer);
    }
}

TEST_F(OnboardingFlowViewModelTest, SkippingTheIntroLandsOnThePathChoiceWithTheLastPageBehindIt) {
    flow.appear();
    // Drops what appear() reported, leaving only the skip's own event. The skip reports the view
    // of the next step but no completion of the intro.
    telemetry->events.clear();
    flow.performFooterAction("skipIntro");
    EXPECT_EQ(flow.stepName(), "intent");
    EXPECT_EQ(telemetry->events, (Lines{"onboarding_step_viewed step=intent"}));
    flow.performFooterAction("back");
    EXPECT_EQ(flow.stepName(), "intro");
    // The skip was made from page 0, yet going back lands on page 2, the last one, not on the page
    // that was left.
    EXPECT_EQ(flow.storyIndex(), 2);
}

TEST_F(OnboardingFlowViewModelTest, PrivacySwitchesAreStoredAtOnceAndReportedAroundTheChange) {
    // This call writes no file but is still reported: it accounts for the first of the four lines
    // expected below.
    flow.setCrashReportingEnabled(true); // already on: nothing to write
    EXPECT_FALSE(std::filesystem::exists(account.folder.root() / "privacy-preferences.json"));
    flow.setUsageAnalyticsEnabled(true);
    flow.setCrashReportingEnabled(false);
    flow.setUsageAnalyticsEnabled(false);
    EXPECT_EQ(telemetry->events,
              (Lines{"setting_changed category=privacy setting_key=crash_reporting_enabled value=on",
                     "setting_changed category=privacy setting_key=usage_analytics_enabled value=on",
                     "setting_changed category=privacy setting_key=crash_reporting_enabled value=off",
                     "setting_changed category=privacy setting_key=usage_analytics_enabled value=off"}));
    // A second store over the same path shows what reached the file, not what the first store
    // holds in memory.
    PrivacyPreferencesStore reread(account.folder.root() / "privacy-preferences.json");
    EXPECT_FALSE(reread.crashReportingEnabled());
    EXPECT_FALSE(reread.usageAnalyticsEnabled());

    // The coach's memory switch is the draft's until the finish.
    flow.setMemoryLearningEnabled(false);
    EXPECT_FALSE(flow.memoryLearningEnabled());
    // Still the four privacy events: the memory switch adds none of its own.
    EXPECT_EQ(telemetry->events.size(), 4u);
}

TEST_F(OnboardingFlowViewModelTest, HelpAlwaysOpensGettingStarted) {
    // The step is moved off the intro to show that the topic does not follow it. appear() is not
    // called, so the help event is the only one recorded.
    flow.viewModel().draft().step = OnboardingStep::privacy;
    flow.openHelp();
    EXPECT_TRUE(flow.isHelpPresented());
    EXPECT_EQ(flow.helpTopicID(), "getting-started");
    EXPECT_EQ(telemetry->events, (Lines{"help_opened topic_id=getting-started"}));
    flow.setHelpPresented(false);
    EXPECT_FALSE(flow.isHelpPresented());
}

TEST_F(OnboardingFlowViewModelTest, SignOutIsOnlyOnTheFirstPageAndIsReportedAsDeferred) {
    flow.appear();
    flow.viewModel().draft().storyIndex = 1;
    telemetry->events.clear();
    // On page 1 the call reports nothing; the same call on page 0 below reports the deferral.
    flow.signOut();
    EXPECT_TRUE(telemetry->events.empty());
    flow.viewModel().draft().storyIndex = 0;
    flow.signOut();
    EXPECT_EQ(telemetry->events, (Lines{"onboarding_deferred step=intro"}));
}

TEST_F(OnboardingFlowViewModelTest, AFailedFinishStaysOnTheProfileStepUntilARetrySucceeds) {
    flow.appear();
    flow.viewModel().draft().step = OnboardingStep::profile;
    flow.viewModel().draft().intent = OnboardingIntent::learn;
    // Makes the account's store refuse writes, so finish() cannot record the completion. The flow
    // then keeps its step and offers feedback with the tone "error".
    account.store->failWrites = true;
    flow.finish();
    EXPECT_EQ(flow.stepName(), "profile");
    ASSERT_TRUE(flow.finishFeedback().isValid());
    EXPECT_EQ(flow.finishFeedback().toMap()["tone"], "error");
    EXPECT_FALSE(account.settings->hasCompletedOnboarding());

    account.store->failWrites = false;
    // Nothing is entered again: the retry works from the same draft, and its success also clears
    // the earlier feedback.
    flow.finish();
    EXPECT_FALSE(flow.finishFeedback().isValid());
    EXPECT_TRUE(account.settings->hasCompletedOnboarding());
}

TEST_F(OnboardingFlowViewModelTest, SurveyRowsMarkTheStoredAnswer) {
    flow.appear();
    flow.viewModel().draft().step = OnboardingStep::privacy;
    // Enters the profile step the regular way; the events this causes are cleared next, so only
    // those of the answers remain.
    flow.continueFromPrivacy();
    telemetry->events.clear();
    flow.answer("experienceLevel", "beginner");
    // A value that is no known level is ignored: it neither replaces "beginner" nor adds a second
    // event.
    flow.answer("experienceLevel", "not a level");
    const QVariantList questions = flow.surveyQuestions();
    ASSERT_EQ(questions.size(), 5);
    const QVariantMap level = questions[0].toMap();
    // The question goes by the shorter name also used in telemetry, while answer() takes
    // "experienceLevel".
    EXPECT_EQ(level["field"], "experience");
    // Collects every marked option, so a second marked one would fail the comparison too.
    Lines selected;
    for (const QVariant& option : level["options"].toList())
        if (option.toMap()["isSelected"].toBool()) selected.push_back(option.toMap()["value"].toString().toStdString());
    EXPECT_EQ(selected, (Lines{"beginner"}));
    EXPECT_EQ(questions[3].toMap()["title"], "What part of the game feels most confusing?");
    EXPECT_EQ(telemetry->events, (Lines{"stated_profile_answered field=experience"}));
}

} // namespace
} // namespace oxa
