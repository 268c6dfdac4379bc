// Turns of the coach layer on the text channel, answered frame by frame.

#include "application/coach/OxaLayerFixture.h"

#include "application/coach/live/OxaChannelErrorPresenter.h"
#include "application/coach/layer/OxaPillPresentation.h"

namespace oxa::testing {
namespace {

using OxaLayerTurnTests = OxaLayerFixture;

// The rows run against one layer, so the transcript and the connections grow from row to row; what
// a row expects is measured against `before` and `turns`, not against an empty layer.
TEST_F(OxaLayerTurnTests, TypedTextBecomesAMessageAndATurn) {
    struct Row {
        const char* why;
        std::string typed;
        std::optional<std::string> message; // the player's message, none when nothing happens
        std::optional<size_t> turnTextLength;
    };
    const Row rows[] = {
        {"three spaces do nothing", "   ", std::nullopt, std::nullopt},
        {"the text is trimmed", "  hello \n", "hello", 5},
        {"the message keeps the whole text, the turn its first 4000 characters", std::string(4100, 'a'),
         std::string(4100, 'a'), 4000},
    };
    // Counts the rows that sent something, so it is both the index of the next connection and the
    // number of connections a blank row must leave unchanged. It ends at 2 for the three rows.
    size_t turns = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const size_t before = layer->transcript().messages().size();
        layer->sendText(row.typed);
        if (!row.message) {
            // Connections are opened from a coroutine, so the event loop gets its chance to run
            // first; otherwise the checks below could pass just because nothing had happened yet.
            spinEvents();
            EXPECT_EQ(layer->transcript().messages().size(), before);
            EXPECT_FALSE(layer->isThinking());
            EXPECT_EQ(transport->connections.size(), turns);
            continue;
        }
        // Read before `answer` adds the coach's reply, while the player's message is still the
        // last one.
        const OxaTranscriptMessage& player = layer->transcript().messages().back();
        EXPECT_EQ(player.text, *row.message);
        EXPECT_EQ(player.role, OxaTranscriptRole::player);
        EXPECT_EQ(player.origin, OxaTranscriptOrigin::typed);
        EXPECT_TRUE(player.isEligibleForActions);
        EXPECT_TRUE(layer->isThinking());
        const Json frame = turnFrame(turns);
        EXPECT_EQ(frame.at("turn").at("text").get<std::string>().size(), *row.turnTextLength);
        EXPECT_EQ(frame.at("turn").at("kind"), "player_text");
        // The turn is answered before the next row, because text sent while a turn is in flight
        // replaces that turn. The number in the message id keeps the replies apart.
        answer(turns, "reply-" + std::to_string(turns), "Fine.");
        ++turns;
    }
    EXPECT_EQ(sentKinds, (std::vector<std::string>{"player_text", "player_text"}));
}

// Three turns on one layer: a silent one that starts the scope, a spoken one in the same scope,
// and one under a delivery-only activity. Each is checked against what the turn before it left
// behind, so their order matters.
TEST_F(OxaLayerTurnTests, TheTurnFrameCarriesTheScreenTheConversationAndTheScopeMaterial) {
    layer->sendText("first");
    Json first = turnFrame(0);
    EXPECT_EQ(first.at("contractVersion"), 1);
    EXPECT_EQ(first.at("deviceSession"), layer->deviceSession().id());
    // The expected hash comes from a second manifest with the same contents, so it must depend on
    // what the manifest says and not on which object provided it.
    EXPECT_EQ(first.at("manifestHash"), OxaManifestHash::compute(SmallManifest().manifest()));
    EXPECT_EQ(first.at("platform"), "linux");
    EXPECT_EQ(first.at("snapshot").at("facts").at("kind"), "dashboard_home");
    EXPECT_TRUE(first.contains("scopeStart"));
    // Compares the whole object, so an extra field fails as much as a wrong value; the order of
    // the keys does not matter.
    EXPECT_EQ(first.at("personal"), Json::parse(R"({"daysSinceLastOpen":0,"firstMessageToday":true,"partOfDay":"morning"})"));
    EXPECT_EQ(first.at("speech"), false) << "silent";
    EXPECT_FALSE(layer->activeTurn()->speaks);
    // The stored markers already name today while the frame above still said `firstMessageToday`
    // true: the personal context is worked out from the old markers before the new ones are saved.
    // The second turn then finds today's date and says false.
    EXPECT_EQ(greetings->markers, (OxaGreetingMarkers{"2026-03-10", "2026-03-10"})) << "saved after the change";
    EXPECT_EQ(first.at("transcriptTail").size(), 1u) << "the player's own message";
    answer(0, "r1", "One.");

    // Moves from silent to listen between two turns; the next turn takes its `speech` flag and its
    // `speaks` state from the participation at the time it is sent.
    layer->applyParticipation(OxaParticipationState::listen, OxaParticipationChangeTrigger::player);
    layer->sendText("second");
    const Json second = turnFrame(1);
    EXPECT_FALSE(second.contains("scopeStart")) << "only the first turn of a scope";
    EXPECT_EQ(second.at("personal").at("firstMessageToday"), false);
    EXPECT_EQ(second.at("speech"), true);
    EXPECT_TRUE(layer->activeTurn()->speaks);
    // "first", the reply "One." and "second": the tail includes the message that opens the turn.
    EXPECT_EQ(second.at("transcriptTail").size(), 3u);
    answer(1, "r2", "Two.");

    // The activity on screen becomes delivery-only: a scope start without personal data, and no
    // personal context.
    inputs = activityInputs(OxaActivityKind::lesson, "lesson-7", true);
    // Forgets what the first turn's scope start asked for, so the list below holds the third
    // turn's requests alone.
    providers->asked.clear();
    layer->sendText("third");
    const Json third = turnFrame(2);
    EXPECT_TRUE(third.contains("scopeStart"));
    // The memory, observation, profile and learning providers are not even asked, which is
    // stricter than asking them and leaving their answers out of the frame.
    EXPECT_EQ(providers->asked, std::vector<std::string>{"preferences"});
    EXPECT_FALSE(third.contains("personal"));
    // The reply has not come yet, so the last message is "third". It stays in the transcript, but
    // its id is kept out of memory because it was typed during a delivery-only activity.
    EXPECT_TRUE(layer->memoryExcludedMessageIDs().contains(layer->transcript().messages().back().id));
}

TEST_F(OxaLayerTurnTests, TheTailHoldsTheNewest24Entries) {
    for (int index = 0; index < 30; ++index)
        layer->transcript().appendAuthored("line " + std::to_string(index), "k" + std::to_string(index), std::nullopt,
                                           std::nullopt, std::nullopt);
    layer->sendText("question");
    const Json tail = turnFrame(0).at("transcriptTail");
    ASSERT_EQ(tail.size(), 24u);
    EXPECT_EQ(tail.back().at("text"), "question");
    EXPECT_EQ(tail.front().at("text"), "line 7");
}

TEST_F(OxaLayerTurnTests, ARepliesStreamIntoOneMessageThatBecomesEligibleForActions) {
    layer->sendText("Why?");
    ScriptedConnection& connection = turnConnection(0);
    const std::string turnID = connection.turnID();
    // A delta is matched by its turn id before its message id is used, so this one must not even
    // create an empty "m1".
    serve(connection, delta("another-turn", "m1", "Ignored."));
    EXPECT_EQ(message("m1"), nullptr) << "a delta of another turn";
    serve(connection, delta(turnID, "m1", "Because "));
    // Thinking ends with the first text of the reply, not with its end; the turn itself is still
    // active here.
    EXPECT_FALSE(layer->isThinking());
    serve(connection, delta(turnID, "m1", "you called."));
    ASSERT_NE(message("m1"), nullptr);
    EXPECT_EQ(message("m1")->text, "Because you called.");
    EXPECT_TRUE(message("m1")->isStreaming);
    EXPECT_FALSE(message("m1")->isEligibleForActions);
    // The question and one reply: the second delta was added to "m1" and did not open a message of
    // its own.
    EXPECT_EQ(layer->transcript().messages().size(), 2u);
    // Written out by hand because it carries `followUps`, which the layer later offers from the
    // latest reply.
    serve(connection, R"({"type":"reply_done","turnID":")" + turnID +
                          R"(","messageID":"m1","interrupted":false,"followUps":["Show me"]})");
    EXPECT_TRUE(message("m1")->isEligibleForActions) << "not spoken: eligible at once";
    EXPECT_EQ(OxaLayerModel::latestFollowUps(layer->transcript().messages()), std::vector<std::string>{"Show me"});
    ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
    // The second half of a reported reply says how the turn ended: empty for a completed one,
    // otherwise "cancelled", "dropped" or the service's error code.
    EXPECT_EQ(replies.back().second, "") << "completed";
}

