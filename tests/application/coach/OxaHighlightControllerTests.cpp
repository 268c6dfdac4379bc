/*
 * Checks the two ways the coach acts on a screen: show rings elements or returns a rejection, and
 * activate rings one element, waits a beat, checks it again and then presses it. Both take the
 * version the coach saw and compare it with the registry. ManualSleeper holds the beat until wake
 * is called, which lets a test change the registry between ring and press. A test starts the task,
 * settles, and then reads done and value. The last test covers OxaTaskSleeper, which waits in real
 * time.
 */
#include "application/coach/contract/OxaHighlightController.h"
#include "application/coach/CoachTestSupport.h"
#include "application/session/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace oxa {
namespace {

using testing::card;
using testing::ManualSleeper;
using testing::pressable;
using testing::settle;
using testing::start;

// One sentence serves three endings of a press: refused before the beat, dropped because the
// element changed during it, and ended because the controller was destroyed.
const std::string staleHighlightMessage = "The screen changed before OXA could point at it. Read the screen again.";

struct HighlightTest : ::testing::Test {
    // Must stay above the controller, which is built on a reference to it: members are destroyed
    // in reverse order, so the controller goes first.
    OxaElementRegistry registry;
    // Shared with the controller, so a test can read the requested delays, end the beat by hand,
    // and still call wake after the controller is gone.
    std::shared_ptr<ManualSleeper> sleeper = std::make_shared<ManualSleeper>();
    std::unique_ptr<OxaHighlightController> controller =
        std::make_unique<OxaHighlightController>(registry, sleeper);
    // One counter for all the fixture's buttons, so a press of any of them shows up in the same
    // number.
    std::shared_ptr<int> presses = std::make_shared<int>();
    // Counts how often the controller reports a new highlight state, clears included.
    int assignments = 0;

    void SetUp() override {
        testing::ensureApplication();
        controller->onChange = [this] { ++assignments; };
    }

