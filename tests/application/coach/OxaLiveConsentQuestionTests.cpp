/*
 * Starts askers of one shared consent question as coroutines nobody awaits, answers the question
 * from the test body, and reads the outcome from shared records. Prompt and change count are read
 * straight after the calls, while an asker's result is read after the event loop has had turns to
 * resume it. How the prompt is read from JSON is checked separately.
 */
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/live/OxaLiveConsentQuestion.h"

#include "application/leakanalysis/TaskRunner.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

struct AskedAnswer {
    bool done = false;
    bool accepted = false;
};

std::shared_ptr<AskedAnswer> asking(OxaLiveConsentQuestion& question) {
    auto asked = std::make_shared<AskedAnswer>();
    // The question and the record are parameters, not captures: parameters live in the coroutine's
    // frame, while the closure is gone once this statement ends.
    [](OxaLiveConsentQuestion& q, std::shared_ptr<AskedAnswer> into) -> QCoro::Task<void> {
        into->accepted = co_await q.ask();
        into->done = true;
    }(question, asked);
    return asked;
}

void settleConsent() {
    for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
}

class OxaLiveConsentQuestionTests : public ::testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        question.onChange = [this] { ++changes; };
    }
    OxaLiveConsentQuestion question;
    int changes = 0;
};

TEST_F(OxaLiveConsentQuestionTests, TwoAsksShareOnePromptAndOneAnswer) {
    for (const bool choice : {true, false}) {
        // Both rounds use the same question, so the second also shows that an answered question
        // can be asked again.
        changes = 0;
        const auto first = asking(question);
        const auto second = asking(question);
        EXPECT_EQ(question.prompt(), OxaLiveConsentPrompt{});
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(question.answer(choice));
        EXPECT_FALSE(question.prompt());
        EXPECT_EQ(changes, 2);
        settleConsent();
        EXPECT_TRUE(first->done && second->done);
        EXPECT_EQ(first->accepted, choice);
        EXPECT_EQ(second->accepted, choice);
    }
}

TEST_F(OxaLiveConsentQuestionTests, AnAnswerWithoutAPromptIsFalseAndSilent) {
    EXPECT_FALSE(question.answer(true));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(question.prompt());
}

TEST_F(OxaLiveConsentQuestionTests, ANewAskAfterAnAnswerShowsTheDefaultTexts) {
    const auto first = asking(question);
    OxaLiveConsentPrompt edited;
    edited.title = "Changed";
    question.setPrompt(edited);
    // One change came from the ask and one from setPrompt.
    EXPECT_EQ(changes, 2);
    question.answer(false);
    // Asked with no turn of the event loop since the refusal; the first asker must still end with
    // false although the next answer is true.
    const auto again = asking(question);
    ASSERT_TRUE(question.prompt());
    EXPECT_EQ(question.prompt()->title, "Let OXA listen live");
    EXPECT_EQ(question.prompt()->declineTitle, "Not now");
    EXPECT_EQ(question.prompt()->acceptTitle, "Start Live");
    question.answer(true);
    settleConsent();
    EXPECT_FALSE(first->accepted);
    EXPECT_TRUE(again->accepted);
}

TEST_F(OxaLiveConsentQuestionTests, APromptReadsOnlyWithAllFourTexts) {
    const OxaLiveConsentPrompt prompt;
    EXPECT_EQ(OxaContractCoding::decode<OxaLiveConsentPrompt>(OxaContractCoding::encode(prompt)), prompt);
    // A text without declineTitle fails; the unknown key extra is ignored, as the next check
    // shows.
    EXPECT_THROW(OxaContractCoding::decode<OxaLiveConsentPrompt>(
                     R"({"title":"t","message":"m","acceptTitle":"a","extra":1})"),
                 JsonDecodingError);
    EXPECT_EQ(OxaContractCoding::decode<OxaLiveConsentPrompt>(
                  R"({"title":"t","message":"m","acceptTitle":"a","declineTitle":"d","extra":1})")
                  .declineTitle,
              "d");
}

} // namespace
} // namespace oxa::testing