// The voice says the reply's words, never its markup, even where a segment ends inside a bold
// stretch; the bubble keeps the markup to style it. Reading the message again says the same.
TEST_F(OxaLayerTurnTests, ASpokenReplySaysItsPlainTextWhileTheTranscriptKeepsTheMarkup) {
    layer->applyParticipation(OxaParticipationState::listen, OxaParticipationChangeTrigger::player);
    layer->sendText("Why?");
    ScriptedConnection& connection = turnConnection(0);
    const std::string turnID = connection.turnID();
    // The segmenter cuts after "Fold.", so the first segment opens a bold stretch that is closed
    // only in the next delta. Neither half has matching asterisks by itself, yet the voice must
    // get none of them.
    serve(connection, delta(turnID, "m1", "**Fold. Always"));
    serve(connection, delta(turnID, "m1", " fold.** Then `bet` *small*"));
    // The last words have no sentence end, so the segmenter still holds them. The end of the reply
    // must flush them before the input is finished, which is why "say Then bet small" stands
    // before "finish" in the log.
    serve(connection, done(turnID, "m1"));
    EXPECT_EQ(speech->log, (std::vector<std::string>{"stop", "stop", "begin m1", "say Fold.", "say Always fold.",
                                                     "say Then bet small", "finish"}));
    EXPECT_EQ(message("m1")->text, "**Fold. Always fold.** Then `bet` *small*");
    // Lets the first reading play out, so that the toggle below starts a new one and does not meet
    // an utterance still in progress.
    speech->end(OxaSpeechEnd::completed);

    speech->log.clear();
    layer->toggleMessageReadAloud("m1");
    EXPECT_EQ(speech->log, (std::vector<std::string>{"stop", "begin m1", "say Fold.", "say Always fold.",
                                                     "say Then bet small", "finish"}));
}

