/*
 * Checks the values sent along with a coaching turn: scope memories, the scope's start, the turn's
 * input and the transcript entries. Their constructors bring oversized or out-of-range values
 * within bounds instead of refusing them, while decoding rejects malformed JSON with a typed
 * error. Encoded text is compared as whole strings, which fixes the key order, the raw names and
 * the absence of keys for unset values.
 */
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/contract/OxaScopeStart.h"
#include "application/coach/channel/OxaTranscriptEntry.h"
#include "application/coach/channel/OxaTurnInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

// The second argument is left unset, and the encoded form further down accordingly has no key for
// it.
OxaScopeMemory memory(double confidence, std::string_view content = "Plays 6-max cash") {
    return OxaScopeMemory("goals", std::nullopt, content, confidence, "user_stated");
}

TEST(OxaScopeMemory, ClampsItsConfidenceAndCutsItsContent) {
    // The bounds 0 and 1 are themselves valid and pass unchanged; -0.5 is raised to 0 and 1.7
    // lowered to 1.
    const std::vector<std::pair<double, double>> confidences{{-0.5, 0}, {0, 0}, {0.42, 0.42}, {1, 1}, {1.7, 1}};
    for (const auto& [given, held] : confidences) EXPECT_EQ(memory(given).confidence(), held) << given;
    EXPECT_EQ(memory(0.5, std::string(401, 'm')).content(), std::string(400, 'm'));
}

TEST(OxaScopeStart, KeepsTheFirstMemoriesAndObservationsWithinBounds) {
    std::vector<OxaScopeMemory> thirty;
    for (int i = 0; i < 30; ++i) thirty.push_back(memory(0.5, "m" + std::to_string(i)));
    std::vector<std::string> seven{std::string(350, 'o'), "b", "c", "d", "e", "f", "g"};
    const OxaScopeStart start(thirty, seven, std::nullopt, std::nullopt, std::nullopt);
    // Surplus items are dropped from the end: of m0 to m29 the last one kept is m23, and of seven
    // observations "g" goes. Each observation is also cut on its own, here from 350 to 300
    // characters.
    ASSERT_EQ(start.memories()->size(), 24u);
    EXPECT_EQ(start.memories()->back().content(), "m23");
    ASSERT_EQ(start.observations()->size(), 6u);
    EXPECT_EQ(start.observations()->front(), std::string(300, 'o'));
    EXPECT_EQ(start.observations()->back(), "f");

    // An empty preferences object is still a value, so its key is written.
    EXPECT_EQ(OxaContractCoding::encode(OxaScopeStart(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                      OxaScopePreferences{})),
              R"({"preferences":{}})")
        << "no memories, no \"memories\" key";
    // An empty list differs from an unset one: it is written as `[]`, so a reader can tell "no
    // memories" from "not given".
    EXPECT_EQ(OxaContractCoding::encode(OxaScopeStart(std::vector<OxaScopeMemory>{}, std::nullopt,
                                                      OxaJSONValue::object({{"vpip", 24.5}}), std::nullopt,
                                                      std::nullopt)),
              R"({"memories":[],"profileSummary":{"vpip":24.5}})");
    EXPECT_EQ(OxaContractCoding::encode(memory(0.42)),
              R"({"category":"goals","confidence":0.42,"content":"Plays 6-max cash","provenance":"user_stated"})");
}

TEST(OxaTurnInput, CutsItsTextAndWritesOnlyTheKeysItHas) {
    const OxaTurnInput long_(OxaTurnKind::playerText, std::string(5000, 't'));
    EXPECT_EQ(long_.text(), std::string(4000, 't'));
    EXPECT_EQ(OxaContractCoding::encode(OxaTurnInput(OxaTurnKind::dreamer)), R"({"kind":"dreamer"})");
    // Keys come out in alphabetical order whatever the order of the arguments, and the kind is
    // written by its snake-case raw name.
    EXPECT_EQ(OxaContractCoding::encode(OxaTurnInput(OxaTurnKind::activityIntro, std::nullopt, std::nullopt,
                                                     OxaActivityKind::lesson, std::string("L1"), std::nullopt,
                                                     std::string("L1:1"), std::nullopt, std::nullopt,
                                                     OxaJSONValue::object({{"fallbackText", "Hi"}}))),
              R"({"activityID":"L1","activityKind":"lesson","attemptKey":"L1:1","kind":"activity_intro","payload":{"fallbackText":"Hi"}})");
    // Every argument is set, so a field lost in either direction breaks the equality. The payload
    // is a bare number, which shows that it need not be an object.
    const OxaTurnInput full(OxaTurnKind::elementQuestion, std::string("What is this?"), std::string("dashboard.play"),
                            OxaActivityKind::drill, std::string("D"), std::string("s"), std::string("k"),
                            std::string("hover"), std::string("M"), OxaJSONValue(3));
    EXPECT_EQ(OxaContractCoding::decode<OxaTurnInput>(OxaContractCoding::encode(full)), full);
}

TEST(OxaTurnInput, KnowsItsActivityTurns) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"activity_intro", true}, {"check_feedback", true}, {"completion", true},
        {"player_text", false},   {"push_to_talk", false},  {"element_question", false},
        {"proactive", false},     {"discuss", false},       {"dreamer", false},
    };
    // Going through the raw names also checks that each one is recognised; the assertion must come
    // before the optional is dereferenced.
    for (const auto& [raw, isActivity] : cases) {
        const auto kind = oxaTurnKindFromRaw(raw);
        ASSERT_TRUE(kind) << raw;
        EXPECT_EQ(OxaTurnInput(*kind).isActivityTurn(), isActivity) << raw;
    }
}

TEST(OxaTranscriptEntry, CutsItsTextAndCarriesItsInstantAsText) {
    // The 789 milliseconds must survive as ".789Z", or the decoded entry would not equal the one
    // written.
    const Date at = dateFromCivil({2024, 5, 1, 12, 34, 56, 789});
    const OxaTranscriptEntry entry(OxaTranscriptRole::oxa, std::string(2500, 'r'), at);
    EXPECT_EQ(entry.text(), std::string(2000, 'r'));
    const OxaTranscriptEntry interrupted(OxaTranscriptRole::oxa, "Half", at, std::string("lesson-1"), true);
    const std::string written = OxaContractCoding::encode(interrupted);
    EXPECT_EQ(written,
              R"({"activityID":"lesson-1","at":"2024-05-01T12:34:56.789Z","interrupted":true,"role":"oxa","text":"Half"})");
    EXPECT_EQ(OxaContractCoding::decode<OxaTranscriptEntry>(written), interrupted);

    // A bad value and a missing key are told apart: a date without a time and an unknown role are
    // corrupt data, while an entry without text reports a key that was not found.
    const struct {
        const char* text;
        JsonDecodingError::Kind kind;
    } refused[] = {
        {R"({"role":"oxa","text":"x","at":"2024-05-01"})", JsonDecodingError::Kind::dataCorrupted},
        {R"({"role":"coach","text":"x","at":"2024-05-01T12:34:56Z"})", JsonDecodingError::Kind::dataCorrupted},
        {R"({"role":"oxa","at":"2024-05-01T12:34:56Z"})", JsonDecodingError::Kind::keyNotFound},
    };
    for (const auto& c : refused) {
        try {
            OxaContractCoding::decode<OxaTranscriptEntry>(c.text);
            // Reached only if decoding succeeds, which would otherwise let the row pass unnoticed.
            // An exception of another type is not caught here, and GoogleTest reports it as a
            // failure.
            ADD_FAILURE() << c.text;
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.text;
        }
    }
}

} // namespace
} // namespace oxa
