// Activity narration, scope resets, the layer's tool server and the assistant controls.

#include "application/coach/OxaLayerFixture.h"

#include "application/coach/layer/OxaLayerAssistantControls.h"
#include "application/command/AppCommandMessages.h"
#include "support/Files.h"

namespace oxa::testing {
namespace {

using OxaLayerNarrationTests = OxaLayerFixture;

// The second value joins the activity, step and attempt that the tests below pass along with this
// line: drill-1, s1 and k1.
const OxaAuthoredLine correctLine{"Right, a call.", "drill-1:s1:k1", OxaTranscriptTone::positive, "s1"};

// Connections are numbered in the order turns are raised, so the indexes 0, 1 and 2 below fit only
// if the repeated k1 call opened none.
TEST_F(OxaLayerNarrationTests, EachActivityTurnIsRaisedOncePerAttempt) {
    inputs = activityInputs(OxaActivityKind::drill, "drill-1", false);
    layer->giveCheckFeedback(OxaActivityKind::drill, "drill-1", "s1", "k1", OxaJSONValue::object({{"choice", "call"}}),
                             correctLine);
    const Json first = turnFrame(0);
    // The whole turn object is compared, so an extra or a lost key fails here. The authored line's
    // text is no part of the turn.
    EXPECT_EQ(first.at("turn"), Json::parse(R"({"activityID":"drill-1","activityKind":"drill","attemptKey":"k1",)"
                                            R"("kind":"check_feedback","payload":{"choice":"call"},"stepID":"s1"})"));
    // Read before the reply arrives, while the authored line is still the last message. The
    // reference is not used after answer(), since a new message may move the others.
    const OxaTranscriptMessage& line = layer->transcript().messages().back();
    EXPECT_EQ(line.text, "Right, a call.");
    EXPECT_EQ(line.kind, OxaTranscriptMessageKind::authored);
    EXPECT_EQ(line.origin, OxaTranscriptOrigin::app);
    EXPECT_EQ(line.tone, OxaTranscriptTone::positive);
    EXPECT_FALSE(first.contains("personal")) << "activity turns carry no personal context";
    // With this turn answered, the silence after the next call comes from the reused key and not
    // from a turn still running.
    answer(0, "r1", "Nice.");

    layer->giveCheckFeedback(OxaActivityKind::drill, "drill-1", "s1", "k1", std::nullopt, correctLine);
    // Queued events run before the count is read, so a turn raised a little after the call would
    // still be noticed.
    spinEvents();
    EXPECT_EQ(transport->connections.size(), 1u) << "the same key raises nothing";
    layer->giveCheckFeedbackWithoutLine(OxaActivityKind::drill, "drill-1", "s1", "k2", std::nullopt);
    EXPECT_EQ(turnFrame(1).at("turn").at("attemptKey"), "k2");
    answer(1, "r2", "Again.");

    // A missing step leaves the stepID key out of the turn altogether, neither null nor an empty
    // string.
    layer->completeActivityWithoutLine(OxaActivityKind::drill, "drill-1", std::nullopt, "k", std::nullopt);
    EXPECT_EQ(turnFrame(2).at("turn").contains("stepID"), false);
    // Four calls were made but three kinds are listed: the second k1 call left no trace on the
    // wire.
    EXPECT_EQ(sentKinds, (std::vector<std::string>{"check_feedback", "check_feedback", "completion"}));
}

// An activity turn yields to a question the player has asked and is lost for good, while a dreamer
// submission is itself cut short by an activity turn.
TEST_F(OxaLayerNarrationTests, ThePlayersConversationAndTheDreamerGiveWayDifferently) {
    layer->sendText("my question");
    // Taking the connection here makes sure the question is under way before the introduction is
    // tried.
    turnConnection(0);
    layer->introduceActivity(OxaActivityKind::lesson, "lesson-7", "s1", "a", std::nullopt);
    spinEvents();
    EXPECT_EQ(transport->connections.size(), 1u) << "recorded, not raised";
    answer(0, "m1", "Answer.");
    // The same arguments as before, now with no turn running. Nothing is raised, so the skipped
    // call has used up its key.
    layer->introduceActivity(OxaActivityKind::lesson, "lesson-7", "s1", "a", std::nullopt);
    spinEvents();
    EXPECT_EQ(transport->connections.size(), 1u) << "the key stays recorded";

    std::optional<std::string> dreamt;
    const OxaJSONValue dreamPayload = OxaJSONValue::object({});
    // The coroutine reaches its captures through the lambda object, so the lambda must stay a
    // named local that outlives the running task.
    auto dreaming = [&]() -> QCoro::Task<void> { dreamt = co_await layer->submitDreamer(dreamPayload); };
    // A QCoro task starts as soon as it is called, so the submission is already on its way when
    // its connection is looked up.
    auto running = dreaming();
    turnConnection(1);
    // Step s2 makes a key not yet recorded. With s1 and attempt a the call would raise nothing and
    // the dreamer would not be disturbed.
    layer->introduceActivity(OxaActivityKind::lesson, "lesson-7", "s2", "a", std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return dreamt.has_value(); }));
    // The cut-off submission still returns, with an empty text, so whoever awaits it is not left
    // hanging.
    EXPECT_EQ(*dreamt, "");
    EXPECT_EQ(turnFrame(2).at("turn").at("kind"), "activity_intro");
}