TEST_F(OxaLayerTurnTests, ASpokenReplyIsReadAsItStreamsAndBecomesEligibleWhenItHasPlayed) {
    layer->applyParticipation(OxaParticipationState::listen, OxaParticipationChangeTrigger::player);
    layer->sendText("Why?");
    ScriptedConnection& connection = turnConnection(0);
    const std::string turnID = connection.turnID();
    // "One." is released at once and " Tw" is held back. The next delta makes it " Two", which
    // still has no sentence end and is spoken only when the reply is done.
    serve(connection, delta(turnID, "m1", "One. Tw"));
    serve(connection, delta(turnID, "m1", "o"));
    EXPECT_EQ(layer->speakingMessageID(), "m1");
    serve(connection, done(turnID, "m1"));
    EXPECT_EQ(speech->log, (std::vector<std::string>{"stop", "stop", "begin m1", "say One.", "say Two", "finish"}));
    // The reply is complete but still playing. For a spoken reply `reply_done` is not enough; the
    // end of the utterance decides, unlike the silent reply in the test above.
    EXPECT_FALSE(message("m1")->isEligibleForActions);
    speech->end(OxaSpeechEnd::completed);
    EXPECT_TRUE(message("m1")->isEligibleForActions);
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);

    // A stopped reading does not make the message eligible; a failed one does, and says so.
    layer->sendText("Again?");
    ScriptedConnection& second = turnConnection(1);
    serve(second, delta(second.turnID(), "m2", "Sure."));
    serve(second, done(second.turnID(), "m2"));
    speech->end(OxaSpeechEnd::stopped);
    EXPECT_FALSE(message("m2")->isEligibleForActions);
    EXPECT_EQ(layer->readAloudFailedMessageID(), std::nullopt);
    // Reads the same message again outside a reply, so the failure below acts on a message that
    // the stopped reading had left ineligible.
    layer->speakMessage("m2", "Sure.");
    speech->end(OxaSpeechEnd::failed);
    EXPECT_TRUE(message("m2")->isEligibleForActions);
    EXPECT_EQ(layer->readAloudFailedMessageID(), "m2");
}

TEST_F(OxaLayerTurnTests, ANewQuestionReplacesTheTurnInFlight) {
    layer->applyParticipation(OxaParticipationState::listen, OxaParticipationChangeTrigger::player);
    layer->sendText("first");
    // The reference stays good when the second connection opens: the transport's list holds shared
    // pointers, so its growth moves the pointers and not the connections.
    ScriptedConnection& first = turnConnection(0);
    serve(first, delta(first.turnID(), "m1", "Partial"));
    // From here the log holds only what the second question causes.
    speech->log.clear();
    layer->sendText("second");
    // Checked without running the event loop: a new question ends the old turn in the layer at
    // once and does not wait for the client to report it. `stop`, tested further down, does wait.
    EXPECT_EQ(replies.at(0).second, "cancelled");
    // The partial text is kept and marked as interrupted, not removed; it only stops counting as
    // streaming.
    EXPECT_TRUE(message("m1")->interrupted);
    EXPECT_FALSE(message("m1")->isStreaming);
    EXPECT_EQ(speech->log.at(0), "stop") << "the coach's speech stops";
    ScriptedConnection& second = turnConnection(1);
    EXPECT_EQ(first.sentOf("cancel").size(), 1u);
    EXPECT_EQ(layer->activeTurn()->turnID, second.turnID());
    // The old turn's late messages find another turn and change nothing.
    serve(first, delta(first.turnID(), "m1", " more"));
    EXPECT_EQ(message("m1")->text, "Partial");
    answer(1, "m2", "Done.");
    EXPECT_EQ(replies.size(), 2u) << "each turn reaches the layer once";
}

