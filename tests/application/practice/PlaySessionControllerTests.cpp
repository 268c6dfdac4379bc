/*
 * Plays short stacked hands against practice personas and checks what the session controller
 * shows: status texts, held streets, refusals, narration, hand counts and suggested prompts. Tests
 * build their controllers through the fixture's start, so cards and amounts are fixed. A paced
 * controller hands a wake function to HeldPace when a street closes, and the next street waits
 * until the test calls releaseAll. With an empty pace the next street comes inside chooseAction
 * itself. RecordingNarrator stands in for the coach and keeps the turns it is sent for the
 * narration test to compare.
 */
#include "application/practice/PlaySessionController.h"

#include "application/practice/PlaySessionFacts.h"

#include "PracticeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using practicetest::deckDealing;
using practicetest::engineDealing;
using A = ActionType;

// A pace the test releases by hand.
struct HeldPace {
    // Wake functions in the order they were asked for. The tests read the size as the number of
    // streets being waited for.
    std::vector<std::function<void()>> waiting;
    PlayStreetPace pace() {
        // The closure keeps a pointer to this HeldPace, so it has to outlive the controllers that
        // use it. As a fixture member it does, because the sessions are locals of the test bodies.
        // The QObject argument is ignored, so a wait stays in the list even after its session has
        // moved on.
        return PlayStreetPace{[this](QObject*, std::function<void()> wake) { waiting.push_back(std::move(wake)); }};
    }
    void releaseAll() {
        // The list is taken out before any wake runs, because a wake may ask for another pause and
        // push into waiting. Looping over waiting itself could then use invalid iterators. A wait
        // added during the loop stays for the next release.
        auto released = std::move(waiting);
        // A moved-from vector has unspecified contents, so it is emptied explicitly.
        waiting.clear();
        for (auto& wake : released) wake();
    }
};

// Records the coach turns, sending each (kind, activity, step, attempt) once as the coach does.
struct RecordingNarrator final : OxaActivityNarrating {
    // Grows in step with payloads, one entry per accepted turn, so the same index in both means
    // the same turn.
    std::vector<std::string> sent;
    std::vector<std::string> payloads;
    std::set<std::string> keys;
    // Not filtered by keys, so ending the same step twice would show up as two entries.
    std::vector<std::pair<std::string, std::optional<std::string>>> ended;
    void send(const std::string& kind, const std::string& activity, const std::optional<std::string>& step,
              const std::string& attempt, const std::optional<OxaJSONValue>& payload) {
        // insert reports false for a key already seen, and the turn is dropped. An intro for
        // activity X with no step and attempt a has the key "intro|X||a", so only the first such
        // call is recorded.
        if (!keys.insert(kind + "|" + activity + "|" + step.value_or("") + "|" + attempt).second) return;
        sent.push_back(kind + ":" + step.value_or("-"));
        // A missing payload, a missing member or a value that is not a string is recorded as an
        // empty text, which keeps payloads aligned with sent.
        const OxaJSONValue* fallback = payload ? payload->member("fallbackText") : nullptr;
        payloads.push_back(fallback && fallback->stringValue() ? *fallback->stringValue() : "");
    }
    void introduceActivity(OxaActivityKind, const std::string& id, const std::optional<std::string>& step,
                           const std::string& attempt, const std::optional<OxaJSONValue>& payload) override {
        send("intro", id, step, attempt, payload);
    }
    void giveCheckFeedback(OxaActivityKind, const std::string& id, const std::optional<std::string>& step,
                           const std::string& attempt, const std::optional<OxaJSONValue>& payload,
                           const std::optional<OxaAuthoredLine>&) override {
        send("feedback", id, step, attempt, payload);
    }
    void completeActivity(OxaActivityKind, const std::string& id, const std::optional<std::string>& step,
                          const std::string& attempt, const std::optional<OxaJSONValue>& payload,
                          const std::optional<OxaAuthoredLine>&) override {
        send("completion", id, step, attempt, payload);
    }
    void narrate(const OxaAuthoredLine&) override {}
    void endActivity(const std::string& id, const std::optional<std::string>& step) override { ended.emplace_back(id, step); }
};

class PlaySessionControllerTest : public ::testing::Test {
protected:
    HeldPace pace;
    // Hand 1: the hero deals kings against fives; hand 2: the bot deals.
    std::unique_ptr<PlaySessionController> start(PlayPersona persona, std::optional<PlayLeakFocus> focus = std::nullopt,
                                                 bool paced = true) {
        // The two decks cover hands 1 and 2, and no test deals further than that. An unpaced
        // session gets an empty PlayStreetPace, so only paced sessions can add to pace.waiting.
        return std::make_unique<PlaySessionController>(
            PlaySessionConfiguration{persona, std::move(focus)},
            engineDealing({deckDealing("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s"), deckDealing("Ah 7d", "Qs Qc", "2c 8h 9d 4s 3c")}),
            Uuid::random(), paced ? pace.pace() : PlayStreetPace{});
    }
};

