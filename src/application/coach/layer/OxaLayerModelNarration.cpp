// The coach layer as the activities' narrator, and the conversation's scope resets.

#include "application/coach/layer/OxaLayerModel.h"

#include "application/appmodel/DetachedTask.h"

#include <QPointer>

namespace oxa {

namespace {

// An activity's item (a turn, a reply) belongs to what is being ended: the same activity and,
// when a step is named, the same step.
bool narrationMatches(const std::string& activityID, const std::optional<std::string>& stepID,
                      const std::optional<std::string>& itemActivityID, const std::optional<std::string>& itemStepID) {
    // An item with no activity matches nothing, because an empty optional never equals a string,
    // not even an empty one.
    if (itemActivityID != activityID) return false;
    // Ending activity a1 with no step takes its items at s1, at s2 and at no step. Ending a1 at s2
    // leaves alone an item that names no step.
    return !stepID || (itemStepID && *itemStepID == *stepID);
}

// Sorts the turns an activity may displace from the player's own. A kind left out here holds back
// new activity turns in raiseActivityTurn and survives endActivity.
bool isNarrationActivityKind(OxaTurnKind kind) {
    return kind == OxaTurnKind::activityIntro || kind == OxaTurnKind::checkFeedback || kind == OxaTurnKind::completion;
}

} // namespace

void OxaLayerModel::narrate(const OxaAuthoredLine& line) {
    // In Live the coach speaks the activity's line itself, as an activity turn.
    if (isLiveOn()) {
        // In Live with no current activity there is nothing to raise a turn for, so the line falls
        // through and is posted as text.
        if (const auto activity = currentInputs().activity) {
            // The line's dedupeKey doubles as the attempt key, so the same line narrated twice in
            // one scope raises a single Live turn.
            raiseActivityTurn(OxaTurnKind::activityIntro, activity->kind, activity->id, line.stepID, line.dedupeKey,
                              std::nullopt, line);
            return;
        }
    }
    const std::optional<std::string> activityID = currentActivityID();
    // The step is dropped along with a missing activity, since a step means nothing to
    // narrationMatches on its own.
    postAuthoredLine(line.text, line.dedupeKey, line.tone, activityID, activityID ? line.stepID : std::nullopt);
}

// Passes no authored line, so nothing is posted up front. If a text turn brings no reply,
// deliverActivityFallback has just the payload's fallbackText to offer.
void OxaLayerModel::introduceActivity(OxaActivityKind kind, const std::string& activityID,
                                      const std::optional<std::string>& stepID, const std::string& attemptKey,
                                      const std::optional<OxaJSONValue>& payload) {
    raiseActivityTurn(OxaTurnKind::activityIntro, kind, activityID, stepID, attemptKey, payload, std::nullopt);
}

// The caller must give each attempt at a step its own attemptKey. A repeated key yields neither
// the line nor the turn.
void OxaLayerModel::giveCheckFeedback(OxaActivityKind kind, const std::string& activityID,
                                      const std::optional<std::string>& stepID, const std::string& attemptKey,
                                      const std::optional<OxaJSONValue>& payload,
                                      const std::optional<OxaAuthoredLine>& line) {
    raiseActivityTurn(OxaTurnKind::checkFeedback, kind, activityID, stepID, attemptKey, payload, line);
}

// For a play activity the turn may be held back while the coach or the player is talking. Outside
// Live the line has been posted by then, so the player still gets it.
void OxaLayerModel::completeActivity(OxaActivityKind kind, const std::string& activityID,
                                     const std::optional<std::string>& stepID, const std::string& attemptKey,
                                     const std::optional<OxaJSONValue>& payload,
                                     const std::optional<OxaAuthoredLine>& line) {
    raiseActivityTurn(OxaTurnKind::completion, kind, activityID, stepID, attemptKey, payload, line);
}

void OxaLayerModel::raiseActivityTurn(OxaTurnKind kind, OxaActivityKind activityKind, const std::string& activityID,
                                      const std::optional<std::string>& stepID, const std::string& attemptKey,
                                      const std::optional<OxaJSONValue>& payload,
                                      const std::optional<OxaAuthoredLine>& line) {
    // Each turn of an attempt is raised once per scope, whatever becomes of it.
    const std::string key =
        std::string(rawValue(kind)) + ":" + activityID + ":" + stepID.value_or("") + ":" + attemptKey;
    // The key is stored before the checks below, so a turn held back by them is spent as well and
    // not raised later. With activity a1, no step and attempt 2 the key is the kind followed by
    // ":a1::2".
    if (!sentAttemptKeys_.insert(key).second) return;
    std::optional<OxaJSONValue> turnPayload = payload;
    if (line && !isLiveOn()) {
        const std::optional<std::string> current = currentActivityID();
        // Posted ahead of the checks that may stop the turn, so the line does not depend on the
        // coach being free. It is filed under the current activity, not under the activityID
        // argument.
        postAuthoredLine(line->text, line->dedupeKey, line->tone, current, current ? line->stepID : std::nullopt);
    } else if (line) {
        // The coach speaks the line; should the turn end without a reply, the line is posted then.
        OxaJSONValue::Object members;
        // A payload that is not an object is left out, and the turn then carries an object with
        // the line alone.
        if (payload)
            if (const auto* object = payload->objectValue()) members = *object;
        // Replaces a member named "line" that the caller may have put in the payload.
        members["line"] = OxaJSONValue(line->text);
        turnPayload = OxaJSONValue(std::move(members));
        // Must use the same key format as replyFallbackKey in the replies, or
        // deliverActivityFallback will not find the line again.
        liveLines_[key] = *line;
    }
    // Comes before the test of activeTurn_, which then judges the state that the cancel leaves
    // behind.
    cancelDreamerTurn();
    // The player's own conversation is under way: the activity waits its turn.
    if (activeTurn_ && !isNarrationActivityKind(activeTurn_->input.kind())) return;
    // The end of a practice hand does not cut off what the coach is reading to the player.
    if (kind == OxaTurnKind::completion && activityKind == OxaActivityKind::play) {
        // Speech owned by an activity does not count. The line posted above gets its owner before
        // it is read, so with a current activity it does not block its own turn.
        if (speakingMessageID_ && !automaticReplyActivities_.contains(*speakingMessageID_)) return;
        if (isLiveOn()) {
            if (liveStatus_ == OxaLiveStatus::speaking) return;
            // A conversation turn pending on the live channel, or the player still talking.
            for (const std::string& turnID : pendingLiveTurnIDs_)
                if (!pendingLiveActivityTurns_.contains(turnID)) return;
            for (const OxaTranscriptMessage& message : transcript_->messages())
                if (message.role == OxaTranscriptRole::player && message.isStreaming) return;
        }
    }
    // Hands over turnPayload rather than payload, which is how the coach receives the line in
    // Live.
    submitTurn(OxaTurnInput(kind, std::nullopt, std::nullopt, activityKind, activityID, stepID, attemptKey, std::nullopt,
                            std::nullopt, turnPayload),
               std::nullopt, OxaTranscriptOrigin::app, std::nullopt);
}

void OxaLayerModel::postAuthoredLine(const std::string& text, const std::string& dedupeKey,
                                     std::optional<OxaTranscriptTone> tone, const std::optional<std::string>& activityID,
                                     const std::optional<std::string>& stepID) {
    // appendAuthored returns a message either way, so the count tells whether one was added. If it
    // was not, the line is neither read again nor given a new owner.
    const size_t before = transcript_->messages().size();
    // The message falls back to the current activity when none is given, but the owner below is
    // recorded just for an activity the caller named.
    const OxaTranscriptMessage posted = transcript_->appendAuthored(
        text, dedupeKey, tone, activityID ? activityID : currentActivityID(), currentScopeID_);
    if (transcript_->messages().size() == before) return;
    // Recorded before the speech starts, so endActivity and beginReplySpeech can tell whose line
    // is being read.
    if (activityID) automaticReplyActivities_[posted.id] = AutomaticTurnOwner{*activityID, stepID};
    if (participation_ == OxaParticipationState::listen && !isLiveOn()) speakMessage(posted.id, posted.text);
}

// Clears the activity out of each place it can still be heard from: the active text turn, sent
// Live turns, queued Live turns and speech. sentAttemptKeys_ is left as it is, so an ended turn is
// not raised again in this scope.
void OxaLayerModel::endActivity(const std::string& activityID, const std::optional<std::string>& stepID) {
    if (activeTurn_ && isNarrationActivityKind(activeTurn_->input.kind()) &&
        narrationMatches(activityID, stepID, activeTurn_->input.activityID(), activeTurn_->input.stepID())) {
        turnClient_->cancel();
        const std::optional<std::string> messageID = activeTurn_->messageID;
        // With activeTurn_ empty, a later turnStreamDidFinish for this turn returns at its first
        // check. The transcript work it does for a cancelled turn is therefore done here.
        activeTurn_.reset();
        publish(isThinking_, false);
        if (messageID) {
            transcript_->markInterrupted(*messageID);
            // A reply that was opened but got no text leaves no empty bubble behind.
            transcript_->removeIfBlank(*messageID);
            transcript_->markEligibleForActions(*messageID);
        }
    }
    for (auto pending = pendingLiveActivityTurns_.begin(); pending != pendingLiveActivityTurns_.end();) {
        if (!narrationMatches(activityID, stepID, pending->second.activityID(), pending->second.stepID())) {
            ++pending;
            continue;
        }
        // The cancel is sent on an open channel only, while the bookkeeping below is cleared in
        // either case.
        if (liveClient_ && liveClient_->isOpen()) liveClient_->sendCancel(pending->first);
        // The id has to leave both collections. Left in pendingLiveTurnIDs_ alone, it would look
        // like a conversation turn to raiseActivityTurn and hold back the end of a practice hand.
        pendingLiveTurnIDs_.erase(pending->first);
        pending = pendingLiveActivityTurns_.erase(pending);
    }
    // The kind is tested too, because a question the player asked during the same activity may be
    // queued here and must stay.
    std::erase_if(queuedLiveTurns_, [&](const OxaTurnMessage& queued) {
        return isNarrationActivityKind(queued.turn.kind()) &&
               narrationMatches(activityID, stepID, queued.turn.activityID(), queued.turn.stepID());
    });
    if (speakingMessageID_) {
        // A copy, because stopping the speech can empty speakingMessageID_ through
        // replySpeechEnded while the id is still needed.
        const std::string speaking = *speakingMessageID_;
        const auto owner = automaticReplyActivities_.find(speaking);
        if (owner != automaticReplyActivities_.end() &&
            narrationMatches(activityID, stepID, owner->second.activityID, owner->second.stepID)) {
            stopSpeech();
            transcript_->markInterrupted(speaking);
            // replySpeechEnded returns early for stopped speech without making the message
            // eligible, so it is done here.
            transcript_->markEligibleForActions(speaking);
        }
    }
    // Owners go last, since the speech check above still looks them up.
    std::erase_if(automaticReplyActivities_, [&](const auto& entry) {
        return narrationMatches(activityID, stepID, entry.second.activityID, entry.second.stepID);
    });
}

// Ends what runs in the old scope first, then rotates the session, then forgets the per-scope
// state, and only then tells others and resumes Live.
void OxaLayerModel::resetScope(OxaTranscriptResetReason reason) {
    cancelVoiceCapture();
    // A resume left from an earlier hero change is called off, so it cannot start Live in the
    // wrong scope.
    if (const auto resume = std::exchange(liveResumeTask_, nullptr)) resume->cancel();
    // A new hero keeps the player in Live: it starts again in the new scope.
    const bool resume = reason == OxaTranscriptResetReason::heroChanged && isLiveOn();
    if (isLiveOn()) {
        // Resting state, trigger and reason are set first, so close() and endLive() both run with
        // the values of this reset.
        restingAfterLive_ = OxaParticipationState::listen;
        liveEndTrigger_ = OxaParticipationChangeTrigger::scopeReset;
        liveEndReason_ = "scope_reset";
        if (liveClient_) liveClient_->close(std::string(rawValue(reason)));
        endLive();
    }
    if (activeTurn_) {
        turnClient_->cancel();
        // Runs while the old transcript and scope id are still in place, so the cut-off reply is
        // settled where it belongs.
        finishActiveTurnCancelled();
    }
    // A question waiting for a Live that is still opening belongs to the old scope.
    queuedLiveTurns_.clear();
    pendingLiveTurnIDs_.clear();
    pendingLiveActivityTurns_.clear();
    stopSpeech();
    highlights_->clear();

    // Journal and transcript share one new session id and must be reset with the same value.
    const std::string session = deviceSession().rotate();
    journal_->reset(session);
    transcript_->reset(session);

    snapshotBuilder_->reset();
    // Lets an activity raise the same attempt again in the new scope.
    sentAttemptKeys_.clear();
    liveLines_.clear();
    automaticReplyActivities_.clear();
    currentScopeID_.reset();
    needsScopeStart_ = true;
    publish(hasPendingBackgroundWork_, false);
    publish(discussingMessageID_, std::nullopt);

    switch (reason) {
    case OxaTranscriptResetReason::heroChanged: pendingScopeReset_ = OxaScopeResetReason::heroChange; break;
    case OxaTranscriptResetReason::memoryCleared: pendingScopeReset_ = OxaScopeResetReason::memoryClear; break;
    case OxaTranscriptResetReason::signedOut: pendingScopeReset_ = OxaScopeResetReason::signOut; break;
    // A rotated device session passes on no reset reason and also drops one still waiting from an
    // earlier reset.
    case OxaTranscriptResetReason::deviceSessionRotated: pendingScopeReset_.reset(); break;
    }
    // Called once the old state is gone, so a handler that asks the layer sees the fresh
    // conversation.
    if (onConversationReset) onConversationReset(reason);
    if (resume) {
        // The token stays in liveResumeTask_, which lets the next reset cancel this resume.
        liveResumeTask_ = std::make_shared<OxaCancellation>();
        startDetached(resumeLiveAfterHeroChange(QPointer<OxaLayerModel>(this), liveResumeTask_));
    }
}

} // namespace oxa