TEST_F(OxaLayerTurnTests, HowATurnEnds) {
    struct Row {
        const char* why;
        std::vector<std::string> frames; // "{{turn}}" is the turn id
        bool abort;
        bool messageKept;
        std::optional<std::string> noticeTitle;
        std::string reason;
    };
    const Row rows[] = {
        {"a dropped connection with a blank reply keeps no message", {R"({"type":"reply_delta","turnID":"{{turn}}","messageID":"m","text":" "})"},
         true, false, "Connection lost", "dropped"},
        {"a resubmission empties the partial reply, so the dropped turn keeps nothing blank",
         {R"({"type":"reply_delta","turnID":"{{turn}}","messageID":"m","text":"Half"})"}, true, false, "Connection lost",
         "dropped"},
        {"a failure of the service", {R"({"type":"error","code":"provider_unavailable","message":"x","turnID":"{{turn}}","retryable":true})"},
         false, false, "", "provider_unavailable"},
    };
    // Index of the next unused connection. A row with dropped connections uses four, the first and
    // three resubmissions, and the service error uses one, so the rows start at 0, 4 and 8.
    size_t index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // Empties the conversation so that the rows can share the message id "m"; a message left
        // by an earlier row would otherwise answer `message("m")` here.
        layer->resetScope(OxaTranscriptResetReason::deviceSessionRotated);
        // Without this the notice of the row before would satisfy the check that this row sets
        // one.
        layer->dismissNotice();
        layer->sendText("question");
        ScriptedConnection& connection = turnConnection(index);
        // Taken by value because the rows are constant and the turn id is known only now. Each
        // frame must contain the placeholder, whose length is the 8 below; if it were missing,
        // `replace` would throw.
        for (std::string frame : row.frames) {
            frame.replace(frame.find("{{turn}}"), 8, connection.turnID());
            serve(connection, frame);
        }
        if (row.abort) {
            // Every resubmission drops as well, until the client gives up.
            for (size_t attempt = 0; attempt <= 3; ++attempt) {
                ScriptedConnection& current = turnConnection(index + attempt);
                current.abort();
                // Lets the failed receive reach the client, which then opens the connection that
                // the next pass asks for.
                spinEvents();
            }
            index += 4;
        } else {
            index += 1;
        }
        ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
        EXPECT_EQ(message("m") != nullptr, row.messageKept);
        if (row.messageKept) {
            EXPECT_TRUE(message("m")->interrupted);
        }
        ASSERT_TRUE(layer->notice());
        // An empty title asks only that some notice is set; the title and the text are compared
        // just for the lost connection.
        if (row.noticeTitle && !row.noticeTitle->empty()) {
            EXPECT_EQ(layer->notice()->title, *row.noticeTitle);
            EXPECT_EQ(layer->notice()->message, "OXAPoker lost its connection while OXA was answering. Check your "
                                                "network and send the message again.");
        }
        EXPECT_EQ(replies.back().second, row.reason);
    }
}

