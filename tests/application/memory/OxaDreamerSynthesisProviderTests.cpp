/*
 * Checks how OxaDreamerSynthesisProvider turns a model reply into memory mutations, how it builds
 * the request payload, and how its errors are classified. Replies go through readReply, which
 * folds a result or a failure into one value, so a single table covers both outcomes. Payload
 * tests start from inputWithEntries, whose lists grow with one count. The remaining tests look at
 * a provider that has no layer to ask and at the statuses that count as transient.
 */
#include "application/memory/OxaDreamerSynthesisProvider.h"

#include "application/leakanalysis/TaskRunner.h"
#include "application/memory/MemorySynthesisError.h"

#include <gtest/gtest.h>

#include <variant>

namespace oxa {
namespace {

using MutationOp = MemoryMutation::Operation;
using MutationEvidence = MemoryMutation::Evidence;

// The same text is spelled out in the JSON replies and in the expected payload, so changing it
// here means changing it there too.
const Uuid replyTarget = *Uuid::parse("0B5E1F2A-3C4D-4E5F-8A6B-7C8D9E0F1A2B");

// The defaults stand for members absent from a reply. Fields not set here keep the defaults of
// MemoryMutation, so the expected values also pin what the parser leaves untouched.
MemoryMutation proposedMutation(MutationOp op, MemoryCategory category, double confidence, std::string content = "",
                        std::optional<std::string> key = std::nullopt) {
    MemoryMutation value;
    value.op = op;
    value.category = category;
    value.confidence = confidence;
    value.content = std::move(content);
    value.key = std::move(key);
    return value;
}

// What a reply reads as: the proposals, or the failure's description.
using ReplyReading = std::variant<std::vector<MemoryMutation>, std::string>;

// Catches MemorySynthesisError alone; another exception type escapes and fails the test instead of
// passing for an expected failure.
ReplyReading readReply(std::string_view reply) {
    try {
        return OxaDreamerSynthesisProvider::parseProposals(reply);
    } catch (const MemorySynthesisError& error) {
        return error.description();
    }
}

const std::string noOutputText = "Memory synthesis returned no usable output.";

// Two levels of strictness are pinned. A reply without a usable proposals array fails as a whole,
// while a bad entry inside the array is dropped and its neighbours are kept in order.
TEST(OxaDreamerSynthesisProviderTest, ReplyGrammar) {
    // The leading space in the key is deliberate: a key with visible characters is kept as sent,
    // whereas one made of spaces becomes no key.
    auto keyed = proposedMutation(MutationOp::add, MemoryCategory::goals, 0.8, "Wants to reach NL50.", " goal");
    // Expected for two entries: one that has just structured_value, and one whose structuredValue
    // is the number 3. A value that is not a string does not count as present, so the snake case
    // spelling is used. A blank string does count, and then yields no value.
    auto structuredCamel = proposedMutation(MutationOp::add, MemoryCategory::skillLevel, 0.9);
    structuredCamel.structuredValue = "advanced";
    // Expected when targetID is the number 7, which lets target_id through. The string "memory-1"
    // is taken as the answer although it is no UUID, so that entry ends up without a target.
    auto targeted = proposedMutation(MutationOp::confirm, MemoryCategory::mindset, 0.5);
    targeted.targetID = replyTarget;
    // The outer spaces stay in the expected content: a text within the length limit is not
    // trimmed.
    auto full = proposedMutation(MutationOp::update, MemoryCategory::logistics, 0.6, "  Plays evenings.  ");
    full.evidence = MutationEvidence::recentUserStatement;
    full.note = "said on Tuesday";
    full.targetID = replyTarget;
    // Long enough to tell trimming first from cutting first. The reply puts two spaces before
    // these 1200 characters; trimming and then cutting leaves 1000 x, while cutting first would
    // keep the two spaces and 998 x.
    const std::string longText(1200, 'x');
    struct Row {
        const char* name;
        std::string reply;
        ReplyReading expected;
    };
    // The first rows show that the JSON is taken from the first opening brace to the last closing
    // one: prose around one object is harmless, but two objects with "and" between them form
    // invalid JSON. Names of operations and categories match by exact case. Confidence must lie in
    // 0 to 1 with both ends allowed, so 1 passes and 1.2 and -0.1 drop their entries; the string
    // "0.5" reads as 0, which is in range, so its entry stays.
    const std::vector<Row> rows{
        {"prose around an empty list", "Here you go:\n{\"proposals\": []}\nThanks!", std::vector<MemoryMutation>{}},
        {"two objects span invalid JSON", "{\"proposals\": []} and {\"proposals\": []}", noOutputText},
        {"closing brace before the opening one", "} nothing {", noOutputText},
        {"no braces", "I have nothing to add.", noOutputText},
        {"proposals is an object", "{\"proposals\": {}}", noOutputText},
        {"proposals is a string", "{\"proposals\": \"none\"}", noOutputText},
        {"no proposals member", "{\"changes\": []}", noOutputText},
        {"capitalised op dropped, others kept",
         R"({"proposals": [{"op": "Add", "category": "goals", "confidence": 0.9, "content": "A"},
                           {"op": "add", "category": "goals", "confidence": 0.8, "content": "Wants to reach NL50.", "key": " goal"}]})",
         std::vector<MemoryMutation>{keyed}},
        {"unknown category dropped",
         R"({"proposals": [{"op": "add", "category": "Goals", "confidence": 0.9}, {"op": "add", "category": "bankroll"}]})",
         std::vector<MemoryMutation>{}},
        {"integer confidence 1 accepted, 1.2 and -0.1 dropped",
         R"({"proposals": [{"op": "add", "category": "goals", "confidence": 1},
                           {"op": "add", "category": "goals", "confidence": 1.2},
                           {"op": "add", "category": "goals", "confidence": -0.1}]})",
         std::vector<MemoryMutation>{proposedMutation(MutationOp::add, MemoryCategory::goals, 1.0)}},
        {"confidence as a string counts as 0",
         R"({"proposals": [{"op": "expire", "category": "mindset", "confidence": "0.5"}]})",
         std::vector<MemoryMutation>{proposedMutation(MutationOp::expire, MemoryCategory::mindset, 0)}},
        {"key of spaces gives none",
         R"({"proposals": [{"op": "add", "category": "goals", "confidence": 0.5, "key": "   "}]})",
         std::vector<MemoryMutation>{proposedMutation(MutationOp::add, MemoryCategory::goals, 0.5)}},
        {"structuredValue wins over structured_value, even blank",
         R"({"proposals": [{"op": "add", "category": "skill_level", "confidence": 0.9, "structuredValue": " ", "structured_value": "advanced"},
                           {"op": "add", "category": "skill_level", "confidence": 0.9, "structured_value": "advanced"},
                           {"op": "add", "category": "skill_level", "confidence": 0.9, "structuredValue": 3, "structured_value": "advanced"}]})",
         std::vector<MemoryMutation>{proposedMutation(MutationOp::add, MemoryCategory::skillLevel, 0.9), structuredCamel,
                                     structuredCamel}},
        {"targetID not a UUID hides a valid target_id",
         R"({"proposals": [{"op": "confirm", "category": "mindset", "confidence": 0.5, "targetID": "memory-1", "target_id": "0B5E1F2A-3C4D-4E5F-8A6B-7C8D9E0F1A2B"},
                           {"op": "confirm", "category": "mindset", "confidence": 0.5, "targetID": 7, "target_id": "0B5E1F2A-3C4D-4E5F-8A6B-7C8D9E0F1A2B"}]})",
         std::vector<MemoryMutation>{proposedMutation(MutationOp::confirm, MemoryCategory::mindset, 0.5), targeted}},
        {"every member read, unknown evidence is mixed",
         R"({"proposals": [{"op": "update", "category": "logistics", "confidence": 0.6, "content": "  Plays evenings.  ",
                            "evidence": "recent_user_statement", "note": "said on Tuesday", "targetID": "0B5E1F2A-3C4D-4E5F-8A6B-7C8D9E0F1A2B", "extra": true},
                           {"op": "add", "category": "goals", "confidence": 0.5, "evidence": "recent-user-statement"},
                           "not an object"]})",
         std::vector<MemoryMutation>{full, proposedMutation(MutationOp::add, MemoryCategory::goals, 0.5)}},
        {"texts beyond 1000 characters are cut after trimming",
         R"({"proposals": [{"op": "add", "category": "goals", "confidence": 0.5, "content": "  )" + longText +
             R"(", "note": ")" + longText + R"("}]})",
         [&] {
             // Exactly 1000 characters remain, with no ellipsis or other mark added at the cut.
             auto cut = proposedMutation(MutationOp::add, MemoryCategory::goals, 0.5, std::string(1000, 'x'));
             // The note obeys the same limit as the content.
             cut.note = std::string(1000, 'x');
             return std::vector<MemoryMutation>{cut};
         }()},
    };
    // A mismatch does not stop the loop, so one run reports all failing rows by name.
    for (const auto& row : rows) EXPECT_EQ(readReply(row.reply), row.expected) << row.name;
}