TEST_F(PlaySessionControllerTest, APacedStreetShowsItsStatusAndTheOfferedOptionsDisabled) {
    auto session = start(PlayPersona::callingStation);
    EXPECT_EQ(session->status(), (PlaySessionStatus{"Your decision",
                                                    "Choose the action you think is best. Only legal choices are shown.",
                                                    "Preflop", false}));
    EXPECT_EQ(session->completedHandCount(), 0);
    int changes = 0, dealt = 0;
    QObject::connect(session.get(), &PlaySessionController::changed, [&] { ++changes; });
    QObject::connect(session.get(), &PlaySessionController::nextStreetDealt, [&] { ++dealt; });

    // Read before the raise, because heroLegalActions is empty once the hero has nothing to
    // decide. The same list must come back from offeredActionsWhileDealing while the flop is held.
    const auto offered = session->heroLegalActions();
    session->chooseAction(A::raise, 2.0); // the calling station calls: the flop is awaited
    EXPECT_EQ(session->status(), (PlaySessionStatus{"Dealing the flop", "Both players have acted on this street.",
                                                    "Preflop", false}));
    EXPECT_EQ(session->offeredActionsWhileDealing(), offered);
    EXPECT_TRUE(session->heroLegalActions().empty());
    EXPECT_TRUE(session->hasPendingDeal());
    ASSERT_EQ(pace.waiting.size(), 1u);
    EXPECT_EQ(dealt, 0);

    // The flop and the bot's check both happen before releaseAll returns, so the checks below need
    // no event loop.
    pace.releaseAll();
    EXPECT_EQ(dealt, 1);
    EXPECT_EQ(session->engine().street, Street::flop);
    // The bot (out of position) checked; the hero decides.
    EXPECT_EQ(session->engine().actionHistory.back(), (HURecordedAction{6, Street::flop, A::check, std::nullopt}));
    EXPECT_EQ(session->status().title, "Your decision");
    EXPECT_TRUE(session->offeredActionsWhileDealing().empty());
    EXPECT_FALSE(session->hasPendingDeal());
    // Only a lower bound: the test does not fix how many signals one step sends.
    EXPECT_GE(changes, 2);
}

TEST_F(PlaySessionControllerTest, ANewDealCancelsThePendingStreet) {
    auto session = start(PlayPersona::callingStation);
    session->chooseAction(A::call, 0.5);
    // The station has already checked behind the call, so the flop is awaited and the hero has no
    // decision here. The single wait below shows that this check starts no second one.
    session->chooseAction(A::check, std::nullopt);
    ASSERT_TRUE(session->engine().isAwaitingNextStreet);
    ASSERT_EQ(pace.waiting.size(), 1u);
    session->dealNextHand();
    EXPECT_FALSE(session->hasPendingDeal());
    EXPECT_EQ(session->engine().handNumber, 2);
    // Hand 2: the bot deals and the calling station completes; the hero decides.
    EXPECT_EQ(session->status().title, "Your decision");
    // Hand 1 was left before its flop, yet the count is 1 as soon as hand 2 is dealt.
    EXPECT_EQ(session->completedHandCount(), 1);
    // A copy taken after the new deal, so a card added by the old wake would show as a difference.
    const auto before = session->engine().board;
    pace.releaseAll(); // the old wait wakes and deals nothing into the new hand
    EXPECT_EQ(session->engine().board, before);
    EXPECT_EQ(session->engine().street, Street::preflop);
}

TEST_F(PlaySessionControllerTest, WithoutAPauseStreetsComeAtOnceAndAllInsRunOut) {
    auto session = start(PlayPersona::callingStation, std::nullopt, false);
    session->chooseAction(A::call, 0.5); // the station checks: the flop comes in the same action
    EXPECT_EQ(session->engine().street, Street::flop);
    EXPECT_EQ(session->engine().activeSeat, 1);
    EXPECT_FALSE(session->hasPendingDeal());

    // Raising against the maniac until the hero is all-in: its call runs the board out within
    // the same action, with no pause.
    auto allIn = start(PlayPersona::maniac);
    // The limit of seven raises ends the loop even if the hand never finishes, and the assertion
    // after it then reports that.
    for (int raises = 0; raises < 7 && !allIn->engine().isHandComplete(); ++raises) {
        const auto options = allIn->heroLegalActions();
        ASSERT_EQ(options.back().action, A::raise);
        // The amount comes from the offered option, since chooseAction refuses an amount that was
        // not offered.
        allIn->chooseAction(A::raise, options.back().amount);
    }
    ASSERT_TRUE(allIn->engine().isHandComplete());
    // This session was started with the held pace, so any pause during the run-out would have left
    // a wait here.
    EXPECT_TRUE(pace.waiting.empty());
    EXPECT_EQ(allIn->engine().street, Street::showdown);
    EXPECT_FALSE(allIn->hasPendingDeal());
}

