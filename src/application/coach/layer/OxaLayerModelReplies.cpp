// The coach layer as the text channel's delegate: streamed replies, their speech, highlights,
// background results, notices, and the end of each turn.

#include "application/coach/layer/OxaLayerModel.h"

#include "application/appmodel/DetachedTask.h"
#include "application/coach/live/OxaChannelErrorPresenter.h"
#include "application/coach/layer/OxaLayerCopy.h"
#include "application/coach/channel/OxaMarkdownRenderer.h"
#include "support/Overloaded.h"
#include "support/Text.h"
#include "support/Uuid.h"

#include <cmath>

namespace oxa {

namespace {

// Turns of these kinds get an owner for their reply, may wait behind an authored line in speech,
// and have a fallback when no reply comes.
bool isAutomaticActivityKind(OxaTurnKind kind) {
    return kind == OxaTurnKind::activityIntro || kind == OxaTurnKind::checkFeedback || kind == OxaTurnKind::completion;
}

// Selects the turns that count towards onConversationTurnCompleted. Activity turns do not, even
// when they complete.
bool isConversationKindOfReply(OxaTurnKind kind) {
    return kind == OxaTurnKind::playerText || kind == OxaTurnKind::pushToTalk ||
           kind == OxaTurnKind::elementQuestion || kind == OxaTurnKind::discuss;
}

// kind:activity:step:attempt, a missing step or attempt left empty between its colons.
std::string replyFallbackKey(const OxaTurnInput& input) {
    // Must stay identical to the key built in raiseActivityTurn, under which liveLines_ is filled.
    // Activity a1 without a step on attempt 3 gives the kind followed by ":a1::3".
    return std::string(rawValue(input.kind())) + ":" + input.activityID().value_or("") + ":" +
           input.stepID().value_or("") + ":" + input.attemptKey().value_or("");
}

} // namespace

void OxaLayerModel::turnStreamDidReceive(const OxaTurnServerMessage& message) {
    // Messages that arrive after the turn was ended or replaced stop here. Highlights and
    // background results are not compared with a turn id further on, so they rely on this check.
    if (!activeTurn_ || turnClient_->activeTurnID() != activeTurn_->turnID) return;
    std::visit(Overloaded{
                   [&](const OxaScopeMessage& scope) { applyScopeMessage(scope.scopeID, scope.reason); },
                   [&](const OxaReplyDeltaMessage& delta) {
                       if (delta.turnID == activeTurn_->turnID) handleReplyDelta(delta);
                   },
                   [&](const OxaReplyDoneMessage& done) {
                       if (done.turnID == activeTurn_->turnID) handleReplyDone(done);
                   },
                   [&](const OxaHighlightMessage& highlight) { handleHighlight(highlight); },
                   [&](const OxaClearHighlightsMessage&) { highlights_->clear(); },
                   [&](const OxaBackgroundResultMessage& result) { handleBackgroundResult(result); },
                   [&](const OxaErrorMessage& error) { handleError(error); },
                   // The client and the tool exchange answer these themselves.
                   [](const OxaManifestRequestMessage&) {},
                   [](const OxaToolRequestMessage&) {},
                   [](const OxaUsageMessage&) {},
               },
               message.value());
}

void OxaLayerModel::handleReplyDelta(const OxaReplyDeltaMessage& delta) {
    publish(isThinking_, false);
    // This text is not for the transcript. It is gathered and handed to the waiting continuation
    // when the turn finishes.
    if (activeTurn_->dreamerContinuation) {
        dreamerReply_ += delta.text;
        return;
    }
    // The first delta opens the message, and later ones only add text. A turn that ends with
    // messageID still empty has therefore shown the player nothing, which is the test for the
    // fallback.
    if (!activeTurn_->messageID) {
        ActiveTurn& turn = *activeTurn_;
        turn.messageID = delta.messageID;
        if (turn.deliveryOnly) memoryExcludedMessageIDs_.insert(delta.messageID);
        // Without this owner endActivity could not stop the reading of this reply, and it would
        // pass for conversation speech in raiseActivityTurn.
        if (isAutomaticActivityKind(turn.input.kind()) && turn.input.activityID())
            automaticReplyActivities_[delta.messageID] = AutomaticTurnOwner{*turn.input.activityID(), turn.input.stepID()};
        transcript_->beginReply(delta.messageID, turn.activityID, currentScopeID_, turn.input.elementID(),
                                OxaTranscriptOrigin::app);
        // The utterance has to be begun or lined up before the segments below are enqueued.
        if (turn.speaks) beginReplySpeech(delta.messageID);
    }
    transcript_->appendText(delta.messageID, delta.text);
    // Text the segmenter still holds when the reply ends is read by the flush in handleReplyDone.
    if (activeTurn_ && activeTurn_->speaks)
        for (const std::string& segment : segmenter_->segmentSpeech(delta.text))
            dependencies_.speech->enqueue(OxaMarkdownRenderer::speakableText(segment));
}

// Needs an active turn. It either lines the reply up behind the authored line being read or stops
// the current speech and starts at once.
void OxaLayerModel::beginReplySpeech(const std::string& messageID) {
    OxaSpeechQueueing& speech = *dependencies_.speech;
    const OxaTurnInput& input = activeTurn_->input;
    const QPointer<OxaLayerModel> self(this);
    // Used only when the reply waits as a follower: speakingMessageID_ moves to it when its
    // reading starts, not when it is queued.
    auto onStart = [self, messageID] {
        if (self) self->replySpeechStarted(messageID);
    };
    auto onEnd = [self, messageID](OxaSpeechEnd end) {
        if (self) self->replySpeechEnded(messageID, end);
    };

    // An activity's reply follows the authored line of the same activity (and step) that is
    // still being read, instead of cutting it off.
    bool follows = false;
    if (isAutomaticActivityKind(input.kind()) && input.activityID() && speakingMessageID_) {
        const OxaTranscriptMessage* speaking = transcript_->message(*speakingMessageID_);
        const auto owner = automaticReplyActivities_.find(*speakingMessageID_);
        // While the line of a1 at step s2 is read, a reply for a1 at s2 waits and one for a1 at s3
        // cuts in. A turn that names no step waits for a line of any step of a1. Only authored
        // lines are waited for, not earlier replies.
        follows = speaking && speaking->kind == OxaTranscriptMessageKind::authored &&
                  owner != automaticReplyActivities_.end() && owner->second.activityID == *input.activityID() &&
                  (!input.stepID() || owner->second.stepID == input.stepID());
    }
    if (follows) {
        if (speech.currentUtteranceID()) {
            // speakingMessageID_ stays on the authored line for now, so ending the activity still
            // finds the right message to stop.
            speech.setNext(OxaSpeechQueueing::Follower{messageID, onStart, onEnd, {}, false});
        } else {
            // The line is still marked as being read but no utterance is current, so there is
            // nothing to wait for or to stop.
            publish(speakingMessageID_, messageID);
            speech.begin(messageID, onEnd);
        }
        return;
    }
    // Set before stop(), so the end callback of the old utterance no longer matches in
    // replySpeechEnded and cannot clear the new id.
    publish(speakingMessageID_, messageID);
    speech.stop();
    speech.begin(messageID, onEnd);
}

void OxaLayerModel::replySpeechStarted(const std::string& messageID) { publish(speakingMessageID_, messageID); }

void OxaLayerModel::replySpeechEnded(const std::string& messageID, OxaSpeechEnd end) {
    // The id may already belong to a newer message, which must not lose its mark because an older
    // one ended.
    if (speakingMessageID_ == messageID) publish(speakingMessageID_, std::nullopt);
    const bool asked = askedReadingMessageID_ == messageID;
    // Used up by the first end of the reading, whatever its outcome. The copy in asked still tells
    // the failure explanation that the player requested it.
    if (asked) askedReadingMessageID_.reset();
    // Whoever stopped the speech settles the message, as endActivity does.
    if (end == OxaSpeechEnd::stopped) return;
    if (end == OxaSpeechEnd::completed) {
        // The sound works: what was said of a failure no longer holds.
        toldReadAloudFailure_.reset();
        publish(readAloudFailedMessageID_, std::nullopt);
    }
    if (end == OxaSpeechEnd::failed) startDetached(explainReadAloudFailure(QPointer<OxaLayerModel>(this), messageID, asked));
    // Reached after a completed and a failed reading alike, so a failure of sound does not keep
    // the actions from the player.
    transcript_->markEligibleForActions(messageID);
}

void OxaLayerModel::handleReplyDone(const OxaReplyDoneMessage& done) {
    publish(isThinking_, false);
    if (!activeTurn_) return;
    // Kept for turnStreamDidFinish: a turn can complete on the channel although its reply was
    // interrupted, and then it counts neither as a conversation turn nor as dreamer text.
    activeTurn_->replyInterrupted = done.interrupted;
    if (const auto messageID = activeTurn_->messageID) {
        transcript_->finishMessage(*messageID, done.interrupted, done.followUps.value_or(std::vector<std::string>{}));
        OxaSpeechQueueing& speech = *dependencies_.speech;
        // enqueue() and finishInput() name no utterance. If the reading was stopped or replaced in
        // the meantime, the rest of this reply would otherwise run into someone else's speech.
        const bool playing = speech.currentUtteranceID() == *messageID ||
                             (speech.next() && speech.next()->utteranceID == *messageID);
        if (activeTurn_->speaks && playing) {
            if (const auto rest = segmenter_->flush(); rest && !rest->empty())
                speech.enqueue(OxaMarkdownRenderer::speakableText(*rest));
            // From here the message becomes eligible for actions when its reading ends, in
            // replySpeechEnded. A reply that is not being read gets that at once in the other
            // branch.
            speech.finishInput();
        } else {
            transcript_->markEligibleForActions(*messageID);
        }
        return;
    }
    // The reply ended without a single delta, so the activity's own line stands in. A completed
    // turn posts no fallback in turnStreamDidFinish, so the line is not delivered twice.
    if (!activeTurn_->dreamerContinuation && !activeTurn_->replyInterrupted) deliverActivityFallback(activeTurn_->input);
}

void OxaLayerModel::handleHighlight(const OxaHighlightMessage& highlight) {
    // A highlight that cannot be shown says so where the player reads the coach: otherwise the
    // reply points at something that never lights up.
    if (const auto refused = highlights_->show(highlight.elementIDs, highlight.registryVersion, highlight.narration)) {
        const bool changed = std::holds_alternative<OxaRegistryRejection::StaleVersion>(refused->value());
        transcript_->appendNotice(
            std::string(changed ? OxaLayerCopy::highlightScreenChanged : OxaLayerCopy::highlightNotOnScreen),
            currentActivityID(), currentScopeID_);
        return;
    }
    if (const auto& current = highlights_->current(); current && events.highlightShown)
        events.highlightShown(static_cast<int>(current->elementIDs.size()));
}

void OxaLayerModel::handleError(const OxaErrorMessage& error) {
    // An error without a turn id concerns the channel and passes. One that names another turn is
    // dropped.
    if (error.turnID && (!activeTurn_ || activeTurn_->turnID != *error.turnID)) return;
    // Cancelling is an ordinary end of a turn, so the player gets no notice of it.
    if (error.code == OxaErrorCode::cancelled) return;
    publish(notice_, OxaChannelErrorPresenter::notice(error.code, error.retryable, error.minimumVersion));
}

void OxaLayerModel::applyScopeMessage(const std::string& scopeID, OxaScopeReason reason) {
    if (currentScopeID_ != scopeID) currentScopeID_ = scopeID;
    // A reset announced by the server leaves the same mark as resetScope.
    if (reason == OxaScopeReason::reset) needsScopeStart_ = true;
}

void OxaLayerModel::handleBackgroundResult(const OxaBackgroundResultMessage& message) {
    // Cleared before the scope is compared, so a result from an old scope still ends the pending
    // state although its text is dropped.
    publish(hasPendingBackgroundWork_, false);
    // As long as no scope id is known, a result is accepted and filed under the scope it names.
    if (currentScopeID_ && *currentScopeID_ != message.scopeID) return;
    // The waiting continuation gets this text together with the streamed deltas, and nothing
    // appears in the transcript.
    if (activeTurn_ && activeTurn_->dreamerContinuation) {
        dreamerReply_ += message.text;
        return;
    }
    OxaTranscriptMessage result;
    result.id = text::lowercased(Uuid::random().string());
    result.role = OxaTranscriptRole::oxa;
    result.text = message.text;
    result.at = dependencies_.clock->now();
    result.activityID = currentActivityID();
    result.scopeID = message.scopeID;
    // The text arrives whole, so there is no stream or reading to wait for before actions are
    // offered.
    result.isEligibleForActions = true;
    result.kind = OxaTranscriptMessageKind::reply;
    result.origin = OxaTranscriptOrigin::app;
    transcript_->append(result);
    if (participation_ == OxaParticipationState::listen && !isLiveOn()) speakMessage(result.id, result.text);
}

// The same turn is sent again and its reply starts over, so text, speech and gathered dreamer text
// from the first try are dropped. Otherwise the beginning would appear twice.
void OxaLayerModel::turnStreamWillResubmit(const std::string& turnID) {
    if (!activeTurn_ || activeTurn_->turnID != turnID) return;
    if (activeTurn_->messageID) transcript_->restartMessage(*activeTurn_->messageID);
    if (activeTurn_->speaks) {
        stopSpeech();
        // A fresh segmenter, so half a sentence held from the first try is not joined to the start
        // of the second.
        segmenter_ = dependencies_.speech->makeSegmenter();
    }
    dreamerReply_.clear();
    publish(isThinking_, true);
}

void OxaLayerModel::turnStreamDidFinish(const std::string& turnID, const OxaTurnCompletion& completion) {
    if (!activeTurn_ || activeTurn_->turnID != turnID) return;
    const ActiveTurn turn = std::move(*activeTurn_);
    // Emptied before the callbacks below run, so a turn started from one of them is not wiped by
    // the end of this one.
    activeTurn_.reset();
    publish(isThinking_, false);

    const bool completed = std::holds_alternative<OxaTurnCompletion::Completed>(completion.value);
    // The turn is over (replaced, cut off) while a command the coach started still runs: the pill
    // says OXA is still working until the last one ends.
    if (isActing_) publish(hasPendingBackgroundWork_, true);
    if (turn.dreamerContinuation) {
        memorySynthesisRequestID_.reset();
        // The continuation is resumed whatever the outcome, since its caller is waiting. It gets
        // the gathered text after an uninterrupted completion and an empty string otherwise.
        turn.dreamerContinuation->resume(completed && !turn.replyInterrupted ? dreamerReply_ : std::string());
        dreamerReply_.clear();
    }
    if (completed && !turn.replyInterrupted && !turn.deliveryOnly && isConversationKindOfReply(turn.input.kind()) &&
        onConversationTurnCompleted)
        onConversationTurnCompleted();

    const double elapsed = (dependencies_.clock->now().secondsSince(turn.startedAt)) * 1000.0;
    // Rounded to whole milliseconds: 1.2346 seconds becomes 1234.6 and is reported as 1235.
    const auto milliseconds = static_cast<int64_t>(std::round(elapsed));
    // An empty reason stands for a completed turn. A failed one reports the raw value of its error
    // code.
    std::optional<std::string> reason = std::visit(
        Overloaded{[](const OxaTurnCompletion::Completed&) -> std::optional<std::string> { return std::nullopt; },
                   [](const OxaTurnCompletion::Dropped&) -> std::optional<std::string> { return "dropped"; },
                   [](const OxaTurnCompletion::Cancelled&) -> std::optional<std::string> { return "cancelled"; },
                   [](const OxaTurnCompletion::Failed& failed) -> std::optional<std::string> {
                       return std::string(rawValue(failed.error.code));
                   }},
        completion.value);
    if (events.replyReceived) events.replyReceived(participation_, milliseconds, std::move(reason));

    const auto& messageID = turn.messageID;
    std::visit(Overloaded{[&](const OxaTurnCompletion::Completed&) {
                              if (turn.input.kind() == OxaTurnKind::discuss) publish(discussingMessageID_, std::nullopt);
                          },
                          [&](const OxaTurnCompletion::Cancelled&) {
                              // A cancelled turn gets neither a notice nor a fallback line. What
                              // was already received stays, marked as interrupted, unless it is
                              // blank.
                              if (messageID) {
                                  transcript_->markInterrupted(*messageID);
                                  transcript_->removeIfBlank(*messageID);
                                  transcript_->markEligibleForActions(*messageID);
                              }
                              stopSpeech();
                          },
                          [&](const OxaTurnCompletion::Dropped&) {
                              if (messageID) {
                                  transcript_->markInterrupted(*messageID);
                                  transcript_->removeIfBlank(*messageID);
                              }
                              stopSpeech();
                              publish(notice_, OxaChannelErrorPresenter::connectionLost());
                              // The fallback is only for a turn that never opened a message. If a
                              // reply had begun, its interrupted text stands instead.
                              if (!messageID) deliverActivityFallback(turn.input);
                          },
                          [&](const OxaTurnCompletion::Failed&) {
                              if (messageID) {
                                  transcript_->markInterrupted(*messageID);
                                  transcript_->removeIfBlank(*messageID);
                              }
                              stopSpeech();
                              // No notice is published here, unlike for a lost connection. Notices
                              // for server errors come from handleError.
                              if (!messageID) deliverActivityFallback(turn.input);
                          }},
               completion.value);
}

// Tries the line kept for Live first, then the payload's fallbackText. Conversation turns and
// turns without an activity get nothing.
void OxaLayerModel::deliverActivityFallback(const OxaTurnInput& input) {
    if (!isAutomaticActivityKind(input.kind()) || !input.activityID()) return;
    const std::string key = replyFallbackKey(input);
    if (const auto line = liveLines_.find(key); line != liveLines_.end()) {
        // Posted under the line's own dedupeKey, so it is treated as the same line if it is
        // already in the transcript.
        postAuthoredLine(line->second.text, line->second.dedupeKey, line->second.tone, input.activityID(), input.stepID());
        return;
    }
    // A missing payload, one that is not an object, and a fallbackText that is absent, empty or
    // not a string all end quietly without a message.
    if (!input.payload()) return;
    const auto* members = input.payload()->objectValue();
    if (!members) return;
    const auto fallback = members->find("fallbackText");
    if (fallback == members->end()) return;
    const std::string* text = fallback->second.stringValue();
    if (!text || text->empty()) return;
    // The key is built from the attempt, so the same fallback offered twice is one line to the
    // transcript. For a1 at s2 on attempt 3 it is "fallback:", the kind and ":a1:s2:3".
    postAuthoredLine(*text, "fallback:" + key, OxaTranscriptTone::neutral, input.activityID(), input.stepID());
}

// Takes its arguments by value because the coroutine can outlive the call that started it, and the
// layer may be gone by then.
QCoro::Task<void> OxaLayerModel::runTextTurn(QPointer<OxaLayerModel> layer, OxaTurnMessage message) {
    if (!layer) co_return;
    // Copied out before message is moved into run() below.
    const std::string turnID = message.turnID;
    // The client is the layer's; it ends the turn `cancelled` by itself when the layer goes.
    OxaTurnStreamClient* client = layer->turnClient_.get();
    // Named, not a temporary of the awaited call: g++ 12 destroys such temporaries twice.
    std::function<bool()> isCurrent = [layer, turnID] {
        // Turns false once the layer is gone, or activeTurn_ was emptied or given to another turn,
        // as endActivity and turnStreamDidFinish do.
        return layer && layer->activeTurn_ && layer->activeTurn_->turnID == turnID;
    };
    QCoro::Task<OxaTurnCompletion> running = client->run(std::move(message), std::move(isCurrent));
    // The completion is not used here. The layer learns the outcome through turnStreamDidFinish.
    co_await std::move(running);
}

// Reads a finished text in one go and replaces whatever is being read. Streamed replies go through
// beginReplySpeech instead.
void OxaLayerModel::speakMessage(const std::string& messageID, const std::string& text) {
    // Another message's failure stays said under it until the sound works again.
    if (readAloudFailedMessageID_ == messageID) publish(readAloudFailedMessageID_, std::nullopt);
    // Set before speech.stop() for the same reason as in beginReplySpeech: the end of the old
    // utterance must not clear the new id.
    publish(speakingMessageID_, messageID);
    OxaSpeechQueueing& speech = *dependencies_.speech;
    // Has its own segmenter, so the one that follows a streaming reply keeps its state.
    const auto segmenter = speech.makeSegmenter();
    std::vector<std::string> segments = segmenter->segmentSpeech(text);
    // The last piece may have no sentence end and would go unread without the flush.
    if (auto rest = segmenter->flush(); rest && !rest->empty()) segments.push_back(std::move(*rest));
    speech.stop();
    const QPointer<OxaLayerModel> self(this);
    speech.begin(messageID, [self, messageID](OxaSpeechEnd end) {
        if (self) self->replySpeechEnded(messageID, end);
    });
    // A segment can be blank once its markup is gone, and such a segment is not sent to the voice.
    for (const std::string& segment : segments)
        if (const std::string spoken = OxaMarkdownRenderer::speakableText(segment); !text::isBlank(spoken))
            speech.enqueue(spoken);
    // Everything is queued by now, so the utterance can end and report to replySpeechEnded.
    speech.finishInput();
}

} // namespace oxa
