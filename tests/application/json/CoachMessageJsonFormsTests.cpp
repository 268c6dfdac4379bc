/*
 * Pins the JSON text of the coach's channel messages, its stored files and the drill and practice
 * facts. Builders make sample values with their optional parts filled or absent; the tests wrap
 * them in the client or server message type, give each a label and hand the list to
 * json_forms::expectForms under a group name. The snapshot, scope start and tail builders serve
 * both the turn and the live test, so changing one changes the text of both groups.
 */
#include "application/coach/channel/OxaOperationJournal.h"
#include "application/coach/channel/OxaTranscriptStore.h"
#include "application/coach/channel/OxaTurnClientMessage.h"
#include "application/coach/channel/OxaTurnServerMessage.h"
#include "application/coach/live/OxaLiveClientMessage.h"
#include "application/coach/live/OxaLiveConsentQuestion.h"
#include "application/coach/live/OxaLiveServerMessage.h"
#include "application/coach/voice/OxaMicrophoneSelection.h"
#include "application/drill/DrillScreenCopy.h"
#include "application/drill/DrillScreenModel.h"
#include "application/practice/PlaySessionFacts.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {

// The service reads the channels' frames and the files are read back on the next start, so
// each form is held to its text: fully populated, and with every optional absent.

OxaScreenSnapshot fullSnapshot() {
    // The detail is passed as a default value and the overlay carries a text, unlike the bare
    // OxaSnapshotRoute{} in emptySnapshot.
    OxaSnapshotRoute route{OxaRouteTab::dashboard, OxaRouteDetail{}, OxaRouteOverlay{OxaRouteOverlayKind::helpCenter, "t"}};
    OxaSnapshotActivity activity{OxaActivityKind::drill, "d-1", "question", "s-1", "a-1",
                                 OxaActivityPersonalization::playerConnected};
    OxaSnapshotHero hero{"Hero", GameFormat::cash, "pokerstars", "acct"};
    // The two commands cover both shapes: one available with neither reason nor choices, one
    // unavailable with a reason and a choice. Dropping either would leave a shape out of the
    // frames that carry this snapshot.
    std::vector<OxaCommandAvailability> commands{
        OxaCommandAvailability("open_drill", true),
        OxaCommandAvailability("play_hand", false, "No table", std::vector<OxaCommandChoice>{{"fold", "Fold"}})};
    // The first element names a command, reveal_hint, and the second leaves that argument out, so
    // the present and the absent form stand in one list.
    std::vector<OxaSnapshotElement> elements{OxaSnapshotElement("drill.hint", OxaElementRole::button, "Hint", true, "reveal_hint"),
                                             OxaSnapshotElement("drill.pot", OxaElementRole::pot, "Pot", false)};
    return OxaScreenSnapshot(3, 7, route, activity, hero, commands, elements,
                             OxaSnapshotFacts(OxaFactsKind::drill, {{"answered", 2}, {"leak", "limping"}}),
                             OxaParticipationState::live);
}

OxaScreenSnapshot emptySnapshot() {
    // The activity and hero are absent, while the commands, elements and facts are present but
    // empty. The facts still take a kind, so even this snapshot names one.
    return OxaScreenSnapshot(1, 0, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                             OxaSnapshotFacts(OxaFactsKind::dashboardHome, {}), OxaParticipationState::listen);
}

OxaScopeStart fullScopeStart() {
    // The second memory has no value where the first has "tone", and the two JSON values are an
    // object and an array, so one scope start covers both cases of each. The numbers 0.75 and 0.5
    // are exact in binary, so no rounding shows in the written digits.
    return OxaScopeStart(std::vector<OxaScopeMemory>{OxaScopeMemory("style", "tone", "Likes short answers", 0.75, "stated"),
                                                     OxaScopeMemory("leak", std::nullopt, "Limps", 0.5, "observed")},
                         std::vector<std::string>{"Plays late"}, OxaJSONValue(OxaJSONValue::Object{{"vpip", 31}}),
                         OxaJSONValue(OxaJSONValue::Array{"lesson-1"}),
                         OxaScopePreferences{"beginner", "warm", "en"});
}

std::vector<OxaTranscriptEntry> tail() {
    // The first entry sets the last two arguments and has a fraction in its date, 1000.5; the
    // second leaves those arguments at their defaults and has a whole number, 1001.
    return {OxaTranscriptEntry(OxaTranscriptRole::player, "Why fold?", Date{1000.5}, "d-1", true),
            OxaTranscriptEntry(OxaTranscriptRole::oxa, "Because.", Date{1001})};
}

OxaManifest manifest() {
    return OxaManifest{OxaPlatform::linux, "1.4.0",
                       {OxaManifestCommand{"open_drill", "Opens a drill", OxaJSONValue(OxaJSONValue::Object{{"type", "object"}}),
                                           OxaCommandScopeKind::activity, OxaCommandPolicy::oxaHighlightOnly}}};
}

