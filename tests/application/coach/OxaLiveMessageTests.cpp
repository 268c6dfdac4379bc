/*
 * Pins down the JSON frames of the live channel in both directions. Client messages are built,
 * encoded and then checked by their keys, their exact text or a round trip; server frames start as
 * literal text and are compared with expected message values. Small helpers build a start message
 * and turn a failed read into its description, so tables of cases can run through one loop.
 */
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/live/OxaLiveClientMessage.h"
#include "application/coach/live/OxaLiveServerMessage.h"
#include "support/Date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

OxaScreenSnapshot liveTestSnapshot() {
    return OxaScreenSnapshot(1, 4, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                             OxaSnapshotFacts(OxaFactsKind::dashboardHome, {{"hands", 12}}),
                             OxaParticipationState::live);
}

std::vector<OxaTranscriptEntry> liveEntries(int count) {
    std::vector<OxaTranscriptEntry> entries;
    for (int i = 1; i <= count; ++i)
        entries.emplace_back(i % 2 ? OxaTranscriptRole::player : OxaTranscriptRole::oxa, "line " + std::to_string(i),
                             Date{1000.0 + i});
    return entries;
}

// Passes nullopt for each optional part, so a start built here shows what is written when none is
// set. The tail goes through the constructor, which cuts it.
OxaLiveStartMessage liveStart(std::vector<OxaTranscriptEntry> tail) {
    return OxaLiveStartMessage("device-1", OxaPlatform::linux, "1.4.0", std::string(64, 'a'), std::nullopt,
                               liveTestSnapshot(), std::move(tail), std::nullopt, std::nullopt, std::nullopt);
}