// With 0 the four counted lists are empty, while the name and the one profile line are still set.
// Active memories get no key and dismissed ones do, so both forms pass through the payload.
MemorySynthesisInput inputWithEntries(size_t entries) {
    MemorySynthesisInput value;
    value.heroUsername = "Ann";
    for (size_t i = 0; i < entries; ++i) {
        value.recentChat.push_back("player: line " + std::to_string(i));
        value.recentActivity.push_back("Title: body " + std::to_string(i));
        // Random ids suffice because the tests that use these entries compare counts and chat
        // text, not ids.
        value.existingMemories.push_back({Uuid::random(), MemoryCategory::goals, std::nullopt, "memory", MemoryProvenance::Source::chatDreamed});
        value.suppressedMemories.push_back({Uuid::random(), MemoryCategory::mindset, "key", "dismissed", MemoryProvenance::Source::onboarding});
    }
    value.profileContext = {"Top current leaks: a, b"};
    return value;
}

// Comparing the whole object also proves what is left out: the input carries a user name, and no
// member of the payload holds it.
TEST(OxaDreamerSynthesisProviderTest, PayloadCarriesFiveMembersAndEveryEntry) {
    // This entry holds a key and the next one holds nullopt. The payload writes a key member for
    // the first and omits it for the second, rather than writing null.
    const auto withKey = MemorySynthesisInput::ExistingMemory{replyTarget, MemoryCategory::skillLevel, std::string(),
                                                             "Describes themselves as a beginner player.",
                                                             MemoryProvenance::Source::onboarding};
    auto small = inputWithEntries(0);
    small.existingMemories = {withKey, {replyTarget, MemoryCategory::logistics, std::nullopt, "Plays evenings.",
                                        MemoryProvenance::Source::userStated}};
    const auto payload = OxaDreamerSynthesisProvider::payload(small);
    EXPECT_EQ(payload, OxaJSONValue::object({
                           {"recentLines", OxaJSONValue::Array{}},
                           {"observations", OxaJSONValue::Array{}},
                           {"activeMemory", OxaJSONValue::array({
                                                OxaJSONValue::object({{"id", "0B5E1F2A-3C4D-4E5F-8A6B-7C8D9E0F1A2B"},
                                                                      {"category", "skill_level"},
                                                                      {"content", "Describes themselves as a beginner player."},
                                                                      {"source", "onboarding"},
                                                                      {"key", ""}}),
                                                OxaJSONValue::object({{"id", "0B5E1F2A-3C4D-4E5F-8A6B-7C8D9E0F1A2B"},
                                                                      {"category", "logistics"},
                                                                      {"content", "Plays evenings."},
                                                                      {"source", "user_stated"}}),
                                            })},
                           {"dismissedMemory", OxaJSONValue::Array{}},
                           {"profileContext", OxaJSONValue::array({"Top current leaks: a, b"})},
                       }));

    // Checks that long lists are not capped: 400 entries go in and 400 must come out.
    const auto large = OxaDreamerSynthesisProvider::payload(inputWithEntries(400));
    // profileContext is not in this list because inputWithEntries gives it one line whatever the
    // count.
    for (const char* member : {"recentLines", "observations", "activeMemory", "dismissedMemory"})
        EXPECT_EQ(large.member(member)->arrayValue()->size(), 400u) << member;
    // Numbering starts at 0, so the last of 400 lines is 399; finding it at the back shows that
    // the input order is kept.
    EXPECT_EQ(*large.member("recentLines")->arrayValue()->back().stringValue(), "player: line 399");
}