TEST_F(OxaLayerTurnTests, ErrorNoticesAndBackgroundResults) {
    layer->sendText("question");
    ScriptedConnection& connection = turnConnection(0);
    const std::string turnID = connection.turnID();
    // Any "error" frame ends the client's turn; these reach the layer as the client hands them on.
    layer->turnStreamDidReceive(OxaErrorMessage(OxaErrorCode::cancelled, "x", turnID, false));
    EXPECT_EQ(layer->notice(), std::nullopt) << "cancelled sets none";
    // Same call with the turn id "other": the id is compared before a notice is made, so even an
    // internal error of another turn stays silent.
    layer->turnStreamDidReceive(OxaErrorMessage(OxaErrorCode::internalError, "x", "other", true));
    EXPECT_EQ(layer->notice(), std::nullopt) << "another turn's error";
    serve(connection, R"({"type":"scope","scopeID":"scope-1","reason":"started"})");
    EXPECT_EQ(layer->currentScopeID(), "scope-1");
    serve(connection, R"({"type":"background_result","taskID":"t","scopeID":"scope-2","text":"Later."})");
    // The question is still the only message: a result is shown only when its scope is the current
    // one, here "scope-1".
    EXPECT_EQ(layer->transcript().messages().size(), 1u) << "another scope's result only clears the flag";
    serve(connection, R"({"type":"background_result","taskID":"t","scopeID":"scope-1","text":"Found it."})");
    EXPECT_EQ(layer->transcript().messages().back().text, "Found it.");
    EXPECT_TRUE(layer->transcript().messages().back().isEligibleForActions);
    EXPECT_FALSE(layer->needsScopeStart());
    // The id is unchanged, so it is the reason that counts: after "started" no scope start was
    // needed, after "reset" the next turn has to bring one again.
    serve(connection, R"({"type":"scope","scopeID":"scope-1","reason":"reset"})");
    EXPECT_TRUE(layer->needsScopeStart());
    // Comes last because a real error frame ends the turn, and the frames above needed it open.
    serve(connection, R"({"type":"error","code":"internal","message":"x","turnID":")" + turnID + R"(","retryable":true})");
    ASSERT_TRUE(layer->notice());
    EXPECT_EQ(*layer->notice(), OxaChannelErrorPresenter::notice(OxaErrorCode::internalError, true, std::nullopt));
    ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
    EXPECT_EQ(replies.back().second, "internal");
}

TEST_F(OxaLayerTurnTests, ACommandThatOutlivesItsTurnShowsThatOXAIsStillWorking) {
    tools->commandsRunUntil = std::make_unique<QTimer>();
    tools->commandsRunUntil->setSingleShot(true);
    // The tool server waits for this timer only while it is running, so it must be started before
    // the command arrives. A minute is far longer than the two seconds `spinUntil` allows, so the
    // command cannot end by itself.
    tools->commandsRunUntil->start(60'000); // started again below to end the command at once
    // Built anew from the layer at each call, so the label can be compared before, during and
    // after the command.
    const auto pill = [&] {
        return OxaPillPresentation::make(layer->participation(), layer->liveStatus(), false, false,
                                         layer->hasPendingBackgroundWork(), "in this dashboard")
            .accessibilityLabel();
    };
    const std::string quiet = pill();
    layer->sendText("Scan my folder");
    ScriptedConnection& connection = turnConnection(0);
    serve(connection, R"({"type":"tool_request","requestID":"r1","turnID":")" + connection.turnID() +
                          R"(","kind":"command","name":"scan_hand_history_folder","arguments":{},"operationID":"op-1"})");
    ASSERT_TRUE(spinUntil([&] { return layer->isActing(); }));
    // A running command alone is not background work; it becomes that when its turn is gone while
    // it still runs, as the next question brings about.
    EXPECT_FALSE(layer->hasPendingBackgroundWork()) << "the turn that runs it is still open";

    // A new question replaces the turn; the scan goes on.
    layer->sendText("And what about the river?");
    EXPECT_TRUE(layer->isActing());
    EXPECT_TRUE(layer->hasPendingBackgroundWork());
    EXPECT_EQ(pill(), quiet + ". OXA is still working on something");

    // Starting a running timer again replaces its interval, so it fires on the next pass of the
    // event loop and the command completes.
    tools->commandsRunUntil->start(0);
    ASSERT_TRUE(spinUntil([&] { return !layer->isActing(); }));
    EXPECT_FALSE(layer->hasPendingBackgroundWork());
    EXPECT_EQ(pill(), quiet);
}

TEST_F(OxaLayerTurnTests, AResubmittedReplyRefillsItsMessageWithoutSpeech) {
    layer->applyParticipation(OxaParticipationState::listen, OxaParticipationChangeTrigger::player);
    layer->sendText("question");
    ScriptedConnection& first = turnConnection(0);
    const std::string turnID = first.turnID();
    serve(first, delta(turnID, "m1", "Old. "));
    first.abort();
    // The client submits the same turn again on a new connection, which is why the frames below
    // still use the first connection's `turnID`.
    ScriptedConnection& second = turnConnection(1);
    // The old text is cleared before new text arrives; otherwise the message would read "Old. New.
    // ".
    EXPECT_EQ(message("m1")->text, "");
    EXPECT_TRUE(layer->isThinking());
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);
    speech->log.clear();
    serve(second, delta(turnID, "m1", "New. "));
    serve(second, done(turnID, "m1"));
    EXPECT_EQ(message("m1")->text, "New. ");
    // The empty log also rules out a "finish", which the recorder would write even with no
    // utterance begun.
    EXPECT_EQ(speech->log, std::vector<std::string>{}) << "segments reach no utterance";
    // Nothing is playing any more, so the message is eligible as soon as the reply is done,
    // although the turn began as a spoken one.
    EXPECT_TRUE(message("m1")->isEligibleForActions);
}

