/*
 * Checks the cards the coach offers after an import or a drill, and the question that asks for
 * consent to live listening. For the cards, the after functions decide whether there is a moment
 * at all and return an empty optional if not, while importComplete builds its card directly. The
 * consent question holds one prompt at a time: asks wait on it, an answer clears it and releases
 * them, and onChange reports both steps. The asynchronous asks are started with start, and settle
 * must run before their results are read.
 */
#include "application/coach/live/OxaLiveConsentQuestion.h"
#include "application/coach/layer/OxaProactiveMoment.h"

#include "application/session/SessionTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

TEST(OxaProactiveMoment, AnImportMomentCountsTheNewHands) {
    const OxaProactiveMoment one = OxaProactiveMoment::importComplete(1);
    EXPECT_EQ(one.title, "Done importing");
    EXPECT_EQ(one.message, "OXAPoker added 1 new hand. Open Dashboard to see what changed.");
    EXPECT_EQ(one.primaryActionTitle, "Show Dashboard");
    EXPECT_EQ(one.action, OxaProactiveMoment::Action{OxaProactiveMoment::Action::OpenDashboard{}});
    EXPECT_EQ(one.handsImported, 1);
    // Counts are grouped by thousands, and the word "hand" is singular for 1 only.
    EXPECT_EQ(OxaProactiveMoment::importComplete(2500).message,
              "OXAPoker added 2,500 new hands. Open Dashboard to see what changed.");
    EXPECT_EQ(OxaProactiveMoment::importComplete(1000).message,
              "OXAPoker added 1,000 new hands. Open Dashboard to see what changed.");
    // No new hands means no card, so callers must test the optional before use.
    EXPECT_FALSE(OxaProactiveMoment::afterImport(0));
    // Two moments with the same content still get different ids.
    EXPECT_NE(OxaProactiveMoment::importComplete(1).id, one.id);
}

// The files the import refused are counted after its message, so a card of new hands never
// reads as the whole story.
TEST(OxaProactiveMoment, AnImportMomentCountsTheFilesItCouldNotImport) {
    const std::string told = "OXAPoker added 1 new hand. Open Dashboard to see what changed.";
    const std::vector<std::pair<int, std::string>> cases{
        {0, told},
        {1, told + " 1 file could not be imported."},
        {3, told + " 3 files could not be imported."},
        {1204, told + " 1,204 files could not be imported."},
    };
    for (const auto& [failed, message] : cases) {
        SCOPED_TRACE(failed);
        EXPECT_EQ(OxaProactiveMoment::importComplete(1, failed).message, message);
        // The failed count has to pass through afterImport unchanged, so the decision path and the
        // direct call give the same message. The number of hands stays 1 whatever the number of
        // failed files.
        const auto after = OxaProactiveMoment::afterImport(1, failed);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->message, message);
        EXPECT_EQ(after->handsImported, 1);
    }
    EXPECT_FALSE(OxaProactiveMoment::afterImport(0, 3)) << "no hands, no card: the import's own report tells it";
}

// A moment needs at least two wrong answers and an accuracy strictly under 80 %. With 3 right and
// 1 wrong the accuracy is 75 %, low enough, but one mistake is not a repeat. With 8 right and 2
// wrong there are enough mistakes, but the accuracy sits on the limit.
TEST(OxaProactiveMoment, ADrillMomentNeedsARepeatedWeakness) {
    struct Case {
        int correct;
        int wrong;
        // Zero is a real value here: two wrong answers out of two give a moment with 0 %, unlike
        // an empty optional.
        std::optional<int> percent; // none: no moment
    };
    const std::vector<Case> cases = {
        {9, 3, 75},          // 0.75: under 80 %
        {10, 2, std::nullopt}, // 0.833
        {5, 3, 63},          // 0.625 rounds half away from zero
        {0, 1, std::nullopt},  // fewer than two answers
        {3, 1, std::nullopt},  // one wrong answer
        {8, 2, std::nullopt},  // exactly 80 %
        {0, 2, 0},
    };
    for (const Case& c : cases) {
        // The outcome takes the total before the correct answers, so right and wrong are added
        // first: 9 and 3 become 12 and 9.
        const OxaProactiveMoment::DrillOutcome outcome{"limp", static_cast<size_t>(c.correct + c.wrong),
                                                       static_cast<size_t>(c.correct)};
        const auto moment = OxaProactiveMoment::afterDrill(outcome, "Open limping");
        // Stops the test on a mismatch, so the lines below never read an empty moment.
        ASSERT_EQ(moment.has_value(), c.percent.has_value()) << c.correct << "/" << c.wrong;
        if (!moment) continue;
        EXPECT_EQ(moment->accuracyPercent, c.percent);
        EXPECT_EQ(moment->message, "That drill exposed Open limping again. Want to review the evidence hands?");
        EXPECT_EQ(moment->action, OxaProactiveMoment::Action{OxaProactiveMoment::Action::OpenLeak{"limp"}});
        EXPECT_EQ(rawValue(moment->trigger), "drill_complete");
    }
}

TEST(OxaLiveConsentQuestion, OneAnswerReleasesEveryWaitingAskInOrder) {
    OxaLiveConsentQuestion question;
    std::vector<std::string> heard;
    // Reads the prompt from inside the callback, so the expected words also prove that the prompt
    // has already changed when onChange runs.
    question.onChange = [&] { heard.push_back(question.prompt() ? "shown" : "cleared"); };
    const auto first = start(question.ask());
    const auto second = start(question.ask());
    // Two asks, one prompt, one change.
    EXPECT_EQ(heard, std::vector<std::string>{"shown"});
    EXPECT_EQ(question.prompt(), OxaLiveConsentPrompt{});

    // Returns true because a prompt was showing. The prompt is cleared within this call, before
    // settle lets the waiting asks finish.
    EXPECT_TRUE(question.answer(true));
    EXPECT_FALSE(question.prompt());
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "cleared"}));
    settle();
    // Both must be done before their values are read, and both received the same yes.
    ASSERT_TRUE(first->done && second->done);
    EXPECT_TRUE(*first->value);
    EXPECT_TRUE(*second->value);

    // Without a prompt an answer changes nothing.
    EXPECT_FALSE(question.answer(false));
    EXPECT_EQ(heard.size(), 2u);

    // A new ask shows the default texts again.
    const auto third = start(question.ask());
    ASSERT_TRUE(question.prompt());
    EXPECT_EQ(question.prompt()->title, "Let OXA listen live");
    EXPECT_EQ(question.prompt()->declineTitle, "Not now");
    // A refusal also counts as an answer: the call returns true, and the false reaches the ask as
    // its value.
    EXPECT_TRUE(question.answer(false));
    settle();
    EXPECT_FALSE(*third->value);
}

TEST(OxaLiveConsentQuestion, ThePromptNeedsAllFourTexts) {
    const OxaLiveConsentPrompt prompt{"T", "M", "A", "D"};
    EXPECT_EQ(json::dump(Json(prompt)), R"({"acceptTitle":"A","declineTitle":"D","message":"M","title":"T"})");
    // An unknown key such as x is ignored, while a missing declineTitle throws instead of falling
    // back to the default text.
    EXPECT_EQ(json::decode<OxaLiveConsentPrompt>(json::parse(R"({"title":"T","message":"M","acceptTitle":"A","declineTitle":"D","x":1})")),
              prompt);
    EXPECT_THROW(json::decode<OxaLiveConsentPrompt>(json::parse(R"({"title":"T","message":"M","acceptTitle":"A"})")),
                 JsonDecodingError);
}

} // namespace
} // namespace oxa