// The fallback's dedupe key joins turn kind, activity, step and attempt with colons. A missing
// step and an empty attempt leave their places empty, which gives the two colons at the end of
// fallback:completion:lesson-7::, while step s1 and attempt a give lesson-7:s1:a.
TEST_F(OxaLayerNarrationTests, AnActivityTurnWithoutAReplyPostsItsFallback) {
    // An empty posted means that the transcript has to stay empty; dedupeKey is then not looked
    // at.
    struct Row {
        const char* why;
        std::optional<OxaJSONValue> payload;
        std::optional<std::string> posted;
        std::optional<std::string> dedupeKey;
    };
    const Row rows[] = {
        {"the payload's fallback text", OxaJSONValue::object({{"fallbackText", "Lesson done."}}), "Lesson done.",
         "fallback:completion:lesson-7::"},
        {"an empty fallback text", OxaJSONValue::object({{"fallbackText", ""}}), std::nullopt, std::nullopt},
        {"no payload", std::nullopt, std::nullopt, std::nullopt},
    };
    // Connections are counted over the whole test and a scope reset does not restart them. After
    // the three rows the index is 3, which is the failing turn's connection further down.
    size_t index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // Each row completes the same activity with the same empty attempt key. The reset empties
        // the transcript and lets that key raise a turn again.
        layer->resetScope(OxaTranscriptResetReason::deviceSessionRotated);
        layer->completeActivity(OxaActivityKind::lesson, "lesson-7", std::nullopt, "", row.payload, std::nullopt);
        ScriptedConnection& connection = turnConnection(index++);
        // Done without a message ID ends the turn with no reply, which is the case the fallback is
        // for.
        serve(connection, done(connection.turnID(), std::nullopt));
        // Wait for the end of the turn before reading the transcript. The rows that expect nothing
        // would otherwise pass before anything could have been posted.
        ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
        if (!row.posted) {
            EXPECT_TRUE(layer->transcript().messages().empty());
            continue;
        }
        ASSERT_EQ(layer->transcript().messages().size(), 1u);
        EXPECT_EQ(layer->transcript().messages()[0].text, *row.posted);
        EXPECT_EQ(layer->transcript().messages()[0].dedupeKey, row.dedupeKey);
        EXPECT_EQ(layer->transcript().messages()[0].activityID, "lesson-7");
    }

    // A failed activity turn delivers it too.
    layer->resetScope(OxaTranscriptResetReason::deviceSessionRotated);
    layer->introduceActivity(OxaActivityKind::lesson, "lesson-7", "s1", "a",
                             OxaJSONValue::object({{"fallbackText", "Welcome."}}));
    ScriptedConnection& failing = turnConnection(index);
    // The frame is put together by hand because the turn's ID is known only at run time.
    serve(failing, R"({"type":"error","code":"provider_unavailable","message":"x","turnID":")" + failing.turnID() +
                       R"(","retryable":false})");
    ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
    ASSERT_EQ(layer->transcript().messages().size(), 1u);
    EXPECT_EQ(layer->transcript().messages()[0].dedupeKey, "fallback:activity_intro:lesson-7:s1:a");
}