TEST_F(OxaLayerTurnTests, TheReplyLatencyIsReported) {
    layer->sendText("question");
    ScriptedConnection& connection = turnConnection(0);
    // The test moves the clock by hand, so the latency is exactly 1.2 seconds, reported as 1200
    // milliseconds, however long the test really takes.
    clock->advance(1.2);
    // No message id and no delta before it: the latency is reported for a turn that ends without
    // any text.
    serve(connection, done(connection.turnID(), std::nullopt));
    ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
    EXPECT_EQ(replies.back(), (std::pair<int64_t, std::string>{1200, ""}));
}

TEST_F(OxaLayerTurnTests, DreamerRequests) {
    // Refused while a player turn runs, which keeps running.
    layer->sendText("question");
    ScriptedConnection& player = turnConnection(0);
    // A refusal is an empty text, the same answer a replaced or cancelled dreamer request gives
    // further down.
    EXPECT_EQ(runTask(layer->submitDreamer(OxaJSONValue::object({}))), "");
    EXPECT_EQ(layer->activeTurn()->turnID, player.turnID());
    answer(0, "m1", "Answer.");

    // A dreamer turn: no tail, no personal context, no speech; the reply gathered.
    std::optional<std::string> reply;
    const OxaJSONValue dreamPayload = OxaJSONValue::object({{"window", 3}});
    // The lambda has a name because its coroutine reads `reply` and `dreamPayload` through the
    // captures stored in the lambda object. A temporary would be gone at the first suspension
    // while the coroutine still needed it.
    auto dreaming = [&]() -> QCoro::Task<void> { reply = co_await layer->submitDreamer(dreamPayload); };
    // A QCoro task starts running when it is called, so the request is already under way here; the
    // rest runs as the event loop delivers frames.
    auto running = dreaming();
    ScriptedConnection& dreamer = turnConnection(1);
    const Json frame = dreamer.sentOf("turn").at(0);
    // Empty although the transcript holds "question" and its answer: the dreamer gets its payload
    // and not the conversation.
    EXPECT_EQ(frame.at("transcriptTail"), Json::array());
    EXPECT_FALSE(frame.contains("personal"));
    EXPECT_FALSE(layer->activeTurn()->speaks);
    EXPECT_FALSE(layer->activeTurn()->rendersReply);
    // It draws no reply, so no conversation shows it thinking.
    EXPECT_TRUE(layer->isThinking());
    EXPECT_FALSE(layer->showsThinkingBubble(OxaTranscriptFilter{OxaTranscriptFilter::All{}}, {}));
    EXPECT_FALSE(layer->showsThinkingBubble(OxaTranscriptFilter{OxaTranscriptFilter::Activity{"drill-1"}}, {}));
    serve(dreamer, delta(dreamer.turnID(), "d1", "memory "));
    // During a dreamer turn this text goes to the caller and not to the transcript: "memory " from
    // the delta and "notes" from here make "memory notes".
    serve(dreamer, R"({"type":"background_result","taskID":"t","scopeID":"s","text":"notes"})");
    EXPECT_EQ(message("d1"), nullptr);
    // While it runs, the coach may read but not act.
    EXPECT_EQ(runTask(layer->toolServer()->perform("open_leak", {}, "op-1")),
              OxaCommandResult::failed("OXA does not act during background work."));
    // Reads still pass through to the recording tool server, whose fixed answer is 12 hands; only
    // the command was turned down, with a failed result and not an exception.
    EXPECT_EQ(runTask(layer->toolServer()->read("read_stats", {})), OxaToolReadResult::ok(OxaJSONValue::object({{"hands", 12}})));
    serve(dreamer, done(dreamer.turnID(), "d1"));
    ASSERT_TRUE(spinUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(*reply, "memory notes");
    EXPECT_EQ(layer->memorySynthesisRequestID(), std::nullopt);

    // A player turn replaces a dreamer turn, whose caller gets an empty text.
    reply.reset();
    auto replaced = dreaming();
    // Waits until the dreamer turn has its connection, so that the player's text replaces a
    // running turn.
    turnConnection(2);
    layer->sendText("me first");
    ASSERT_TRUE(spinUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(*reply, "");

    // The caller's cancellation ends its turn.
    answer(3, "m2", "Ok.");
    reply.reset();
    OxaCancellation cancellation;
    auto cancelled = [&]() -> QCoro::Task<void> { reply = co_await layer->submitDreamer(dreamPayload, cancellation); };
    auto cancelling = cancelled();
    // Connection 3 belonged to "me first", which had to be answered beforehand because a dreamer
    // request is refused while a player turn runs.
    turnConnection(4);
    cancellation.cancel();
    ASSERT_TRUE(spinUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(*reply, "");
    EXPECT_FALSE(layer->activeTurn());
}

TEST_F(OxaLayerTurnTests, RecentLinesForMemory) {
    layer->transcript().appendAuthored("authored", "a", std::nullopt, std::nullopt, std::nullopt);
    for (int index = 0; index < 30; ++index)
        layer->transcript().appendPlayerMessage("line " + std::to_string(index), OxaTranscriptOrigin::typed,
                                                std::nullopt, std::nullopt, std::nullopt, "p" + std::to_string(index));
    layer->transcript().beginReply("streaming", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::app);
    layer->transcript().appendText("streaming", "half");
    const std::vector<std::string> lines = layer->recentLines(20);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "player: line 10");
    EXPECT_EQ(lines.back(), "player: line 29");

    clock->advance(60);
    layer->transcript().appendPlayerMessage("newer", OxaTranscriptOrigin::typed, std::nullopt, std::nullopt, std::nullopt,
                                            "p-new");
    // The clock has not moved since "newer" was added, so its time equals the limit: the limit
    // itself is included, and the lines from a minute earlier fall away although there is room for
    // them.
    EXPECT_EQ(layer->recentLines(20, clock->now()), std::vector<std::string>{"player: newer"});
}

TEST_F(OxaLayerTurnTests, ParticipationAndItsNotices) {
    class RestingInLive final : public OxaParticipationPersisting {
    public:
        OxaParticipationState load() override { return OxaParticipationState::live; }
        void save(OxaParticipationState) override {}
    };
    // Set before `makeLayer`, because a layer takes its first participation from the store while
    // it is being made.
    participationStore = std::make_shared<RestingInLive>();
    auto fresh = makeLayer();
    EXPECT_EQ(fresh->participation(), OxaParticipationState::listen) << "a layer never starts in Live";

    std::vector<std::string> changes;
    layer->events.participationChanged = [&](OxaParticipationState from, OxaParticipationState to,
                                             OxaParticipationChangeTrigger) {
        changes.push_back(std::string(rawValue(from)) + ">" + std::string(rawValue(to)));
    };
    int notifications = 0;
    layer->onChange = [&] { ++notifications; };
    layer->applyParticipation(OxaParticipationState::listen, OxaParticipationChangeTrigger::player);
    // Applying the state it already has reports no change but still notifies, hence one entry in
    // `changes` and two notifications.
    layer->applyParticipation(OxaParticipationState::listen, OxaParticipationChangeTrigger::player);
    EXPECT_EQ(changes, std::vector<std::string>{"silent>listen"}) << "the same state saves and notifies again";
    EXPECT_EQ(notifications, 2);

    layer->speakMessage("x", "Reading.");
    layer->setParticipation(OxaParticipationState::listen);
    EXPECT_EQ(layer->speakingMessageID(), "x") << "listen keeps reading";
    layer->setParticipation(OxaParticipationState::silent);
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);

    policy->available = false;
    policy->reason = "Your plan has no Live.";
    layer->setParticipation(OxaParticipationState::live);
    EXPECT_EQ(layer->notice(), (OxaPlayerNotice{"Live is off", "Your plan has no Live.", OxaRecoveryAction::none}));
    // With no reason from the policy, the notice falls back to its own sentence about Settings.
    policy->reason.reset();
    layer->setParticipation(OxaParticipationState::live);
    EXPECT_EQ(layer->notice()->message, "Live conversation is turned off in Settings.");
    EXPECT_EQ(layer->participation(), OxaParticipationState::silent);

    // Allowed, but no microphone can be opened: the start ends with the microphone notice.
    policy->available = true;
    layer->setParticipation(OxaParticipationState::live);
    // The notice from the refusals above may still be showing, so the wait is for this title and
    // not just for a notice.
    ASSERT_TRUE(spinUntil([&] { return layer->notice()->title == "Microphone access needed"; }));
    EXPECT_EQ(layer->participation(), OxaParticipationState::silent);
    EXPECT_FALSE(layer->isLiveOn());
}

TEST_F(OxaLayerTurnTests, StopAndDiscuss) {
    layer->sendText("question");
    ScriptedConnection& connection = turnConnection(0);
    layer->stop();
    // No event loop pass is needed: `stop` sends the cancel frame at once, and only the end of the
    // turn arrives later.
    EXPECT_EQ(connection.sentOf("cancel").size(), 1u);
    EXPECT_TRUE(layer->isThinking()) << "until the client reports the end";
    ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
    EXPECT_FALSE(layer->isThinking());

    layer->sendText("again");
    ScriptedConnection& second = turnConnection(1);
    serve(second, delta(second.turnID(), "m1", "Because."));
    layer->discussMessage("m1");
    // Refused without a turn: the next one, for the finished message, is number 2, straight after
    // the two questions.
    EXPECT_EQ(layer->discussingMessageID(), std::nullopt) << "still streaming";
    serve(second, done(second.turnID(), "m1"));
    ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));

    // With Live unavailable, the discussion goes out as a turn on the text channel, where its
    // frame can be read.
    policy->available = false;
    layer->discussMessage("m1");
    EXPECT_EQ(layer->discussingMessageID(), "m1");
    const Json discuss = turnFrame(2);
    // The turn names the message by its id and does not repeat its text.
    EXPECT_EQ(discuss.at("turn"), Json::parse(R"({"kind":"discuss","messageID":"m1"})"));
    answer(2, "m2", "More.");
    EXPECT_EQ(layer->discussingMessageID(), std::nullopt) << "a completed discuss turn";
}