TEST_F(PlaySessionControllerTest, FailuresKeepTheHandAndSetTheSentence) {
    auto session = start(PlayPersona::rock);
    session->chooseAction(A::raise, 2.0); // the rock folds
    ASSERT_TRUE(session->engine().isHandComplete());
    // The raise to $2.00 meets a $1.00 blind, so $1.00 goes back uncalled and the pot is $1.00 +
    // $1.00 = $2.00.
    EXPECT_EQ(session->status().title, "You won $2.00");
    const auto hand = session->engine().actionHistory;
    session->chooseAction(A::check, std::nullopt);
    EXPECT_EQ(session->errorMessage(), "Wait for the opponent to act.");
    EXPECT_EQ(session->engine().actionHistory, hand);

    session->dealNextHand(); // hand 2: the rock, as the button, folds its small blind at once
    // Dealing clears the message left by the refused check.
    EXPECT_FALSE(session->errorMessage());
    EXPECT_TRUE(session->engine().isHandComplete());
    // The rock folds $0.50, which matches only $0.50 of the hero's $1.00 blind, so the pot is
    // $1.00.
    EXPECT_EQ(session->engine().completedHand->title, "You won $1.00");

    auto other = start(PlayPersona::callingStation);
    // The hero already has $0.50 in front, so the call on offer is $0.50. An amount of 1.0, the
    // full size of the bet, matches no option.
    other->chooseAction(A::call, 1.0);
    EXPECT_EQ(other->errorMessage(), "That action is not available in this decision.");
    EXPECT_TRUE(other->engine().actionHistory.empty());
}

TEST_F(PlaySessionControllerTest, NarrationIntroducesOnceAndNarratesEachTakeawayOnce) {
    auto narrator = std::make_shared<RecordingNarrator>();
    auto session = start(PlayPersona::rock);
    session->attachNarration(narrator, true);
    EXPECT_EQ(narrator->sent, (std::vector<std::string>{"intro:-"}));
    EXPECT_EQ(narrator->payloads.front(),
              "You're playing against The Rock. Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.");

    EXPECT_EQ(session->completedHandCount(), 0);
    session->chooseAction(A::raise, 2.0);
    EXPECT_EQ(session->completedHandCount(), 1);
    session->chooseAction(A::fold, std::nullopt); // refused: commits nothing new
    session->attachNarration(narrator, true);    // attaching again sends nothing new either
    // The recorder drops repeated keys, so this list shows that any repeated turn carried the same
    // attempt as the first. A fresh attempt for the same hand would add a second "completion:1".
    EXPECT_EQ(narrator->sent, (std::vector<std::string>{"intro:-", "completion:1"}));
    EXPECT_EQ(narrator->payloads.back(), "**Hand 1 takeaway** — Uncalled bet $1.00 returned to you. You won the $2.00 "
                                         "pot when the opponent folded. Your last decision was to raise to $2.00 "
                                         "preflop.");

    session->dealNextHand();
    // The rock folds hand 2 during the deal, so the expected count is 1 + 1 = 2. The formula would
    // also hold if hand 2 were still open.
    EXPECT_EQ(session->completedHandCount(), 1 + (session->engine().isHandComplete() ? 1 : 0));
    ASSERT_FALSE(narrator->ended.empty());
    // Dealing ends the step of the hand just left, under the same step "1" that its completion
    // carried.
    EXPECT_EQ(narrator->ended.front(), (std::pair<std::string, std::optional<std::string>>{session->activityID(), "1"}));
}

TEST_F(PlaySessionControllerTest, CompletedHandsCountOnlyWhenOver) {
    auto session = start(PlayPersona::callingStation);
    EXPECT_EQ(session->completedHandCount(), 0);
    session->chooseAction(A::fold, std::nullopt);
    EXPECT_EQ(session->completedHandCount(), 1);
    session->dealNextHand();
    // Hand 2 is waiting for the hero, so it adds nothing to the one finished hand.
    EXPECT_EQ(session->completedHandCount(), 1);
}

TEST_F(PlaySessionControllerTest, PromptsFollowTheHand) {
    auto session = start(PlayPersona::callingStation);
    auto labels = [&] {
        std::vector<std::string> result;
        for (const auto& prompt : session->suggestedPrompts()) result.push_back(prompt.label());
        return result;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"Explain this persona", "What changes by street?"}));
    // Each side builds the prompts again, so an id made afresh on every call would fail here.
    EXPECT_EQ(session->suggestedPrompts().front().id(), session->suggestedPrompts().front().id());
    session->chooseAction(A::fold, std::nullopt);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Was that fold right?", "What should I repeat?"}));
    // The takeaway chip keeps one id across renders.
    EXPECT_EQ(session->suggestedPrompts().front().id(), session->suggestedPrompts().front().id());
}

} // namespace
} // namespace oxa
