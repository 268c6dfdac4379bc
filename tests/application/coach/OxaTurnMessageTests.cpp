/*
 * Pins the JSON form of the turn stream in both directions. Client messages go through
 * OxaContractCoding and are read back, while server frames are decoded from literal text and some
 * are encoded again. Small builders supply one turn with fixed values, so a test changes just the
 * part it is about. Messages are compared whole, and encoded text is compared with exact strings
 * or key lists, which makes key order and absent keys part of the contract. Input that must be
 * refused has to surface as JsonDecodingError, in a few cases with a fixed description.
 */
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/channel/OxaTurnClientMessage.h"
#include "application/coach/channel/OxaTurnServerMessage.h"
#include "support/Date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

// Gives the same values on each call, so two turns built separately carry equal snapshots and
// differ just where a test makes them differ.
OxaScreenSnapshot turnTestSnapshot() {
    return OxaScreenSnapshot(1, 4, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                             OxaSnapshotFacts(OxaFactsKind::dashboardHome, {{"hands", 12}}),
                             OxaParticipationState::listen);
}

std::vector<OxaTranscriptEntry> numberedEntries(int count) {
    std::vector<OxaTranscriptEntry> entries;
    for (int i = 1; i <= count; ++i)
        entries.emplace_back(i % 2 ? OxaTranscriptRole::player : OxaTranscriptRole::oxa, "line " + std::to_string(i),
                             Date{1000.0 + i});
    return entries;
}

// Leaves scope, scope start and personal context absent, which makes this the smallest turn the
// tests encode. The tail is taken by value and moved on, so a caller's own list stays whole and
// can be compared with what the message kept.
OxaTurnMessage minimalTurn(std::vector<OxaTranscriptEntry> tail = {}) {
    return OxaTurnMessage("turn-1", "device-1", OxaPlatform::linux, "1.4.0", std::string(64, 'a'), std::nullopt,
                          turnTestSnapshot(), std::move(tail), OxaTurnInput(OxaTurnKind::playerText, "Why fold?"),
                          std::nullopt, std::nullopt, false);
}

// The result is built from the encoded text alone, so a field the encoder drops cannot come back
// by another way. The parameter is the wrapping type, which lets a caller pass one of the concrete
// messages and have it converted.
OxaTurnClientMessage readBack(const OxaTurnClientMessage& message) {
    return OxaContractCoding::decode<OxaTurnClientMessage>(OxaContractCoding::encode(message));
}