// Lists the top-level keys alone; keys inside snapshot or scopeStart are not looked at.
std::vector<std::string> liveKeysOf(const std::string& encoded) {
    std::vector<std::string> keys;
    const Json object = json::parse(encoded);
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

OxaLiveServerMessage readServer(const std::string& frame) {
    return OxaContractCoding::decode<OxaLiveServerMessage>(frame);
}

// The reason a frame failed to read; empty when it read.
std::string serverFailure(const std::string& frame) {
    // Catches the decoding error alone. An exception of another type passes through and fails the
    // calling test instead of counting as a refused frame.
    try {
        readServer(frame);
        return {};
    } catch (const JsonDecodingError& error) {
        return error.debugDescription();
    }
}

TEST(OxaLiveClientMessageTests, TheTranscriptTailKeepsTheLast24InOrder) {
    struct Case {
        int given;
        std::vector<std::string> kept;
    };
    std::vector<std::string> sevenTo30, oneTo24;
    for (int i = 7; i <= 30; ++i) sevenTo30.push_back("line " + std::to_string(i));
    for (int i = 1; i <= 24; ++i) oneTo24.push_back("line " + std::to_string(i));
    for (const Case& c : {Case{30, sevenTo30}, Case{24, oneTo24}, Case{0, {}}}) {
        const OxaLiveStartMessage message = liveStart(liveEntries(c.given));
        std::vector<std::string> texts;
        for (const auto& entry : message.transcriptTail) texts.push_back(entry.text());
        EXPECT_EQ(texts, c.kept) << c.given;
        const Json written = json::parse(OxaContractCoding::encode(OxaLiveClientMessage(message)));
        // An empty tail is still written, as an empty array, unlike the optionals, which leave no
        // key.
        ASSERT_TRUE(written.contains("transcriptTail")) << c.given;
        EXPECT_EQ(written["transcriptTail"].size(), c.kept.size());
    }
    // Read back, a longer tail is kept whole.
    OxaLiveStartMessage long40 = liveStart({});
    // Assigning the field goes past the constructor, where the cut to 24 is made, so 40 entries
    // are written. All 40 come back, so a decoded message can hold a longer tail than a
    // constructed one.
    long40.transcriptTail = liveEntries(40);
    const auto read = OxaContractCoding::decode<OxaLiveClientMessage>(OxaContractCoding::encode(OxaLiveClientMessage(long40)));
    EXPECT_EQ(std::get<OxaLiveStartMessage>(read.value()).transcriptTail.size(), 40u);
}

TEST(OxaLiveClientMessageTests, AbsentOptionalsHaveNoKeyAndKeysAreSorted) {
    EXPECT_EQ(liveKeysOf(OxaContractCoding::encode(OxaLiveClientMessage(liveStart({})))),
              (std::vector<std::string>{"appVersion", "contractVersion", "deviceSession", "manifestHash", "platform",
                                        "snapshot", "transcriptTail", "type"}));
    // Here each optional of the start has a value, which adds discussMessageID, personal, scopeID
    // and scopeStart to the eight keys above. scopeStart counts as present although four of its
    // own five parts are absent.
    const OxaLiveStartMessage full("device-1", OxaPlatform::linux, "1.4.0", std::string(64, 'a'), "scope-1",
                                   liveTestSnapshot(), {},
                                   OxaScopeStart(std::nullopt, std::vector<std::string>{"Folds a lot"}, std::nullopt,
                                                 std::nullopt, std::nullopt),
                                   OxaPersonalContext{OxaPartOfDay::evening, false, 2}, "message-9");
    EXPECT_EQ(liveKeysOf(OxaContractCoding::encode(OxaLiveClientMessage(full))),
              (std::vector<std::string>{"appVersion", "contractVersion", "deviceSession", "discussMessageID",
                                        "manifestHash", "personal", "platform", "scopeID", "scopeStart", "snapshot",
                                        "transcriptTail", "type"}));
    EXPECT_EQ(liveKeysOf(OxaContractCoding::encode(OxaLiveClientMessage(OxaSnapshotUpdateMessage(liveTestSnapshot(), std::nullopt)))),
              (std::vector<std::string>{"snapshot", "type"}));
    // A state without a reason leaves the reason key out rather than writing null.
    for (const OxaLiveState state : {OxaLiveState::connected, OxaLiveState::muted, OxaLiveState::unmuted})
        EXPECT_EQ(liveKeysOf(OxaContractCoding::encode(OxaLiveClientMessage(OxaLiveStateMessage(state, std::nullopt)))),
                  (std::vector<std::string>{"state", "type"}));
}

// The live channel opens with the contract version the turn channel sends: version 1.
TEST(OxaLiveClientMessageTests, TheLiveStartCarriesTheContractVersion) {
    // liveStart passes no version, so the 1 is filled in by the message or its encoding.
    const Json written = json::parse(OxaContractCoding::encode(OxaLiveClientMessage(liveStart({}))));
    EXPECT_EQ(written["contractVersion"], 1);
    EXPECT_EQ(written["type"], "live_start");
}

TEST(OxaLiveClientMessageTests, TheClosingFrameIsExact) {
    // Compares the whole text, so the key order (reason, state, type) and the lack of spaces are
    // held fixed too.
    EXPECT_EQ(OxaContractCoding::encode(OxaLiveClientMessage(OxaLiveStateMessage(OxaLiveState::closing, "ended"))),
              R"({"reason":"ended","state":"closing","type":"live_state"})");
}

TEST(OxaLiveClientMessageTests, AReasonIsCutTo120CharactersWithoutSplittingOne) {
    // Three emoji joined by two zero-width joiners: 18 bytes and 5 code points that count as one.
    // A limit counted in bytes or code points would keep too little and could cut inside the
    // sequence.
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // one character
    std::string reasonOf150, expected;
    for (int i = 0; i < 150; ++i) reasonOf150 += i % 2 ? "a" : family;
    // The first 120 characters are 60 families and 60 letters, which is 60 * 18 + 60 = 1140 bytes,
    // far more than 120.
    for (int i = 0; i < 120; ++i) expected += i % 2 ? "a" : family;
    struct Case {
        std::string given;
        std::string kept;
    };
    // A reason of exactly 120 characters and a shorter one must come through unchanged.
    for (const Case& c : {Case{reasonOf150, expected}, Case{std::string(120, 'r'), std::string(120, 'r')},
                          Case{"player_left", "player_left"}})
        EXPECT_EQ(OxaLiveStateMessage(OxaLiveState::closing, c.given).reason, c.kept);
}

TEST(OxaLiveClientMessageTests, EveryFrameReadsBackEqualAndUnknownTypesFail) {
    // Add a new kind of client message here to have its fields covered by the round trip and its
    // typeName checked against the written type.
    const std::vector<OxaLiveClientMessage> messages{
        liveStart(liveEntries(2)),
        OxaSnapshotUpdateMessage(liveTestSnapshot(), std::nullopt),
        OxaLiveStateMessage(OxaLiveState::muted, std::nullopt),
        OxaToolResultMessage("req-1", true, OxaJSONValue::object({{"hands", 3}}), std::nullopt),
        OxaOutcomeMessage("op-1", OxaOperationState::completed, std::nullopt),
        OxaCancelMessage("turn-1"),
        OxaManifestMessage(std::string(64, 'c'), OxaManifest{OxaPlatform::linux, "1.4.0", {}}),
    };
    for (const auto& message : messages) {
        const std::string encoded = OxaContractCoding::encode(message);
        EXPECT_EQ(OxaContractCoding::decode<OxaLiveClientMessage>(encoded), message) << encoded;
        EXPECT_EQ(json::parse(encoded)["type"], std::string(message.typeName()));
    }
    try {
        OxaContractCoding::decode<OxaLiveClientMessage>(R"({"type":"Live_start"})");
        // FAIL records the failure and returns from the test instead of throwing, so the catch
        // below cannot swallow it.
        FAIL() << "a type in another case was read";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.debugDescription(), "Unknown live stream client message type Live_start");
    }
    EXPECT_THROW(OxaContractCoding::decode<OxaLiveClientMessage>(R"({"type":"live_state","state":"paused"})"),
                 JsonDecodingError);
    // No scope start and a scope start holding an empty list are different values, so equality
    // must not treat an empty one as absent.
    EXPECT_NE(OxaSnapshotUpdateMessage(liveTestSnapshot(), std::nullopt),
              OxaSnapshotUpdateMessage(liveTestSnapshot(),
                                       OxaScopeStart(std::nullopt, std::vector<std::string>{}, std::nullopt,
                                                     std::nullopt, std::nullopt)));
}

