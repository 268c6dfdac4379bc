// The conversation surfaces' own intents: reading aloud on request and push-to-talk dictation.

#include "application/coach/OxaLayerModel.h"

#include "support/Text.h"

#include <QPointer>

namespace oxa {

namespace {

// Cuts a whole text into pieces with a segmenter of its own. Whatever the segmenter still holds
// after the text comes out through flush; without that step the tail of the text could go
// unspoken.
std::vector<std::string> layerSpeechSegments(const OxaSpeechQueueing& speech, const std::string& text) {
    const auto segmenter = speech.makeSegmenter();
    std::vector<std::string> segments = segmenter->segmentSpeech(text);
    if (auto rest = segmenter->flush(); rest && !rest->empty()) segments.push_back(std::move(*rest));
    return segments;
}

} // namespace

bool OxaLayerModel::canReadAloud(const OxaTranscriptMessage& message) const {
    return participation_ != OxaParticipationState::live && !liveStatus_ && message.role == OxaTranscriptRole::oxa &&
           !message.isStreaming && !text::trimWhitespaceNewlines(message.text).empty();
}

void OxaLayerModel::toggleMessageReadAloud(const std::string& messageID) {
    // Checked before the live guard, so a second press can stop the message whatever the coach is
    // doing by then.
    if (speakingMessageID_ == messageID) {
        stopSpeech();
        return;
    }
    if (participation_ == OxaParticipationState::live || liveStatus_) return;
    const OxaTranscriptMessage* message = transcript_->message(messageID);
    if (!message) return;
    speakMessage(messageID, message->text);
}

void OxaLayerModel::toggleReadAloud(const std::string& text, const std::string& textID) {
    OxaSpeechQueueing& speech = *dependencies_.speech;
    // A second press on the same text stops it. The id is cleared here rather than left to the end
    // callback.
    if (readingTextID_ == textID) {
        speech.stop();
        publish(readingTextID_, std::nullopt);
        return;
    }
    if (participation_ == OxaParticipationState::live || liveStatus_ || text::trimWhitespaceNewlines(text).empty())
        return;
    if (activeTurn_ && turnClient_->activeTurnID()) {
        turnClient_->cancel();
        finishActiveTurnCancelled();
    }
    publish(readTextFailedID_, std::nullopt);
    // The new id is in place before the old speech is stopped, so an end reported for the previous
    // text no longer matches and cannot clear it.
    publish(readingTextID_, textID);
    const std::vector<std::string> segments = layerSpeechSegments(speech, text);
    speech.stop();
    // Becomes null when the model is destroyed, which makes a late end callback harmless.
    const QPointer<OxaLayerModel> self(this);
    speech.begin("text:" + textID, [self, textID](OxaSpeechEnd end) {
        if (self) self->textSpeechEnded(textID, end);
    });
    for (const std::string& segment : segments) speech.enqueue(segment);
    speech.finishInput();
}

void OxaLayerModel::textSpeechEnded(const std::string& textID, OxaSpeechEnd end) {
    // Speech for "a" may end after "b" has taken over; the id is then "b" and must stay.
    if (readingTextID_ == textID) publish(readingTextID_, std::nullopt);
    if (end == OxaSpeechEnd::failed) publish(readTextFailedID_, textID);
}

// MARK: Push-to-talk

void OxaLayerModel::connectVoiceCapture() {
    OxaVoiceCapturing* capture = dependencies_.voiceCapture.get();
    if (!capture) return;
    const QPointer<OxaLayerModel> self(this);
    capture->onPermissionsChanged = [self](const OxaVoiceCapturePermissions& permissions) {
        // Only checking moves on to listening. A permission update that arrives once the state is
        // finalizing must not reopen the capture.
        if (self && self->voiceCaptureState_ == OxaVoiceCaptureState::checking && permissions.microphoneAuthorized)
            self->publish(self->voiceCaptureState_, OxaVoiceCaptureState::listening);
    };
    capture->onTranscriptChanged = [self](const std::string& transcript) {
        if (self && self->voiceCaptureState_ != OxaVoiceCaptureState::idle)
            self->publish(self->voiceCapturePreview_, transcript);
    };
    capture->onCompleted = [self](const OxaVoiceCaptureResult& result) {
        // cancelVoiceCapture leaves the state idle, so a result that arrives after it is dropped
        // instead of being sent as the player's words.
        if (!self || self->voiceCaptureState_ == OxaVoiceCaptureState::idle) return;
        // State and preview are reset before the text is submitted, so the submission already
        // finds the capture idle.
        self->publish(self->voiceCaptureState_, OxaVoiceCaptureState::idle);
        self->publish(self->voiceCapturePreview_, std::string());
        self->submitVoiceText(result.transcript);
    };
    capture->onFailure = [self](OxaVoiceCaptureFailure failure) {
        if (!self) return;
        self->publish(self->voiceCaptureState_, OxaVoiceCaptureState::idle);
        self->publish(self->voiceCapturePreview_, std::string());
        self->publish(self->voiceCaptureFailure_, failure);
    };
}

void OxaLayerModel::beginVoiceCapture() {
    // Starting only from idle keeps a repeated press from beginning a second capture over a
    // running one.
    if (liveStatus_ || voiceCaptureState_ != OxaVoiceCaptureState::idle) return;
    if (activeTurn_ && turnClient_->activeTurnID()) {
        turnClient_->cancel();
        finishActiveTurnCancelled();
    }
    stopSpeech();
    publish(voiceCaptureFailure_, std::nullopt);
    publish(voiceCapturePreview_, std::string());
    if (!dependencies_.voiceCapture) {
        // No capture on this machine: the player learns it at the first press, not never.
        publish(voiceCaptureFailure_, OxaVoiceCaptureFailure::audioEngineStartFailed);
        return;
    }
    // Must precede start: the permission handler acts only while checking, so a report made during
    // start would be lost if the state were still idle.
    publish(voiceCaptureState_, OxaVoiceCaptureState::checking);
    dependencies_.voiceCapture->start();
}

void OxaLayerModel::finishVoiceCapture() {
    // A release during checking counts as well, so a short press also ends its capture. In idle or
    // finalizing there is nothing left to finish.
    if (voiceCaptureState_ != OxaVoiceCaptureState::checking && voiceCaptureState_ != OxaVoiceCaptureState::listening)
        return;
    // Finalizing is not idle, so late transcript changes still reach the preview and the
    // completion is still accepted.
    publish(voiceCaptureState_, OxaVoiceCaptureState::finalizing);
    if (dependencies_.voiceCapture) dependencies_.voiceCapture->finish();
}

void OxaLayerModel::cancelVoiceCapture() {
    if (voiceCaptureState_ == OxaVoiceCaptureState::idle) return;
    if (dependencies_.voiceCapture) dependencies_.voiceCapture->cancel();
    publish(voiceCaptureState_, OxaVoiceCaptureState::idle);
    publish(voiceCapturePreview_, std::string());
}

void OxaLayerModel::retryVoiceCapture() {
    // Cleared here as well because beginVoiceCapture can return at its guard before it clears the
    // failure.
    publish(voiceCaptureFailure_, std::nullopt);
    beginVoiceCapture();
}

void OxaLayerModel::beginQuickVoice() {
    // Repeats the guard of beginVoiceCapture so that a refused press does not open the panel
    // either.
    if (liveStatus_ || voiceCaptureState_ != OxaVoiceCaptureState::idle) return;
    if (!isPanelPresented_ && !railOwnsConversation_) presentPanel();
    beginVoiceCapture();
}

// Does nothing when the capture has already failed or been cancelled, since finishVoiceCapture
// ignores the idle state.
void OxaLayerModel::endQuickVoice() { finishVoiceCapture(); }

void OxaLayerModel::scheduleSnapshotPush() {
    // Only a connected live session takes pushed snapshots, and none runs without the live
    // channel; a text turn reads the screen when it is sent.
}

} // namespace oxa