    // The id is fixed and the leak goes into the arguments, so registering it again with another
    // leak changes what the same button does.
    OxaElement trainButton(const std::string& leak) {
        return pressable("dashboard.priority_leak.trainButton", "open_leak", {{"leakID", leak}}, presses);
    }
    // For presses that should be refused. It uses the current version, so staleness is not the
    // cause, and it never wakes the sleeper: a press that reached the beat would have no value to
    // return.
    OxaActivationResult press(const std::string& id) {
        auto started = start(controller->activate(id, registry.version()));
        settle();
        EXPECT_TRUE(started->done) << "refused at once, before any beat";
        return *started->value;
    }
};

TEST_F(HighlightTest, ShowsTheKnownElementsOfTheCurrentScreen) {
    // Eight registrations leave the version at 8, with e.n7 as the newest element. At version 7
    // the coach had seen e.n0 but not e.n7, which is why the first can be ringed from there and
    // the second is refused as stale.
    for (int i = 0; i < 8; ++i) registry.registerElement(card("e.n" + std::to_string(i)));
    const int64_t version = registry.version();
    const struct {
        const char* name;
        std::vector<std::string> ids;
        int64_t version;
        std::optional<std::string> narration;
        std::optional<OxaRegistryRejection> refused;
        std::vector<std::string> shown;
        std::optional<std::string> shownNarration;
    } rows[] = {
        {"eight known ids: the first six", {"e.n0", "e.n1", "e.n2", "e.n3", "e.n4", "e.n5", "e.n6", "e.n7"}, version,
         std::nullopt, std::nullopt, {"e.n0", "e.n1", "e.n2", "e.n3", "e.n4", "e.n5"}, std::nullopt},
        {"an unknown id is skipped", {"ghost", "e.n3", "e.n1"}, version, "These two.", std::nullopt, {"e.n3", "e.n1"},
         "These two."},
        {"a narration of spaces only is dropped", {"e.n0"}, version, " \n\t", std::nullopt, {"e.n0"}, std::nullopt},
        {"a narration keeps its spaces", {"e.n0"}, version, "  Look here. ", std::nullopt, {"e.n0"}, "  Look here. "},
        {"only unknown ids", {"ghost", "other"}, version, std::nullopt,
         OxaRegistryRejection(OxaRegistryRejection::UnknownElement{"ghost"}), {}, std::nullopt},
        {"nothing asked", {}, version, std::nullopt, OxaRegistryRejection(OxaRegistryRejection::UnknownElement{""}), {},
         std::nullopt},
        // The coach saw e.n0 before e.n7 came: e.n0 is still as it saw it.
        {"an older screen, its element as it was", {"e.n0"}, version - 1, std::nullopt, std::nullopt, {"e.n0"},
         std::nullopt},
        {"an element that came after the screen the coach saw", {"e.n7"}, version - 1, std::nullopt,
         OxaRegistryRejection(OxaRegistryRejection::StaleVersion{version - 1, version}), {}, std::nullopt},
        {"a screen not reached yet", {"e.n0"}, version + 1, std::nullopt,
         OxaRegistryRejection(OxaRegistryRejection::StaleVersion{version + 1, version}), {}, std::nullopt},
    };
    for (const auto& row : rows) {
        // Removes the highlight of the row before, so a refused row can expect nothing to be
        // showing. Clearing reports a change itself, so the count is taken afterwards.
        controller->clear();
        const int before = assignments;
        // An empty result means the highlight was accepted. When no id is known, the rejection
        // names the first one asked for, or an empty id if there was none.
        EXPECT_EQ(controller->show(row.ids, row.version, row.narration), row.refused) << row.name;
        if (row.refused) {
            EXPECT_FALSE(controller->isShowing()) << row.name;
            EXPECT_EQ(assignments, before) << row.name << ": nothing changes";
            continue;
        }
        // The highlight keeps the version the caller passed, not the registry's current one: the
        // older-screen row expects 7 while the registry is at 8. The last field is empty because
        // nothing is being pressed.
        EXPECT_EQ(controller->current(), (OxaHighlight{row.shown, row.version, row.shownNarration, std::nullopt}))
            << row.name;
    }
    const int before = assignments;
    controller->clear();
    // The second clear has nothing to remove and is still reported, so a listener cannot take a
    // report as proof that the highlight differs.
    controller->clear();
    EXPECT_EQ(assignments, before + 2) << "every clear is an assignment";
}

// Between the turn's snapshot and its highlight the screen moves on elsewhere (the conversation's
// own controls change while the reply streams): what the coach pointed at is ringed while it is
// as the coach saw it, and refused once it is not.
TEST_F(HighlightTest, RingsWhatTheCoachSawWhileTheRestOfTheScreenChanges) {
    registry.registerElement(card("dashboard.priority_leak.card", "Passive Preflop Entries"));
    registry.registerElement(trainButton("vpip"));
    // The coach's view is version 2. The composer button, the message coming and going, and the
    // new leak take the registry to 6, so the stale rejection expected below carries 2 and 6.
    const int64_t seen = registry.version();
    registry.registerElement(card("oxa.composer.send", "Send message"));
    registry.registerElement(card("oxa.message.latest"));
    registry.unregister("oxa.message.latest");
    registry.registerElement(trainButton("cbet"));
    ASSERT_NE(registry.version(), seen);
    const OxaRegistryRejection stale(OxaRegistryRejection::StaleVersion{seen, registry.version()});
    const struct {
        const char* name;
        std::vector<std::string> ids;
        std::optional<OxaRegistryRejection> refused;
    } rows[] = {
        {"the card as the coach saw it", {"dashboard.priority_leak.card"}, std::nullopt},
        {"the button, now for another leak", {"dashboard.priority_leak.trainButton"}, stale},
        {"the card with the changed button", {"dashboard.priority_leak.card", "dashboard.priority_leak.trainButton"},
         stale},
        {"a control that came since", {"oxa.composer.send"}, stale},
        {"the card with one gone since", {"oxa.message.latest", "dashboard.priority_leak.card"}, std::nullopt},
    };
    for (const auto& row : rows) {
        controller->clear();
        // One changed id refuses the whole request, even beside an unchanged card. An id that is
        // no longer registered is skipped instead, so the card is still ringed when the message it
        // was listed with has gone.
        EXPECT_EQ(controller->show(row.ids, seen, "Start here."), row.refused) << row.name;
        EXPECT_EQ(controller->isShowing(), !row.refused) << row.name;
        if (!row.refused) {
            EXPECT_EQ(controller->current()->elementIDs, std::vector<std::string>{"dashboard.priority_leak.card"})
                << row.name;
        }
    }
}

TEST_F(HighlightTest, RefusesAPressAtOnceWhenTheCoachMayNotPress) {
    // Two buttons with ids of their own, each blocked for one reason: the first by its policy, the
    // second by not being available.
    OxaElement highlightOnly = trainButton("vpip");
    highlightOnly.id = "leak.trainButton";
    highlightOnly.policy = OxaElementPolicy::oxaHighlightOnly;
    OxaElement unavailable = trainButton("vpip");
    unavailable.id = "leak.review_latest";
    unavailable.isAvailable = false;
    registry.registerElement(highlightOnly);
    registry.registerElement(unavailable);
    registry.registerElement(card("leak.hero.card"));
    // This element has an action and is left at its default policy and availability, so the
    // refusal comes from its command, and with a different message than for a blocked element.
    registry.registerElement(pressable("settings.sign_out", "sign_out", {}, presses));
    registry.registerElement(
        pressable("settings.live_conversation", "set_live_conversation_enabled", {{"enabled", true}}, presses));
    const std::string coachCannotPress = "OXA can point at this control; only you can press it.";
    const std::vector<std::pair<std::string, std::string>> rows{
        {"leak.trainButton", "Only the player can press leak.trainButton."},
        {"leak.review_latest", "Only the player can press leak.review_latest."},
        {"leak.hero.card", "Only the player can press leak.hero.card."},
        {"ghost", "There is no element ghost on this screen."},
        // The press runs the command as the player; the coach's policy holds for it all the same.
        {"settings.sign_out", coachCannotPress},
        {"settings.live_conversation", coachCannotPress},
    };
    for (const auto& [id, message] : rows) {
        EXPECT_EQ(press(id), OxaActivationResult::failed(message)) << id;
        EXPECT_FALSE(controller->isShowing()) << id;
    }
    // Checked after all the rows: a refusal has to come before the action, the wait and the ring,
    // so none of the three may leave a trace.
    EXPECT_EQ(*presses, 0) << "nothing ran";
    EXPECT_TRUE(sleeper->requests.empty()) << "no beat for a refused press";
    EXPECT_EQ(assignments, 0);
}

TEST_F(HighlightTest, PressesAfterTheBeatWhenTheScreenStayed) {
    registry.registerElement(trainButton("vpip"));
    auto started = start(controller->activate("dashboard.priority_leak.trainButton", registry.version()));
    settle();
    EXPECT_FALSE(started->done) << "waiting out the beat";
    // The controller asks for a single wait of 0.45 seconds, and the fake sleeper records it
    // without letting time pass.
    EXPECT_EQ(sleeper->requests, std::vector<double>{0.45});
    // During the beat the element is ringed and also named in the last field as the one being
    // pressed, which a plain highlight leaves empty.
    EXPECT_EQ(controller->current(), (OxaHighlight{{"dashboard.priority_leak.trainButton"}, registry.version(), std::nullopt,
                                                   std::string("dashboard.priority_leak.trainButton")}));
    EXPECT_EQ(*presses, 0);
    // Ends the beat. The task then still has to run on, so settle comes before the result is read.
    sleeper->wake();
    settle();
    ASSERT_TRUE(started->done);
    EXPECT_EQ(*started->value, OxaActivationResult::completed(OxaJSONValue("Opened.")));
    EXPECT_EQ(*presses, 1);
    // The ring belongs to the beat and must be gone once the press is done.
    EXPECT_FALSE(controller->isShowing());
}

// The element is checked a second time after the wait, by content and not by the version number
// alone. Taking the button away and bringing it back raises the version twice, yet the press goes
// through because the button is the same.
TEST_F(HighlightTest, DuringTheBeatOnlyAChangeOfTheElementAbortsThePress) {
    const struct {
        const char* change;
        std::function<void(HighlightTest&)> apply;
        bool presses;
    } rows[] = {
        {"another element registers", [](HighlightTest& t) { t.registry.registerElement(card("dashboard.play.card")); },
         true},
        {"another element goes", [](HighlightTest& t) { t.registry.unregister("dashboard.play.card"); }, true},
        {"the element is made again as it was",
         [](HighlightTest& t) {
             t.registry.unregister("dashboard.priority_leak.trainButton");
             t.registry.registerElement(t.trainButton("vpip"));
         },
         true},
        {"the element goes", [](HighlightTest& t) { t.registry.unregister("dashboard.priority_leak.trainButton"); },
         false},
        // The same button now trains another leak: the old press must not press it.
        {"the button's arguments change", [](HighlightTest& t) { t.registry.registerElement(t.trainButton("cbet")); },
         false},
    };
    for (const auto& row : rows) {
        // The rows share one fixture, so both elements are registered again to undo what the
        // previous row did, such as removing one of them. The version is read after that.
        registry.registerElement(trainButton("vpip"));
        registry.registerElement(card("dashboard.play.card"));
        const int64_t seen = registry.version();
        auto started = start(controller->activate("dashboard.priority_leak.trainButton", seen));
        settle();
        row.apply(*this);
        // The counter runs on through the rows, so each press is measured as a difference.
        const int before = *presses;
        sleeper->wake();
        settle();
        ASSERT_TRUE(started->done) << row.change;
        EXPECT_EQ(*started->value, row.presses ? OxaActivationResult::completed(OxaJSONValue("Opened."))
                                               : OxaActivationResult::failed(staleHighlightMessage))
            << row.change;
        // The ring goes away whether the press ran or was dropped.
        EXPECT_FALSE(controller->isShowing()) << row.change;
        EXPECT_EQ(*presses - before, row.presses ? 1 : 0) << row.change;
    }
}

TEST_F(HighlightTest, RefusesAPressAimedAtAButtonWhoseArgumentsChanged) {
    registry.registerElement(trainButton("vpip"));
    const int64_t seen = registry.version();
    // The change comes before the press is asked for, so the first check refuses it and the
    // sleeper is never called.
    registry.registerElement(trainButton("cbet"));
    auto started = start(controller->activate("dashboard.priority_leak.trainButton", seen));
    settle();
    ASSERT_TRUE(started->done);
    EXPECT_EQ(*started->value, OxaActivationResult::failed(staleHighlightMessage));
    EXPECT_EQ(*presses, 0);
    EXPECT_TRUE(sleeper->requests.empty());
}

TEST_F(HighlightTest, AControllerReleasedDuringTheBeatResumesIntoNothing) {
    registry.registerElement(trainButton("vpip"));
    auto started = start(controller->activate("dashboard.priority_leak.trainButton", registry.version()));
    settle();
    ASSERT_FALSE(started->done);
    // The waiting task must finish without touching the destroyed controller. The button itself is
    // unchanged, so the failure comes from the controller being gone.
    controller.reset(); // ends the beat
    settle();
    ASSERT_TRUE(started->done);
    EXPECT_EQ(*started->value, OxaActivationResult::failed(staleHighlightMessage));
    EXPECT_EQ(*presses, 0);
    // A late wake must find nothing left to resume; the test passes here by not crashing.
    sleeper->wake();
    settle();
}

TEST(OxaTaskSleeper, ReturnsAtOnceForNothingAndEndsEarlyWhenCancelled) {
    // This test does not use the fixture, so it has to set up the application for the timer
    // itself.
    testing::ensureApplication();
    OxaTaskSleeper sleeper;
    for (double seconds : {0.0, -1.0}) {
        auto started = start(sleeper.sleep(seconds));
        // There is no settle before this check, so a wait of zero or less has to finish inside
        // start, without a turn of the event loop.
        EXPECT_TRUE(started->done) << seconds;
    }
    OxaCancellation cancellation;
    // An hour is far longer than the test runs, so the sleep can end in time through cancellation
    // alone.
    auto long_ = start(sleeper.sleep(3600, cancellation));
    settle();
    EXPECT_FALSE(long_->done);
    cancellation.cancel();
    settle();
    EXPECT_TRUE(long_->done) << "a cancelled sleep ends early, without an error";
    EXPECT_FALSE(long_->error);
    // The same cancellation is used again: once cancelled it stays so, and a new sleep given it
    // does not begin to wait.
    auto afterCancel = start(sleeper.sleep(3600, cancellation));
    EXPECT_TRUE(afterCancel->done) << "an already cancelled sleep returns at once";
}

} // namespace
} // namespace oxa
