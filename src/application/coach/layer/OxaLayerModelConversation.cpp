// The conversation surfaces' own intents: reading aloud on request and push-to-talk dictation.

#include "application/coach/layer/OxaLayerModel.h"

#include "application/appmodel/DetachedTask.h"
#include "application/coach/channel/OxaMarkdownRenderer.h"
#include "application/coach/live/OxaChannelErrorPresenter.h"
#include "support/Text.h"

#include <QPointer>

namespace oxa {

namespace {

std::vector<std::string> layerSpeechSegments(const OxaSpeechQueueing& speech, const std::string& text) {
    const auto segmenter = speech.makeSegmenter();
    std::vector<std::string> segments = segmenter->segmentSpeech(text);
    if (auto rest = segmenter->flush(); rest && !rest->empty()) segments.push_back(std::move(*rest));
    return segments;
}

} // namespace

bool OxaLayerModel::canReadAloud(const OxaTranscriptMessage& message) const {
    return participation_ != OxaParticipationState::live && !liveStatus() && message.role == OxaTranscriptRole::oxa &&
           !message.isStreaming && !text::trimWhitespaceNewlines(message.text).empty();
}

void OxaLayerModel::toggleMessageReadAloud(const std::string& messageID) {
    if (speakingMessageID_ == messageID) {
        stopSpeech();
        return;
    }
    if (participation_ == OxaParticipationState::live || liveStatus()) return;
    const OxaTranscriptMessage* message = transcript_->message(messageID);
    if (!message) return;
    askedReadingMessageID_ = messageID;
    speakMessage(messageID, message->text);
}

void OxaLayerModel::toggleReadAloud(const std::string& text, const std::string& textID) {
    if (readingTextID_ == textID) {
        dependencies_.speech->stop();
        publish(readingTextID_, std::nullopt);
        return;
    }
    if (participation_ == OxaParticipationState::live || liveStatus() || text::trimWhitespaceNewlines(text).empty())
        return;
    readTextAloud(textID, text);
}

void OxaLayerModel::readTextAloud(const std::string& textID, const std::string& text) {
    // Background dreaming gives way; the player's own turn does not.
    cancelDreamerTurn();
    publish(readTextFailedID_, std::nullopt);
    publish(readingTextID_, textID);
    OxaSpeechQueueing& speech = *dependencies_.speech;
    const std::vector<std::string> segments = layerSpeechSegments(speech, text);
    speech.stop();
    const QPointer<OxaLayerModel> self(this);
    speech.begin("text:" + textID, [self, textID](OxaSpeechEnd end) {
        if (self) self->textSpeechEnded(textID, end);
    });
    for (const std::string& segment : segments)
        if (const std::string spoken = OxaMarkdownRenderer::speakableText(segment); !text::isBlank(spoken))
            speech.enqueue(spoken);
    speech.finishInput();
}

void OxaLayerModel::textSpeechEnded(const std::string& textID, OxaSpeechEnd end) {
    if (readingTextID_ == textID) publish(readingTextID_, std::nullopt);
    if (end == OxaSpeechEnd::completed) {
        // The sound works: what was said of a failure no longer holds.
        toldReadAloudFailure_.reset();
        publish(readAloudFailedMessageID_, std::nullopt);
    }
    if (end != OxaSpeechEnd::failed) return;
    publish(readTextFailedID_, textID);
    // A text is read only when the player asks for it.
    startDetached(explainReadAloudFailure(QPointer<OxaLayerModel>(this), std::nullopt, true));
}

QCoro::Task<void> OxaLayerModel::explainReadAloudFailure(QPointer<OxaLayerModel> self,
                                                         std::optional<std::string> messageID, bool askedByThePlayer) {
    bool soundServerRunning = true;
    if (const auto check = self->dependencies_.soundServerCheck) {
        QCoro::Task<bool> checking = check();
        soundServerRunning = co_await std::move(checking);
        if (!self) co_return;
    }
    // More than the retry icon's tooltip: the notice shows where the conversation is, and the
    // failed message's or text's own place keeps the same words for when the notice is gone.
    // Without sound every reply of the Listen mode fails alike: told once, and again once the
    // sound has changed, not for each reply. A failure the player asked about replaces a notice
    // of the same cause still on screen; once the player put it away, the failed place says it.
    const OxaPlayerNotice notice = OxaChannelErrorPresenter::readAloudFailed(soundServerRunning);
    const bool news = self->toldReadAloudFailure_ != notice;
    if (!news && !askedByThePlayer) co_return;
    if (messageID) self->publish(self->readAloudFailedMessageID_, *messageID);
    self->publish(self->readAloudFailure_, notice);
    if (!news && !self->isToldOnScreen(notice)) co_return;
    self->toldReadAloudFailure_ = notice;
    self->showNotice(notice);
}

bool OxaLayerModel::isToldOnScreen(const OxaPlayerNotice& failure) const {
    if (notice_ == failure) return true;
    if (!OxaChannelErrorPresenter::tellsNoSoundServer(failure)) return false;
    return (notice_ && OxaChannelErrorPresenter::tellsNoSoundServer(*notice_)) ||
           voiceCaptureFailure_ == OxaVoiceCaptureFailure::noSoundServer;
}

// One notice or card says that no sound server runs: a later voice action failing for it takes
// the place of what said it, whether a notice or the dictation's card.
void OxaLayerModel::showNotice(OxaPlayerNotice notice) {
    const bool soundCardShown = voiceCaptureFailure_ == OxaVoiceCaptureFailure::noSoundServer;
    if (soundCardShown && OxaChannelErrorPresenter::tellsNoSoundServer(notice)) publish(voiceCaptureFailure_, std::nullopt);
    publish(notice_, std::move(notice));
}

// MARK: Push-to-talk

bool OxaLayerModel::canStartVoiceCapture() const {
    return !liveStatus() && voiceCaptureState_ == OxaVoiceCaptureState::idle;
}

void OxaLayerModel::connectVoiceCapture() {
    OxaVoiceCapturing* capture = dependencies_.voiceCapture.get();
    if (!capture) return;
    const QPointer<OxaLayerModel> self(this);
    capture->onPermissionsChanged = [self](const OxaVoiceCapturePermissions& permissions) {
        if (self) self->voicePermissionsChanged(permissions);
    };
    capture->onLevelChanged = [self](double level) {
        if (self) self->voiceLevelChanged(level);
    };
    capture->onTranscriptChanged = [self](const std::string& transcript) {
        if (self) self->voiceTranscriptChanged(transcript);
    };
    capture->onCompleted = [self](const OxaVoiceCaptureResult& result) {
        if (self) self->voiceCaptureCompleted(result);
    };
    capture->onFailure = [self](OxaVoiceCaptureFailure failure) {
        if (self) self->voiceCaptureFailed(failure);
    };
}

void OxaLayerModel::voicePermissionsChanged(const OxaVoiceCapturePermissions& permissions) {
    // A missing recognition authorisation arrives as a failure, not here.
    if (voiceCaptureState_ == OxaVoiceCaptureState::checking && permissions.microphoneAuthorized &&
        permissions.speechRecognitionAvailable)
        publish(voiceCaptureState_, OxaVoiceCaptureState::listening);
}

void OxaLayerModel::voiceLevelChanged(double level) {
    if (voiceCaptureState_ != OxaVoiceCaptureState::idle) levels_.setInput(level);
}

void OxaLayerModel::voiceTranscriptChanged(const std::string& transcript) {
    if (voiceCaptureState_ != OxaVoiceCaptureState::idle) publish(voiceCapturePreview_, transcript);
}

void OxaLayerModel::voiceCaptureCompleted(const OxaVoiceCaptureResult& result) {
    if (voiceCaptureState_ == OxaVoiceCaptureState::idle) return;
    endVoiceCapture();
    const std::string trimmed = text::trimWhitespaceNewlines(result.transcript);
    if (!trimmed.empty()) {
        submitVoiceText(trimmed);
    } else if (!result.detectedSpeech) {
        publish(notice_, OxaPlayerNotice{"Didn\u2019t catch that", "Hold the mic while you speak, then release to send.",
                                         OxaRecoveryAction::none});
    }
}

void OxaLayerModel::voiceCaptureFailed(OxaVoiceCaptureFailure failure) {
    if (voiceCaptureState_ == OxaVoiceCaptureState::idle) return;
    endVoiceCapture();
    // The card takes the place of a notice that said the same.
    const bool soundNoticeShown = notice_ && OxaChannelErrorPresenter::tellsNoSoundServer(*notice_);
    if (failure == OxaVoiceCaptureFailure::noSoundServer && soundNoticeShown) publish(notice_, std::nullopt);
    publish(voiceCaptureFailure_, failure);
}

void OxaLayerModel::endVoiceCapture() {
    publish(voiceCaptureState_, OxaVoiceCaptureState::idle);
    publish(voiceCapturePreview_, std::string());
    levels_.setInput(0);
}

void OxaLayerModel::startVoiceCapture() {
    if (!canStartVoiceCapture()) return;
    cancelDreamerTurn();
    stopSpeech();
    publish(voiceCaptureFailure_, std::nullopt);
    publish(voiceCapturePreview_, std::string());
    if (!dependencies_.voiceCapture) {
        // No capture on this machine: the player learns it at the first press, not never.
        publish(voiceCaptureFailure_, OxaVoiceCaptureFailure::audioEngineStartFailed);
        return;
    }
    publish(voiceCaptureState_, OxaVoiceCaptureState::checking);
    dependencies_.voiceCapture->start();
}

void OxaLayerModel::finishVoiceCapture() {
    if (voiceCaptureState_ != OxaVoiceCaptureState::checking && voiceCaptureState_ != OxaVoiceCaptureState::listening)
        return;
    publish(voiceCaptureState_, OxaVoiceCaptureState::finalizing);
    if (dependencies_.voiceCapture) dependencies_.voiceCapture->finish();
}

void OxaLayerModel::cancelVoiceCapture() {
    if (voiceCaptureState_ == OxaVoiceCaptureState::idle) return;
    if (dependencies_.voiceCapture) dependencies_.voiceCapture->cancel();
    endVoiceCapture();
}

void OxaLayerModel::retryVoiceCapture() {
    publish(voiceCaptureFailure_, std::nullopt);
    startVoiceCapture();
}

void OxaLayerModel::dismissVoiceCaptureFailure() { publish(voiceCaptureFailure_, std::nullopt); }

void OxaLayerModel::beginQuickVoice() {
    if (liveStatus() || voiceCaptureState_ != OxaVoiceCaptureState::idle) return;
    if (!isPanelPresented_ && !railOwnsConversation_) presentPanel();
    startVoiceCapture();
}

void OxaLayerModel::endQuickVoice() { finishVoiceCapture(); }

} // namespace oxa