TEST(OxaLiveServerMessageTests, EveryLiveFrameReads) {
    struct Case {
        std::string frame;
        OxaLiveServerMessage expected;
    };
    // Covers differences that are easily lost: an expiry reads with and without a fraction of a
    // second; followUps missing or null gives nullopt, but [] gives an empty list; an empty text
    // is still a delta; an unknown key such as extra is ignored.
    const std::vector<Case> cases{
        {R"({"type":"live_session","sessionID":"s1","clientSecret":"secret","expiresAt":"2026-12-17T05:00:00.250Z","callURL":"http://127.0.0.1:8080/call"})",
         OxaLiveSessionMessage("s1", "secret", OxaContractCoding::decodeDate("2026-12-17T05:00:00.250Z"),
                               "http://127.0.0.1:8080/call")},
        {R"({"type":"live_session","sessionID":"s1","clientSecret":"secret","expiresAt":"2026-12-17T05:00:00Z","callURL":"https://oxa.example/call"})",
         OxaLiveSessionMessage("s1", "secret", OxaContractCoding::decodeDate("2026-12-17T05:00:00Z"),
                               "https://oxa.example/call")},
        {R"({"type":"live_status","status":"thinking"})", OxaLiveStatusMessage(OxaLiveStatus::thinking)},
        {R"({"type":"transcript_delta","speaker":"oxa","messageID":"m1","text":"","startMs":0,"endMs":40})",
         OxaTranscriptDeltaMessage(OxaLiveSpeaker::oxa, "m1", "", 0, 40)},
        {R"({"type":"message_boundary","messageID":"m1","speaker":"player","reason":"quiet"})",
         OxaMessageBoundaryMessage("m1", OxaLiveSpeaker::player, OxaMessageBoundaryReason::quiet, std::nullopt)},
        {R"({"type":"message_boundary","messageID":"m1","speaker":"player","reason":"interrupted","followUps":null})",
         OxaMessageBoundaryMessage("m1", OxaLiveSpeaker::player, OxaMessageBoundaryReason::interrupted, std::nullopt)},
        {R"({"type":"message_boundary","messageID":"m1","speaker":"oxa","reason":"closed","followUps":[]})",
         OxaMessageBoundaryMessage("m1", OxaLiveSpeaker::oxa, OxaMessageBoundaryReason::closed, std::vector<std::string>{})},
        {R"({"type":"live_closed","reason":"idle","seconds":42,"extra":true})",
         OxaLiveClosedMessage(OxaLiveClosedReason::idle, 42, std::nullopt)},
        {R"({"type":"live_closed","reason":"sideband_lost","message":"Bye"})",
         OxaLiveClosedMessage(OxaLiveClosedReason::sidebandLost, std::nullopt, std::string("Bye"))},
        {R"({"type":"clear_highlights"})", OxaClearHighlightsMessage()},
        {R"({"type":"manifest_request","manifestHash":"abc"})", OxaManifestRequestMessage("abc")},
        {R"({"type":"error","code":"scope_refused","message":"No.","retryable":false})",
         OxaErrorMessage(OxaErrorCode::scopeRefused, "No.", std::nullopt, false)},
    };
    for (const Case& c : cases) {
        // Frames are compared as values, not as text, because a message has no room for an unknown
        // key: the frame with extra could not come back letter for letter.
        EXPECT_EQ(readServer(c.frame), c.expected) << c.frame;
        // And written back as it was read.
        EXPECT_EQ(readServer(OxaContractCoding::encode(c.expected)), c.expected) << c.frame;
    }
    // Raw names and enum values must map both ways; a listed value that its reader does not know
    // fails here.
    for (const OxaLiveClosedReason reason : allOxaLiveClosedReasons)
        EXPECT_EQ(oxaLiveClosedReasonFromRaw(rawValue(reason)), reason);
    for (const OxaLiveStatus status : allOxaLiveStatuses) EXPECT_EQ(oxaLiveStatusFromRaw(rawValue(status)), status);
}