// Speech is ended by hand through the scripted player, so the test decides when one utterance
// makes way for the next.
TEST_F(OxaLayerNarrationTests, AnActivityReplyFollowsItsOwnLineAndCutsOffAnothers) {
    layer->applyParticipation(OxaParticipationState::listen, OxaParticipationChangeTrigger::player);
    inputs = activityInputs(OxaActivityKind::drill, "drill-1", false);
    layer->giveCheckFeedback(OxaActivityKind::drill, "drill-1", "s1", "k1", std::nullopt, correctLine);
    const std::string lineID = layer->transcript().messages().back().id;
    EXPECT_EQ(layer->speakingMessageID(), lineID) << "listen reads the line";
    ScriptedConnection& connection = turnConnection(0);
    // One finished sentence is enough to queue the reply for speech, before the turn is done.
    serve(connection, delta(connection.turnID(), "r1", "Well done. "));
    EXPECT_EQ(speech->next()->utteranceID, "r1") << "waits behind its line";
    EXPECT_EQ(layer->speakingMessageID(), lineID);
    // The turn ends while its reply is still waiting to be spoken; the reply keeps its place in
    // the queue.
    serve(connection, done(connection.turnID(), "r1"));
    // The first end belongs to the authored line and lets r1 start. The second one ends r1 itself,
    // after which the message can be acted on.
    speech->end(OxaSpeechEnd::completed);
    EXPECT_EQ(layer->speakingMessageID(), "r1");
    speech->end(OxaSpeechEnd::completed);
    EXPECT_TRUE(message("r1")->isEligibleForActions);

    // A reply of another activity stops the line.
    layer->narrate(OxaAuthoredLine{"Look at the river.", "lesson-line", OxaTranscriptTone::neutral, std::nullopt});
    const std::string narrated = layer->transcript().messages().back().id;
    EXPECT_EQ(layer->speakingMessageID(), narrated);
    layer->introduceActivity(OxaActivityKind::lesson, "lesson-9", std::nullopt, "a", std::nullopt);
    ScriptedConnection& other = turnConnection(1);
    serve(other, delta(other.turnID(), "r2", "Next. "));
    // The line's speech was not ended by the test, so r2 can be speaking only because the line was
    // stopped. The empty queue shows that the line was not put back behind it.
    EXPECT_EQ(layer->speakingMessageID(), "r2");
    EXPECT_FALSE(speech->next());

    // A line already in the transcript is neither added nor read again.
    const size_t count = layer->transcript().messages().size();
    // Clearing the log leaves only what the repeated call asks of speech, which has to be nothing.
    speech->log.clear();
    layer->narrate(OxaAuthoredLine{"Look at the river.", "lesson-line", OxaTranscriptTone::neutral, std::nullopt});
    EXPECT_EQ(layer->transcript().messages().size(), count);
    EXPECT_TRUE(speech->log.empty());
}

// No turn is running here, only speech. That alone is enough to hold the completion turn back,
// unlike the authored line above, which a reply of another activity cuts off.
TEST_F(OxaLayerNarrationTests, APracticeHandsEndDoesNotCutOffTheCoachsAnswer) {
    layer->speakMessage("players-answer", "Here is why.");
    layer->completeActivityWithoutLine(OxaActivityKind::play, "play-1", std::nullopt, "hand-1", std::nullopt);
    spinEvents();
    EXPECT_TRUE(transport->connections.empty());
    EXPECT_EQ(layer->speakingMessageID(), "players-answer");
}

// Naming a step ends the turn only if it belongs to that step: the turn is for s1, so ending s2
// leaves it running. Leaving the step out ends it whatever its step.
TEST_F(OxaLayerNarrationTests, EndingAnActivity) {
    inputs = activityInputs(OxaActivityKind::lesson, "lesson-7", false);
    layer->introduceActivity(OxaActivityKind::lesson, "lesson-7", "s1", "a", std::nullopt);
    ScriptedConnection& connection = turnConnection(0);
    // The reply is left half finished, so that ending the activity has a partial message to close.
    // It stays in the transcript, marked as interrupted.
    serve(connection, delta(connection.turnID(), "r1", "Step one"));
    layer->endActivity("lesson-7", "s2");
    EXPECT_TRUE(layer->activeTurn()) << "another step of the activity";
    layer->endActivity("lesson-7");
    EXPECT_FALSE(layer->activeTurn());
    EXPECT_FALSE(layer->isThinking());
    EXPECT_TRUE(message("r1")->interrupted);
    EXPECT_TRUE(message("r1")->isEligibleForActions);
    // The server is told once, on the turn's own connection.
    EXPECT_EQ(connection.sentOf("cancel").size(), 1u);
    EXPECT_TRUE(layer->automaticReplyActivities().empty());
    // Let late events arrive first, or an empty list would prove little. Resetting the scope
    // differs: there the player's turn is reported as cancelled.
    spinEvents();
    EXPECT_TRUE(replies.empty()) << "no end is reported for it";
}