TEST_F(OxaLayerTurnTests, PanelRailAndPresentation) {
    int notifications = 0;
    layer->onWillChange = [&] { ++notifications; };
    layer->openElementQuestion({"pot", "Pot"});
    layer->togglePanel();
    EXPECT_TRUE(layer->isPanelPresented());
    // Focusing while the panel is open closes it. Once the rail has taken the conversation, the
    // same call hands out a focus token instead.
    layer->focusConversation();
    EXPECT_FALSE(layer->isPanelPresented());
    EXPECT_EQ(layer->elementQuestion(), std::nullopt) << "closing the panel clears the question";
    layer->takeConversationIntoRail();
    const int before = notifications;
    layer->focusConversation();
    EXPECT_TRUE(layer->conversationFocusToken().has_value());
    EXPECT_EQ(notifications, before + 1) << "only the focus token changes";
    EXPECT_FALSE(layer->isConversationHidden());

    layer->registry().registerElement(card("pot", "Pot size"));
    EXPECT_EQ(layer->elementLabel("pot"), "Pot size");
    EXPECT_EQ(layer->elementLabel("none"), std::nullopt);
    EXPECT_TRUE(layer->hasNoMessagesAboutElement("pot"));
    layer->explainElement("pot", "Pot");
    const OxaTranscriptMessage& asked = layer->transcript().messages().back();
    // The question uses the label passed to `explainElement`, "Pot", and not the registered "Pot
    // size".
    EXPECT_EQ(asked.text, "Explain Pot.");
    EXPECT_EQ(asked.elementID, "pot");
    EXPECT_FALSE(layer->hasNoMessagesAboutElement("pot"));
    EXPECT_EQ(turnFrame(0).at("turn"), Json::parse(R"({"elementID":"pot","kind":"element_question","text":"Explain Pot."})"));
    // The question's thinking bubble shows where its reply will: the element's thread, not an
    // activity's or the global one.
    const std::vector<OxaTranscriptMessage> none;
    EXPECT_TRUE(layer->showsThinkingBubble(OxaTranscriptFilter{OxaTranscriptFilter::All{}}, layer->transcript().messages()));
    // The list of shown messages is empty, so the bubble follows from the element of the running
    // question and not from a message already in the thread.
    EXPECT_TRUE(layer->showsThinkingBubble(OxaTranscriptFilter{OxaTranscriptFilter::Element{"pot"}}, none));
    EXPECT_FALSE(layer->showsThinkingBubble(OxaTranscriptFilter{OxaTranscriptFilter::Element{"board"}}, none));
    EXPECT_FALSE(layer->showsThinkingBubble(OxaTranscriptFilter{OxaTranscriptFilter::Activity{"drill-1"}}, none));
    EXPECT_EQ(layer->liveStatusLabel(), std::nullopt);
    EXPECT_TRUE(layer->isPushToTalkEnabled());
}

} // namespace
} // namespace oxa::testing