// A frame with one bad part is refused whole; nothing is repaired or defaulted. The string "0" is
// not taken as a number, a follow-up of 3 is not dropped from its list, and a type that is off by
// case, a hyphen or a leading space is as unknown as reply_delta.
TEST(OxaLiveServerMessageTests, FramesThatFailWhole) {
    const std::string unknown = "Unknown live stream server message type ";
    struct Case {
        std::string frame;
        std::string failure; // the exact description when it matters
    };
    const std::vector<Case> cases{
        {R"({"type":"reply_delta","turnID":"t","text":"x"})", unknown + "reply_delta"},
        {R"({"type":"Live_status","status":"thinking"})", unknown + "Live_status"},
        {R"({"type":"live-status","status":"thinking"})", unknown + "live-status"},
        {R"({"type":" live_status","status":"thinking"})", unknown + " live_status"},
        {R"({"speaker":"oxa","messageID":"m1","text":"a","startMs":0,"endMs":1})", ""},
        {R"({"type":7,"status":"thinking"})", ""},
        {R"([{"type":"live_status","status":"thinking"}])", ""},
        {R"("live_status")", ""},
        {R"({"type":"live_status","status":"paused"})", ""},
        {R"({"type":"live_status","status":"Thinking"})", ""},
        {R"({"type":"live_closed","reason":"vanished"})", ""},
        {R"({"type":"transcript_delta","speaker":"Oxa","messageID":"m1","text":"a","startMs":0,"endMs":1})", ""},
        {R"({"type":"transcript_delta","speaker":"oxa","messageID":"m1","text":"a","startMs":"0","endMs":1})", ""},
        {R"({"type":"message_boundary","messageID":"m1","speaker":"oxa","reason":"quiet","followUps":[3]})", ""},
        {R"({"type":"live_session","sessionID":"s","clientSecret":"c","expiresAt":"2026-12-17","callURL":"https://a/b"})", ""},
        {R"({"type":"live_session","sessionID":"s","clientSecret":"c","expiresAt":"2026-12-17T05:00:00Z","callURL":"not a url"})", ""},
        {R"({"type":"live_session","sessionID":"s","clientSecret":null,"expiresAt":"2026-12-17T05:00:00Z","callURL":"https://a/b"})", ""},
        // Nesting past the limit is refused before it is walked, however deep.
        {R"({"type":"live_status","status":"thinking","extra":)" + std::string(20000, '[') + std::string(20000, ']') + "}",
         "The given data was not valid JSON. It nests deeper than 64 levels."},
    };
    for (const Case& c : cases) {
        const std::string failure = serverFailure(c.frame);
        EXPECT_FALSE(failure.empty()) << c.frame;
        // An empty entry in the table means that some description must be given but its words are
        // left open.
        if (!c.failure.empty()) {
            EXPECT_EQ(failure, c.failure) << c.frame;
        }
    }
    // The twelve codes the channel may carry all read.
    for (const char* code : {"contract_version", "upgrade_required", "unauthenticated", "manifest_invalid",
                             "snapshot_invalid", "message_invalid", "scope_ended", "text_cap_reached", "scope_refused",
                             "provider_unavailable", "cancelled", "internal"})
        EXPECT_TRUE(serverFailure(std::string(R"({"type":"error","message":"m","retryable":true,"code":")") + code +
                                  "\"}")
                        .empty())
            << code;
    // The platform of this application reads back.
    EXPECT_EQ(OxaContractCoding::decode<OxaLiveClientMessage>(OxaContractCoding::encode(OxaLiveClientMessage(liveStart({})))),
              OxaLiveClientMessage(liveStart({})));
}

} // namespace
} // namespace oxa