// The first part fills everything a reset has to clear: a running turn, a server scope, a partial
// reply and a journal entry. The turns after it show what the server learns of the reset.
TEST_F(OxaLayerNarrationTests, ResettingTheScope) {
    std::optional<OxaTranscriptResetReason> announced;
    layer->onConversationReset = [&](OxaTranscriptResetReason reason) { announced = reason; };
    layer->sendText("question");
    ScriptedConnection& connection = turnConnection(0);
    // This gives the layer a scope ID, so its absence from the next frame shows that the reset
    // dropped it.
    serve(connection, R"({"type":"scope","scopeID":"scope-1","reason":"started"})");
    serve(connection, delta(connection.turnID(), "m1", "Partial"));
    const std::string oldSession = layer->deviceSession().id();
    layer->journal().markCompleted("op-1", std::nullopt);

    layer->resetScope(OxaTranscriptResetReason::memoryCleared);
    EXPECT_EQ(announced, OxaTranscriptResetReason::memoryCleared);
    EXPECT_FALSE(layer->activeTurn());
    EXPECT_EQ(replies.back().second, "cancelled");
    EXPECT_NE(layer->deviceSession().id(), oldSession);
    EXPECT_TRUE(layer->transcript().messages().empty());
    EXPECT_TRUE(layer->journal().operationIDs().empty());
    // No events run between the reset and this loop, so both files already hold the new device
    // session when resetScope returns.
    for (const char* file : {"transcript.json", "operations.json"}) {
        const Json saved = Json::parse(readWholeFile(std::filesystem::path(folder.path().toStdString()) / file));
        EXPECT_EQ(saved.at("deviceSession"), layer->deviceSession().id()) << file;
    }

    // The payload has a fact of its own, to show that the reset note is merged in beside it and
    // replaces nothing.
    layer->introduceActivity(OxaActivityKind::lesson, "lesson-7", std::nullopt, "a",
                             OxaJSONValue::object({{"step", 1}}));
    const Json next = turnFrame(1);
    // The reason memoryCleared goes over the wire as memory_clear.
    EXPECT_EQ(next.at("turn").at("payload"), Json::parse(R"({"scopeReset":{"reason":"memory_clear"},"step":1})"));
    EXPECT_EQ(next.at("deviceSession"), layer->deviceSession().id());
    EXPECT_FALSE(next.contains("scopeID"));
    EXPECT_TRUE(next.contains("scopeStart"));
    EXPECT_EQ(next.at("transcriptTail"), Json::array());
    answer(1, "r1", "Hi.");
    layer->sendText("after");
    EXPECT_FALSE(turnFrame(2).at("turn").contains("payload")) << "announced once";

    // A rotated session begins a new scope as well, but the next turn carries no note about it:
    // scopeStart is there and payload is not.
    layer->resetScope(OxaTranscriptResetReason::deviceSessionRotated);
    layer->sendText("rotated");
    const Json rotated = turnFrame(3);
    EXPECT_FALSE(rotated.at("turn").contains("payload"));
    EXPECT_TRUE(rotated.contains("scopeStart"));
}