// Lists the top-level keys alone. Keys inside nested objects such as the snapshot or the turn
// input do not appear, so the expected lists stay short and do not change when a nested type gains
// a field.
std::vector<std::string> keysOf(const std::string& encoded) {
    std::vector<std::string> keys;
    const Json object = json::parse(encoded);
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

TEST(OxaTurnClientMessageTests, EveryMessageReadsBackEqual) {
    // Fills the optionals that minimalTurn leaves out. The scope start holds just one of its five
    // values, so absent members inside a present object make the round trip too.
    OxaTurnMessage full("turn-2", "device-1", OxaPlatform::linux, "1.4.0", std::string(64, 'b'), "scope-1",
                        turnTestSnapshot(), numberedEntries(3), OxaTurnInput(OxaTurnKind::playerText, "Hi"),
                        OxaScopeStart(std::nullopt, std::vector<std::string>{"Folds a lot"}, std::nullopt, std::nullopt,
                                      std::nullopt),
                        OxaPersonalContext{OxaPartOfDay::late, true, 3}, true);
    // Tool results and outcomes each come twice, once with a result and once without, because a
    // present and an absent optional take different paths through both the writer and the reader.
    const std::vector<OxaTurnClientMessage> messages{
        minimalTurn(),
        full,
        OxaToolResultMessage("req-1", true, OxaJSONValue::object({{"hands", 3}}), std::nullopt),
        OxaToolResultMessage("req-2", false, std::nullopt, std::string("No such hand.")),
        OxaOutcomeMessage("op-1", OxaOperationState::unknown, std::nullopt),
        OxaOutcomeMessage("op-2", OxaOperationState::failed, OxaJSONValue::object({{"reason", "Busy"}})),
        OxaCancelMessage("turn-1"),
        OxaManifestMessage(std::string(64, 'c'), OxaManifest{OxaPlatform::linux, "1.4.0", {}}),
    };
    for (const auto& message : messages) {
        // The comparison runs in a loop, so its line number would not tell which message failed;
        // the trace adds the type to the failure output.
        SCOPED_TRACE(std::string(message.type()));
        EXPECT_EQ(readBack(message), message);
    }
}

TEST(OxaTurnClientMessageTests, KeysComeSortedAndAbsentOptionalsAreLeftOut) {
    struct Case {
        const char* name;
        OxaTurnClientMessage message;
        // Compared as a vector, so order counts as well as content.
        std::vector<std::string> keys;
    };
    // Starts from the same turn as the first row and sets three optionals afterwards. The expected
    // list therefore grows from 11 keys to 14, by personal, scopeID and scopeStart and nothing
    // else.
    OxaTurnMessage withEverything = minimalTurn();
    withEverything.scopeID = "scope-1";
    // An empty scope start still counts as present. Its key must be written because the optional
    // holds a value, whatever that value contains.
    withEverything.scopeStart = OxaScopeStart();
    withEverything.personal = OxaPersonalContext{OxaPartOfDay::morning, false, 0};
    const std::vector<Case> cases{
        {"a turn with nothing optional", minimalTurn(),
         {"appVersion", "contractVersion", "deviceSession", "manifestHash", "platform", "snapshot", "speech",
          "transcriptTail", "turn", "turnID", "type"}},
        {"a turn with every optional", withEverything,
         {"appVersion", "contractVersion", "deviceSession", "manifestHash", "personal", "platform", "scopeID",
          "scopeStart", "snapshot", "speech", "transcriptTail", "turn", "turnID", "type"}},
        {"a tool result with a result", OxaToolResultMessage("r", true, OxaJSONValue(1), std::nullopt),
         {"ok", "requestID", "result", "type"}},
        {"a cancel", OxaCancelMessage("turn-1"), {"turnID", "type"}},
        {"an outcome without a result", OxaOutcomeMessage("op", OxaOperationState::running, std::nullopt),
         {"operationID", "state", "type"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keysOf(OxaContractCoding::encode(row.message)), row.keys);
    }
    // The key lists above say nothing about values. Here the empty tail must be written as an
    // empty array, unlike an absent optional, which loses its key, and contractVersion must be 1
    // although no constructor argument supplies it.
    const Json turn = json::parse(OxaContractCoding::encode(OxaTurnClientMessage(minimalTurn())));
    EXPECT_EQ(turn["contractVersion"], 1);
    EXPECT_EQ(turn["type"], "turn");
    EXPECT_EQ(turn["platform"], "linux");
    EXPECT_EQ(turn["transcriptTail"], Json::array());
}

TEST(OxaTurnClientMessageTests, TheTurnKeepsTheNewest24EntriesAndTheToolErrorIsCut) {
    const auto tail30 = numberedEntries(30);
    const OxaTurnMessage longer = minimalTurn(tail30);
    // Has to be an ASSERT: front() and back() on an empty vector are undefined, so a wrong size
    // must end the test before they run.
    ASSERT_EQ(longer.transcriptTail.size(), 24u);
    EXPECT_EQ(longer.transcriptTail.front(), tail30[6]);
    EXPECT_EQ(longer.transcriptTail.back(), tail30[29]);
    // Exactly 24 is the boundary, where nothing may be cut.
    EXPECT_EQ(minimalTurn(numberedEntries(24)).transcriptTail.size(), 24u);

    // The cut happens when the message is constructed, not when it is encoded: the field itself
    // already holds 400 of the 1000 characters.
    const OxaToolResultMessage cut("r", false, std::nullopt, std::string(1000, 'e'));
    EXPECT_EQ(cut.error, std::string(400, 'e'));
    // A result that holds JSON null is not the same as no result. The optional has a value, so the
    // writer emits "result":null, but the reader turns that null into an empty optional. Such a
    // message therefore changes on its way through the text.
    const OxaToolResultMessage nullResult("r", true, OxaJSONValue(), std::nullopt);
    EXPECT_EQ(OxaContractCoding::encode(OxaTurnClientMessage(nullResult)),
              R"({"ok":true,"requestID":"r","result":null,"type":"tool_result"})");
    const auto read = readBack(nullResult);
    EXPECT_FALSE(std::get<OxaToolResultMessage>(read.value()).result) << "a null result reads as absent";
}

TEST(OxaTurnClientMessageTests, ReadingRefusesWhatIsNoClientMessage) {
    struct Case {
        const char* frame;
        const char* description; // empty: any decoding error
    };
    // The rows are, in order, an unknown type, no type, a type that is not a string, a state
    // outside the known ones and a missing required field. The wording is pinned just for the
    // unknown type, so the others may change their text freely.
    const std::vector<Case> cases{
        {R"({"type":"hello","turnID":"t"})", "Unknown turn stream client message type hello"},
        {R"({"turnID":"t"})", ""},
        {R"({"type":7})", ""},
        {R"({"type":"outcome","operationID":"o","state":"pending"})", ""},
        {R"({"type":"cancel"})", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.frame);
        // A try block is used in place of EXPECT_THROW because the description has to be read from
        // the caught error.
        try {
            OxaContractCoding::decode<OxaTurnClientMessage>(row.frame);
            // Reached when decode returns normally. Without it an accepted frame would pass the
            // test silently.
            ADD_FAILURE() << "read";
        } catch (const JsonDecodingError& error) {
            if (*row.description) {
                EXPECT_EQ(error.debugDescription(), row.description);
            }
        }
    }
    // A turn without "speech" has no default.
    Json turn = json::parse(OxaContractCoding::encode(OxaTurnClientMessage(minimalTurn())));
    // Taking one key out of a frame the encoder has just written leaves the missing key as the one
    // reason to refuse it.
    turn.erase("speech");
    EXPECT_THROW(OxaContractCoding::decode<OxaTurnClientMessage>(turn.dump()), JsonDecodingError);
    // The unknown key "extra" is skipped, not refused, so a sender may add fields without breaking
    // this reader.
    EXPECT_EQ(std::get<OxaCancelMessage>(OxaContractCoding::decode<OxaTurnClientMessage>(
                                             R"({"type":"cancel","turnID":"t","extra":1})")
                                             .value()),
              OxaCancelMessage("t"));
}

TEST(OxaTurnServerMessageTests, FramesDecodeToTheirCase) {
    struct Case {
        const char* frame;
        OxaTurnServerMessage expected;
    };
    // Optional fields appear both left out and as an explicit null, and both must give nullopt:
    // see messageID in the two reply_done frames. An empty followUps list stays a list and is not
    // the same as an absent one. Tool arguments follow another rule, as null there is kept as a
    // JSON null value. The extra keys of clear_highlights are ignored.
    const std::vector<Case> cases{
        {R"({"type":"scope","scopeID":"s","reason":"reset"})", OxaScopeMessage("s", OxaScopeReason::reset)},
        {R"({"type":"manifest_request","manifestHash":"h"})", OxaManifestRequestMessage("h")},
        {R"({"type":"reply_delta","turnID":"t","messageID":"m","text":"Hi"})", OxaReplyDeltaMessage("t", "m", "Hi")},
        {R"({"type":"reply_done","turnID":"t","interrupted":false})",
         OxaReplyDoneMessage("t", std::nullopt, false, std::nullopt)},
        {R"({"type":"reply_done","turnID":"t","interrupted":true,"messageID":null,"followUps":[]})",
         OxaReplyDoneMessage("t", std::nullopt, true, std::vector<std::string>{})},
        {R"({"type":"tool_request","requestID":"r","kind":"read","name":"read_stats","arguments":null})",
         OxaToolRequestMessage("r", std::nullopt, OxaToolRequestKind::read, "read_stats", OxaJSONValue(), std::nullopt)},
        {R"({"type":"tool_request","requestID":"r","turnID":"t","kind":"outcome","name":"x","arguments":{"a":1},"operationID":"o"})",
         OxaToolRequestMessage("r", "t", OxaToolRequestKind::outcome, "x", OxaJSONValue::object({{"a", 1}}), "o")},
        {R"({"type":"clear_highlights","elementIDs":["x"],"other":true})", OxaClearHighlightsMessage{}},
        {R"({"type":"background_result","taskID":"k","scopeID":"s","text":"Done"})",
         OxaBackgroundResultMessage("k", "s", "Done")},
        {R"({"type":"usage","inputTokens":10,"cachedInputTokens":2,"outputTokens":5,"reasoningTokens":null})",
         OxaUsageMessage(std::nullopt, 10, 2, 5, std::nullopt)},
        {R"({"type":"usage","turnID":"t","inputTokens":10,"cachedInputTokens":2,"outputTokens":5,"reasoningTokens":4})",
         OxaUsageMessage("t", 10, 2, 5, 4)},
        {R"({"type":"error","code":"upgrade_required","message":"Update","retryable":false,"minimumVersion":"2.0"})",
         OxaErrorMessage(OxaErrorCode::upgradeRequired, "Update", std::nullopt, false, "2.0")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(OxaTurnServerMessage::decode(row.frame), row.expected);
    }

    // Seven identifiers decode whole; the constructor keeps six, and 300 characters of narration.
    const auto decoded = OxaTurnServerMessage::decode(
        R"({"type":"highlight","elementIDs":["a","b","c","d","e","f","g"],"registryVersion":3})");
    const auto* highlight = decoded.as<OxaHighlightMessage>();
    // The lines below dereference this pointer, so a message of another kind has to end the test
    // here.
    ASSERT_TRUE(highlight);
    EXPECT_EQ(highlight->elementIDs.size(), 7u);
    EXPECT_FALSE(highlight->turnID);
    EXPECT_FALSE(highlight->narration);
    const OxaHighlightMessage made(std::nullopt, highlight->elementIDs, 3, std::string(301, 'n'));
    // The first six are kept in the order given, so it is "g", the last, that goes.
    EXPECT_EQ(made.elementIDs, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(made.narration, std::string(300, 'n'));
}

TEST(OxaTurnServerMessageTests, EveryErrorCodeDecodesAndNoOtherDoes) {
    const std::vector<std::pair<const char*, OxaErrorCode>> codes{
        {"contract_version", OxaErrorCode::contractVersion}, {"upgrade_required", OxaErrorCode::upgradeRequired},
        {"unauthenticated", OxaErrorCode::unauthenticated},  {"manifest_invalid", OxaErrorCode::manifestInvalid},
        {"snapshot_invalid", OxaErrorCode::snapshotInvalid}, {"message_invalid", OxaErrorCode::messageInvalid},
        {"scope_ended", OxaErrorCode::scopeEnded},           {"text_cap_reached", OxaErrorCode::textCapReached},
        {"scope_refused", OxaErrorCode::scopeRefused},       {"provider_unavailable", OxaErrorCode::providerUnavailable},
        {"cancelled", OxaErrorCode::cancelled},              {"internal", OxaErrorCode::internalError},
    };
    // Ties the table to the enum's own list: a code added to allOxaErrorCodes without a row here
    // fails at this line.
    ASSERT_EQ(codes.size(), allOxaErrorCodes.size());
    for (const auto& [raw, code] : codes) {
        SCOPED_TRACE(raw);
        // The raw code is spliced into the frame without escaping, which works because these codes
        // hold no quotes or backslashes.
        const std::string frame = std::string(R"({"type":"error","code":")") + raw + R"(","message":"m","retryable":true})";
        const OxaTurnServerMessage message = OxaTurnServerMessage::decode(frame);
        EXPECT_EQ(message, OxaTurnServerMessage(OxaErrorMessage(code, "m", std::nullopt, true)));
        // A second trip through the writer checks that it spells the code in a way the reader maps
        // back to the same value.
        EXPECT_EQ(OxaTurnServerMessage::decode(OxaContractCoding::encode(message)), message);
    }
    // An enumerator's name, a different letter case and an unlisted word. Matching is exact on the
    // wire spelling, so the code written as "internal" cannot be read as internalError.
    for (const char* raw : {"internalError", "Internal", "timeout"}) {
        const std::string frame = std::string(R"({"type":"error","code":")") + raw + R"(","message":"m","retryable":true})";
        EXPECT_THROW(OxaTurnServerMessage::decode(frame), JsonDecodingError) << raw;
    }
}

TEST(OxaTurnServerMessageTests, BadFramesFailWhole) {
    struct Case {
        const char* frame;
        const char* description; // empty: any decoding error
    };
    // Besides unknown types, the rows cover letter case, missing required fields, a fractional
    // token count, null for a required string, and text that is no object or no JSON at all. Two
    // are easy to overlook: an optional field of the wrong type (narration as 5) fails the frame
    // instead of being dropped, and tool arguments may be null but may not be missing.
    const std::vector<Case> cases{
        {R"({"type":"Reply_delta","turnID":"t","messageID":"m","text":"x"})",
         "Unknown turn stream server message type Reply_delta"},
        {R"({"type":"hello"})", "Unknown turn stream server message type hello"},
        {R"({"type":"scope","scopeID":"s","reason":"Reset"})", ""},
        {R"({"type":"reply_done","turnID":"t"})", ""},
        {R"({"type":"usage","inputTokens":1,"outputTokens":1})", ""},
        {R"({"type":"usage","inputTokens":1.5,"cachedInputTokens":0,"outputTokens":1})", ""},
        {R"({"type":"tool_request","requestID":"r","kind":"read","name":"x"})", ""},
        {R"({"type":"tool_request","requestID":"r","kind":"write","name":"x","arguments":{}})", ""},
        {R"({"type":"reply_delta","turnID":"t","messageID":null,"text":"x"})", ""},
        {R"({"type":"highlight","elementIDs":["a"],"registryVersion":1,"narration":5})", ""},
        {R"({"scopeID":"s"})", ""},
        {R"(["type","scope"])", ""},
        {"not json", ""},
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.frame);
        try {
            OxaTurnServerMessage::decode(row.frame);
            ADD_FAILURE() << "decoded";
        } catch (const JsonDecodingError& error) {
            if (*row.description) {
                EXPECT_EQ(error.debugDescription(), row.description);
            }
        }
    }
}

// A tool request's arguments are the service's own JSON: the frame reads while the whole frame
// nests 64 levels, and fails as one bad frame beyond, however deep.
TEST(OxaTurnServerMessageTests, ToolArgumentsNestOnlyToTheLimit) {
    // The depth counts the brackets of the arguments alone. The frame's own object adds one level,
    // so 63 gives 64 in all and is read, while 64 gives 65 and is the first depth refused.
    const auto toolRequest = [](size_t argumentDepth) {
        return R"({"type":"tool_request","requestID":"r","kind":"read","name":"read_stats","arguments":)" +
               std::string(argumentDepth, '[') + std::string(argumentDepth, ']') + "}";
    };
    const OxaTurnServerMessage read = OxaTurnServerMessage::decode(toolRequest(63));
    ASSERT_NE(read.as<OxaToolRequestMessage>(), nullptr);
    // The two large depths matter for how the refusal happens. A parser that recursed to the end
    // of the input could exhaust the stack and take the process down, which no catch can turn into
    // a decoding error.
    for (const size_t depth : {64, 20000, 200000}) {
        SCOPED_TRACE(depth);
        EXPECT_THROW(OxaTurnServerMessage::decode(toolRequest(depth)), JsonDecodingError);
    }
}

TEST(OxaTurnServerMessageTests, WritersLeaveAbsentOptionalsOut) {
    // Absent messageID and followUps leave no key at all, not a null, and the keys come out in
    // alphabetical order.
    EXPECT_EQ(OxaContractCoding::encode(OxaTurnServerMessage(OxaReplyDoneMessage("t", std::nullopt, false, std::nullopt))),
              R"({"interrupted":false,"turnID":"t","type":"reply_done"})");
    EXPECT_EQ(OxaContractCoding::encode(OxaTurnServerMessage(OxaClearHighlightsMessage{})), R"({"type":"clear_highlights"})");
    // The arguments are a JSON string here, not an object. argumentMembers() must then give an
    // empty collection, so a caller can look up a name without checking the kind of value first.
    const OxaToolRequestMessage request("r", std::nullopt, OxaToolRequestKind::read, "x", OxaJSONValue("text"),
                                        std::nullopt);
    EXPECT_TRUE(request.argumentMembers().empty());
}

} // namespace
} // namespace oxa
