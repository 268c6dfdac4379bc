// The layer's intents for the conversation surfaces: reading aloud on request and push-to-talk.

#include "application/coach/OxaLayerFixture.h"

namespace oxa::testing {
namespace {

class OxaLayerConversationTests : public OxaLayerFixture {
protected:
    void SetUp() override {
        capture = std::make_shared<RecordingCapture>();
        voiceCapture = capture;
        OxaLayerFixture::SetUp();
    }

    OxaTranscriptMessage coachMessage(const std::string& id, const std::string& text, bool streaming = false) {
        OxaTranscriptMessage message;
        message.id = id;
        message.role = OxaTranscriptRole::oxa;
        message.text = text;
        message.isStreaming = streaming;
        return message;
    }

    std::shared_ptr<RecordingCapture> capture;
};

TEST_F(OxaLayerConversationTests, DictationRunsFromPressToSentText) {
    layer->beginVoiceCapture();
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::checking);
    capture->onPermissionsChanged(OxaVoiceCapturePermissions{true, true, true});
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::listening);
    capture->onTranscriptChanged("what about the river");
    EXPECT_EQ(layer->voiceCapturePreview(), "what about the river");
    EXPECT_EQ(layer->composerStatus(), (OxaComposerStatus{"what about the river", true}));

    layer->finishVoiceCapture();
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::finalizing);
    capture->onCompleted(OxaVoiceCaptureResult{"what about the river", true, true});
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
    EXPECT_EQ(layer->voiceCapturePreview(), "");
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(turnFrame(0).at("turn").at("kind"), "push_to_talk");
}

TEST_F(OxaLayerConversationTests, SecondPressWhileCapturingStartsNothing) {
    layer->beginVoiceCapture();
    layer->beginVoiceCapture();
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start"}));
    layer->finishVoiceCapture();
    layer->finishVoiceCapture();
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(OxaLayerConversationTests, CancelReturnsToIdleAndCancelsThePort) {
    layer->beginVoiceCapture();
    capture->onTranscriptChanged("half a");
    layer->cancelVoiceCapture();
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
    EXPECT_EQ(layer->voiceCapturePreview(), "");
    layer->cancelVoiceCapture();
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "cancel"}));
}

TEST_F(OxaLayerConversationTests, FailureShowsUntilRetriedAndRetryStartsAgain) {
    layer->beginVoiceCapture();
    capture->onFailure(OxaVoiceCaptureFailure::microphonePermissionRequired);
    EXPECT_EQ(layer->voiceCaptureFailure(), OxaVoiceCaptureFailure::microphonePermissionRequired);
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
    layer->retryVoiceCapture();
    EXPECT_EQ(layer->voiceCaptureFailure(), std::nullopt);
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::checking);
    EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "start"}));
}

TEST_F(OxaLayerConversationTests, WithoutACapturePortThePressReportsTheEngine) {
    voiceCapture = nullptr;
    layer = makeLayer();
    layer->beginVoiceCapture();
    EXPECT_EQ(layer->voiceCaptureFailure(), OxaVoiceCaptureFailure::audioEngineStartFailed);
    EXPECT_EQ(layer->voiceCaptureState(), OxaVoiceCaptureState::idle);
}

TEST_F(OxaLayerConversationTests, CanReadAloudOnlyFinishedCoachText) {
    struct Case {
        const char* name;
        OxaTranscriptRole role;
        std::string text;
        bool streaming;
        bool expected;
    };
    const Case cases[] = {
        {"finished coach reply", OxaTranscriptRole::oxa, "Fold the river.", false, true},
        {"still streaming", OxaTranscriptRole::oxa, "Fold", true, false},
        {"blank", OxaTranscriptRole::oxa, " \n ", false, false},
        {"the player's", OxaTranscriptRole::player, "Why fold?", false, false},
    };
    for (const Case& c : cases) {
        OxaTranscriptMessage message = coachMessage("m", c.text, c.streaming);
        message.role = c.role;
        EXPECT_EQ(layer->canReadAloud(message), c.expected) << c.name;
    }
}

TEST_F(OxaLayerConversationTests, VoiceVisualStateOutsideLive) {
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::idle);
    layer->transcript().append(coachMessage("m1", "Fold the river."));
    layer->toggleMessageReadAloud("m1");
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::speaking) << "reading a reply aloud";
    layer->stop();
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::idle);
    layer->beginVoiceCapture();
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::idle) << "still checking permissions";
    capture->onPermissionsChanged(OxaVoiceCapturePermissions{true, true, true});
    EXPECT_EQ(layer->voiceVisualState(), OxaVoiceVisualState::listening);
}

TEST_F(OxaLayerConversationTests, MessageReadAloudTogglesItsSpeech) {
    layer->transcript().append(coachMessage("m1", "Fold the river. Then think."));
    layer->toggleMessageReadAloud("m1");
    EXPECT_EQ(layer->speakingMessageID(), "m1");
    EXPECT_EQ(speech->currentUtteranceID(), "m1");
    layer->toggleMessageReadAloud("m1");
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);
    EXPECT_EQ(speech->currentUtteranceID(), std::nullopt);
    layer->toggleMessageReadAloud("unknown");
    EXPECT_EQ(layer->speakingMessageID(), std::nullopt);
}

TEST_F(OxaLayerConversationTests, TextReadAloudUsesItsOwnKeyAndFailure) {
    layer->toggleReadAloud("Position matters.", "help.position");
    EXPECT_EQ(layer->readingTextID(), "help.position");
    EXPECT_EQ(speech->currentUtteranceID(), "text:help.position");
    speech->end(OxaSpeechEnd::failed);
    EXPECT_EQ(layer->readingTextID(), std::nullopt);
    EXPECT_EQ(layer->readTextFailedID(), "help.position");
    layer->toggleReadAloud("   ", "help.blank");
    EXPECT_EQ(layer->readingTextID(), std::nullopt);
    layer->toggleReadAloud("Position matters.", "help.position");
    EXPECT_EQ(layer->readTextFailedID(), std::nullopt);
    layer->toggleReadAloud("Position matters.", "help.position");
    EXPECT_EQ(layer->readingTextID(), std::nullopt);
}

} // namespace
} // namespace oxa::testing