TEST(CoachMessageJsonForms, TurnChannelFramesWriteWhatTheServiceReads) {
    using json_forms::coded;
    // Frames of both directions stand in one list, each wrapped in its client or server type.
    // Apart from the turn id, "turn empty" and "turn scope start empty" differ in one argument:
    // the first has no scope start, the second has one with nothing in it, so absent and empty are
    // each held to a text. In the same way "tool_result null" carries a JSON null and "tool_result
    // empty" carries no result at all.
    json_forms::expectForms(
        "coach-turn-channel",
        {
            coded("turn", OxaTurnClientMessage(OxaTurnMessage(
                              "turn-1", "device-1", OxaPlatform::linux, "1.4.0", "hash", "scope-1", fullSnapshot(), tail(),
                              OxaTurnInput(OxaTurnKind::playerText, "Why?", "drill.hint", OxaActivityKind::drill, "d-1",
                                           "s-1", "a-1", "tap", "m-1", OxaJSONValue(OxaJSONValue::Object{{"x", 1}})),
                              fullScopeStart(), OxaPersonalContext{OxaPartOfDay::evening, true, 3}, true))),
            coded("turn empty", OxaTurnClientMessage(OxaTurnMessage(
                                    "turn-2", "device-1", OxaPlatform::linux, "1.4.0", "hash", std::nullopt,
                                    emptySnapshot(), {}, OxaTurnInput(OxaTurnKind::playerText), std::nullopt,
                                    std::nullopt, false))),
            coded("turn scope start empty",
                  OxaTurnClientMessage(OxaTurnMessage("turn-3", "device-1", OxaPlatform::linux, "1.4.0", "hash",
                                                      std::nullopt, emptySnapshot(), {},
                                                      OxaTurnInput(OxaTurnKind::playerText), OxaScopeStart{},
                                                      std::nullopt, false))),
            coded("tool_result", OxaTurnClientMessage(OxaToolResultMessage(
                                     "r-1", false, OxaJSONValue(OxaJSONValue::Object{{"n", 2}}), "Not allowed"))),
            // A null result is written as null and reads back as no result.
            json_forms::written("tool_result null",
                                OxaTurnClientMessage(OxaToolResultMessage("r-1", true, OxaJSONValue(nullptr), std::nullopt))),
            coded("tool_result empty", OxaTurnClientMessage(OxaToolResultMessage("r-1", true, std::nullopt, std::nullopt))),
            coded("outcome", OxaTurnClientMessage(OxaOutcomeMessage("o-1", OxaOperationState::completed,
                                                                    OxaJSONValue(OxaJSONValue::Object{{"ok", true}})))),
            coded("outcome empty", OxaTurnClientMessage(OxaOutcomeMessage("o-1", OxaOperationState::unknown, std::nullopt))),
            coded("cancel", OxaTurnClientMessage(OxaCancelMessage("turn-1"))),
            coded("manifest", OxaTurnClientMessage(OxaManifestMessage("hash", manifest()))),
            coded("scope", OxaTurnServerMessage(OxaScopeMessage("s-1", OxaScopeReason::resumed))),
            coded("manifest_request", OxaTurnServerMessage(OxaManifestRequestMessage("hash"))),
            coded("reply_delta", OxaTurnServerMessage(OxaReplyDeltaMessage("t-1", "m-1", "Hi"))),
            coded("reply_done", OxaTurnServerMessage(OxaReplyDoneMessage("t-1", "m-1", true,
                                                                         std::vector<std::string>{"More?"}))),
            coded("reply_done empty", OxaTurnServerMessage(OxaReplyDoneMessage("t-1", std::nullopt, false, std::nullopt))),
            coded("tool_request", OxaTurnServerMessage(OxaToolRequestMessage(
                                      "r-1", "t-1", OxaToolRequestKind::command, "open_drill",
                                      OxaJSONValue(OxaJSONValue::Object{{"leakID", "l"}}), "o-1"))),
            coded("tool_request empty", OxaTurnServerMessage(OxaToolRequestMessage(
                                            "r-1", std::nullopt, OxaToolRequestKind::read, "read_stats",
                                            OxaJSONValue(nullptr), std::nullopt))),
            coded("highlight", OxaTurnServerMessage(OxaHighlightMessage("t-1", {"a", "b"}, 4, "Look here"))),
            coded("highlight empty", OxaTurnServerMessage(OxaHighlightMessage(std::nullopt, {}, 0, std::nullopt))),
            coded("clear_highlights", OxaTurnServerMessage(OxaClearHighlightsMessage{})),
            coded("background_result", OxaTurnServerMessage(OxaBackgroundResultMessage("k-1", "s-1", "Done"))),
            coded("usage", OxaTurnServerMessage(OxaUsageMessage("t-1", 10, 2, 5, 4))),
            coded("usage empty", OxaTurnServerMessage(OxaUsageMessage(std::nullopt, 10, 2, 5, std::nullopt))),
            coded("error", OxaTurnServerMessage(OxaErrorMessage(OxaErrorCode::upgradeRequired, "Update", "t-1", true,
                                                                "2.0"))),
            coded("error empty", OxaTurnServerMessage(OxaErrorMessage(OxaErrorCode::internalError, "Oops", std::nullopt,
                                                                      false))),
        });
}