// Calls to activate_element are answered from the element registry. Another tool name, such as
// open_leak, is handed on to the tools with its operation ID and arguments.
TEST_F(OxaLayerNarrationTests, TheLayersToolServer) {
    // Both elements share one counter, so a press of the wrong one would show up too.
    auto presses = std::make_shared<int>(0);
    layer->registry().registerElement(pressable("dashboard.priority_leak.card", "open_leak",
                                                OxaJSONValue::Object{{"leakID", OxaJSONValue("vpip")}}, presses));
    layer->registry().registerElement(pressable("settings.delete", "delete_local_data", {}, presses));
    const int64_t version = layer->registry().version();
    // The presses are a running total over the rows, not a count for each: 1, 1, 1, 2, 2.
    struct Row {
        const char* why;
        OxaJSONValue::Object arguments;
        OxaCommandResult expected;
        int presses;
    };
    // A call without a version is taken to mean the current screen. 3.5 is no version, so
    // registry_version is read in its place, while a whole number stored as a double counts as
    // one.
    const Row rows[] = {
        {"element_id alone, at the current version", {{"element_id", OxaJSONValue("dashboard.priority_leak.card")}},
         OxaCommandResult::completed(OxaJSONValue("Opened.")), 1},
        {"an elementID that is a number", {{"elementID", OxaJSONValue(7)}},
         OxaCommandResult::failed("activate_element needs an elementID."), 1},
        // The fallback names the screen before the card came.
        {"a version with a fraction falls back to registry_version",
         {{"elementID", OxaJSONValue("dashboard.priority_leak.card")}, {"registryVersion", OxaJSONValue(3.5)},
          {"registry_version", OxaJSONValue(version - 2)}},
         OxaCommandResult::failed("The screen changed before OXA could point at it. Read the screen again."), 1},
        {"a whole number written with a point",
         {{"elementID", OxaJSONValue("dashboard.priority_leak.card")}, {"registryVersion", OxaJSONValue(double(version))}},
         OxaCommandResult::completed(OxaJSONValue("Opened.")), 2},
        {"an element standing for deleting local data",
         {{"elementID", OxaJSONValue("settings.delete")}},
         OxaCommandResult::failed(std::string(AppCommandMessages::coachCannotPress)), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // The operation ID is the same in each row, and the fourth row still presses again:
        // repeating the ID does not hold back a second press.
        EXPECT_EQ(runTask(layer->toolServer()->perform("activate_element", row.arguments, "op")), row.expected);
        EXPECT_EQ(*presses, row.presses);
    }
    // Two waits for two presses: the three refused rows fail without waiting.
    EXPECT_EQ(sleeper->requests, (std::vector<double>{0.45, 0.45})) << "the beat before each press";
    runTask(layer->toolServer()->perform("open_leak", {{"leakID", OxaJSONValue("vpip")}}, "op-9"));
    EXPECT_EQ(tools->calls.back(), R"(perform open_leak op-9 {"leakID":"vpip"})");
}

// The elementFacts key appears once a registered element has facts, and lists them under the
// element's ID. The pot has none and is left out of it.
TEST_F(OxaLayerNarrationTests, ReadingTheScreen) {
    layer->registry().registerElement(card("pot", "Pot"));
    EXPECT_EQ(layer->readScreen().objectValue()->size(), 1u) << "the snapshot only";
    OxaElement withFacts = card("board", "Board");
    withFacts.facts = [] { return OxaJSONValue::Object{{"street", OxaJSONValue("river")}}; };
    layer->registry().registerElement(withFacts);
    const OxaJSONValue read = layer->readScreen();
    EXPECT_EQ(OxaCanonicalJSON::string(read.objectValue()->at("elementFacts")), R"({"board":{"street":"river"}})");
    // Two registrations have brought the registry to version 2.
    EXPECT_EQ(read.objectValue()->at("snapshot").objectValue()->at("registryVersion"), OxaJSONValue(int64_t(2)));
}

// The policy stays unavailable to the end of the test. It bars live, while listen and silent are
// still accepted.
TEST_F(OxaLayerNarrationTests, AssistantControlsOverTheLayer) {
    OxaLayerAssistantControls controls(*layer);
    policy->available = false;
    policy->reason = "Not on this plan.";
    EXPECT_EQ(controls.setParticipation(OxaParticipationState::live), CommandResult::failed("Not on this plan."));
    // With no reason given the refusal falls back to the text about Settings; a reason, when there
    // is one, comes first.
    policy->reason.reset();
    EXPECT_EQ(controls.setParticipation(OxaParticipationState::live),
              CommandResult::failed("Live conversations are turned off in Settings."));
    EXPECT_EQ(layer->notice(), std::nullopt) << "the layer shows nothing";
    EXPECT_EQ(controls.setParticipation(OxaParticipationState::listen), CommandResult::completed("OXA reads replies aloud."));
    EXPECT_EQ(controls.participation(), OxaParticipationState::listen);
    EXPECT_EQ(controls.setParticipation(OxaParticipationState::silent), CommandResult::completed("OXA answers in text only."));
    EXPECT_EQ(controls.mute(), CommandResult::failed("Live is not open."));
    EXPECT_EQ(controls.unmute(), CommandResult::failed("Live is not open."));
    // Stopping succeeds even though nothing is being spoken, unlike mute and unmute, which fail
    // without an open live conversation.
    EXPECT_EQ(controls.stopSpeaking(), CommandResult::completed("Stopped OXA."));
    EXPECT_FALSE(controls.isSpeaking());
    // Participation is silent at this point, yet a message asked for directly is still spoken.
    layer->speakMessage("m", "Words.");
    EXPECT_TRUE(controls.isSpeaking());
}

} // namespace
} // namespace oxa::testing