// A default constructed reference offers no layer. The provider must report this as status 503,
// which classifies as transient, so callers can treat a missing coach like an outage.
TEST(OxaDreamerSynthesisProviderTest, WithoutALayerTheServiceIsUnavailable) {
    OxaDreamerSynthesisProvider provider(std::make_shared<OxaLayerReference>());
    try {
        runTask(provider.synthesize(inputWithEntries(1)));
        // Reached when synthesize returns normally; without it the test would pass though nothing
        // was thrown.
        ADD_FAILURE() << "answered without a coach";
    } catch (const MemorySynthesisError& error) {
        EXPECT_EQ(error.description(), "Memory synthesis request failed (status 503).");
        EXPECT_TRUE(error.isTransientProviderFailure());
    }
}

// Transient means status 429 or 500 to 599. The rows sit on the edges: 500 and 599 are inside, 499
// and 600 just outside. A reply without output is not transient.
TEST(OxaDreamerSynthesisProviderTest, ErrorClassifications) {
    struct Row {
        MemorySynthesisError error;
        bool transient;
    };
    const std::vector<Row> rows{{MemorySynthesisError::requestFailed(503), true},
                                {MemorySynthesisError::requestFailed(429), true},
                                {MemorySynthesisError::requestFailed(500), true},
                                {MemorySynthesisError::requestFailed(599), true},
                                {MemorySynthesisError::requestFailed(499), false},
                                {MemorySynthesisError::requestFailed(600), false},
                                {MemorySynthesisError::noOutput(), false}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.error.isTransientProviderFailure(), row.transient) << row.error.description();
        // Reporting is the exact opposite of transient, so one expected flag per row checks both
        // methods.
        EXPECT_EQ(row.error.shouldReportToErrorMonitoring(), !row.transient) << row.error.description();
    }
}

} // namespace
} // namespace oxa