TEST(CoachMessageJsonForms, LiveChannelFramesWriteWhatTheServiceReads) {
    using json_forms::coded;
    // The snapshot, tail and scope start of the turn test come back here inside live_start and
    // snapshot. The "empty" cases still pass plain arguments such as the device and the version,
    // and give std::nullopt or an empty list for the rest.
    json_forms::expectForms(
        "coach-live-channel",
        {
            coded("live_start", OxaLiveClientMessage(OxaLiveStartMessage(
                                    "device-1", OxaPlatform::linux, "1.4.0", "hash", "scope-1", fullSnapshot(), tail(),
                                    fullScopeStart(), OxaPersonalContext{OxaPartOfDay::late, false, 0}, "m-1"))),
            coded("live_start empty", OxaLiveClientMessage(OxaLiveStartMessage(
                                          "device-1", OxaPlatform::linux, "1.4.0", "hash", std::nullopt,
                                          emptySnapshot(), {}, std::nullopt, std::nullopt, std::nullopt))),
            coded("snapshot", OxaLiveClientMessage(OxaSnapshotUpdateMessage(fullSnapshot(), fullScopeStart()))),
            coded("snapshot empty", OxaLiveClientMessage(OxaSnapshotUpdateMessage(emptySnapshot(), std::nullopt))),
            coded("live_state", OxaLiveClientMessage(OxaLiveStateMessage(OxaLiveState::muted, "Player muted"))),
            coded("live_state empty", OxaLiveClientMessage(OxaLiveStateMessage(OxaLiveState::connected, std::nullopt))),
            coded("live_session", OxaLiveServerMessage(OxaLiveSessionMessage("ls-1", "secret", Date{2000.25},
                                                                             "https://live.example/call"))),
            coded("live_status", OxaLiveServerMessage(OxaLiveStatusMessage(OxaLiveStatus::speaking))),
            coded("transcript_delta", OxaLiveServerMessage(OxaTranscriptDeltaMessage(OxaLiveSpeaker::oxa, "m-1", "Hi",
                                                                                     120, 480))),
            coded("message_boundary",
                  OxaLiveServerMessage(OxaMessageBoundaryMessage("m-1", OxaLiveSpeaker::player,
                                                                 OxaMessageBoundaryReason::interrupted,
                                                                 std::vector<std::string>{"Go on"}))),
            coded("message_boundary empty",
                  OxaLiveServerMessage(OxaMessageBoundaryMessage("m-1", OxaLiveSpeaker::oxa,
                                                                 OxaMessageBoundaryReason::quiet, std::nullopt))),
            coded("live_closed", OxaLiveServerMessage(OxaLiveClosedMessage(OxaLiveClosedReason::scopeReset, 30, "Bye"))),
            coded("live_closed empty",
                  OxaLiveServerMessage(OxaLiveClosedMessage(OxaLiveClosedReason::idle, std::nullopt, std::nullopt))),
        });
}

OxaTranscriptMessage fullTranscriptMessage() {
    // interrupted and isStreaming are both true: the message is a sample that fills the form, not
    // a state taken from a conversation. A field added to OxaTranscriptMessage needs a value here
    // too, or the full form covers no more than its default.
    OxaTranscriptMessage message;
    message.id = "m-1";
    message.role = OxaTranscriptRole::oxa;
    message.text = "Fold here.";
    message.at = Date{1500.5};
    message.activityID = "d-1";
    message.scopeID = "s-1";
    message.elementID = "drill.hint";
    message.interrupted = true;
    message.followUps = {"Why?"};
    message.isStreaming = true;
    message.isEligibleForActions = true;
    message.kind = OxaTranscriptMessageKind::notice;
    message.origin = OxaTranscriptOrigin::voice;
    message.dedupeKey = "k";
    message.tone = OxaTranscriptTone::negative;
    return message;
}

TEST(CoachMessageJsonForms, StoredFilesReadBackTheirText) {
    using json_forms::coded;
    // Just the id and text are set, so the role, date, flags and other fields keep the defaults of
    // OxaTranscriptMessage. Changing one of those defaults can change this form.
    OxaTranscriptMessage empty;
    empty.id = "m-2";
    empty.text = "Hi";
    // One operation has failed with a string as its result and one is still running without a
    // result, so the entry's optional value is covered both ways.
    OxaOperationJournal::Document journal{
        "device-1",
        {{"o-1", OxaOperationJournal::Entry{OxaOperationState::failed, OxaJSONValue("No"), Date{10}}},
         {"o-2", OxaOperationJournal::Entry{OxaOperationState::running, std::nullopt, Date{11}}}}};
    // The two messages are checked alone and again inside the store document, so a change to the
    // message's form shows in both. A changed form also matters for files already on disk, which
    // hold the earlier text.
    json_forms::expectForms(
        "coach-stored",
        {
            coded("OxaTranscriptMessage", fullTranscriptMessage()),
            coded("OxaTranscriptMessage empty", empty),
            coded("OxaTranscriptStore document",
                  OxaTranscriptStore::Document{"device-1", {fullTranscriptMessage(), empty}}),
            coded("OxaOperationJournal document", journal),
            coded("OxaMicrophoneSelection", OxaMicrophoneSelection{"alsa:usb-1"}),
            coded("OxaMicrophoneSelection empty", OxaMicrophoneSelection{}),
            coded("OxaLiveConsentPrompt", OxaLiveConsentPrompt{"T", "M", "A", "D"}),
        });
}

TEST(CoachMessageJsonForms, DrillAndPracticeFactsWriteTheTextsTheyAlwaysWrote) {
    using json_forms::written;
    // The first pip is done and carries true, the second is current and carries no value, so that
    // optional is covered both ways. The label "2 of 5" is given as text and isn't counted from
    // the two pips.
    DrillTopBarModel topBar{"Back",
                            "Leaves the drill",
                            "Limping",
                            {DrillProgressPipModel{0, DrillProgressPipModel::State::done, true},
                             DrillProgressPipModel{1, DrillProgressPipModel::State::current, std::nullopt}},
                            "2 of 5",
                            "answered"};
    // An empty string and an absent value are different cases: the fold choice has an empty third
    // text and no fourth, while raise has both, "to 3 BB" and "3 BB". The last argument names
    // fold, one of the two listed actions.
    DrillChoicesModel choices{{DrillChoiceModel{"raise", "Raise", "to 3 BB", "3 BB", ActionType::raise, DrillChoiceTone::raise},
                               DrillChoiceModel{"fold", "Fold", "", std::nullopt, ActionType::fold, DrillChoiceTone::fold}},
                              ActionType::fold};
    DrillFeedbackModel feedback{DrillFeedbackModel::Tone::warning, "Not quite.", "Because.", "Recommended: Raise",
                                "Next question", false};

    // The bet has an amount and the check below has none; both go into history, in this order.
    VisibleHandActionFacts bet{"flop", "You", "bet", 2.5};
    VisibleHandActionFacts check{"flop", "Rock", "check", std::nullopt};
    PlaySessionFacts full;
    full.sessionID = "p-1";
    full.persona = "Rock";
    full.focusLeakID = "preflop.limping";
    full.handNumber = 4;
    full.phase = "playing";
    full.street = "Flop";
    // The pots agree with the history: 3 collected plus the bet of 2.5 gives the total of 5.5.
    // Each is assigned by hand, so a change to one has to be carried over to the others to keep
    // the sample consistent.
    full.collectedPot = 3;
    full.totalPot = 5.5;
    // The suit signs lie outside ASCII, so this form also pins how such characters are written to
    // JSON.
    full.board = {"A♠", "K♥", "2♦"};
    full.heroCards = {"Q♣", "Q♦"};
    full.visibleOpponentCards = {"J♣"};
    full.legalActions = {"Fold", "Call"};
    full.history = {bet, check};
    full.completedHandTitle = "Hand 3";
    full.completedHandSummary = "You won 4 BB";
    full.takeaway = "Bet your value";
    // With the session id alone set, the form shows how the defaults of the other fields appear in
    // the text.
    PlaySessionFacts empty;
    empty.sessionID = "p-2";

    // Each value goes through written and none through coded, so these forms speak for the text
    // and not for reading it back.
    json_forms::expectForms("drill-practice",
                            {
                                written("DrillTopBarModel", topBar),
                                written("DrillChoicesModel", choices),
                                written("DrillChoicesModel empty", DrillChoicesModel{}),
                                written("DrillFeedbackModel", feedback),
                                written("DrillScreenCopy prompt", DrillScreenCopy::Prompt{"Explain", "Explain it"}),
                                written("PlaySessionFacts", full),
                                written("PlaySessionFacts empty", empty),
                            });
}

} // namespace
} // namespace oxa
