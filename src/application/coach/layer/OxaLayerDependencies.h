#pragma once

#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/channel/OxaDeviceSessionStore.h"
#include "application/coach/layer/OxaGreetingPersisting.h"
#include "application/coach/live/OxaLiveAudioTransporting.h"
#include "application/coach/live/OxaLivePolicyProviding.h"
#include "application/coach/layer/OxaParticipationPersisting.h"
#include "application/coach/perception/OxaScopeStartSources.h"
#include "application/coach/channel/OxaSleeping.h"
#include "application/coach/contract/OxaSnapshotBuilder.h"
#include "application/coach/voice/OxaSpeechQueueing.h"
#include "application/coach/channel/OxaToolExchange.h"
#include "application/coach/channel/OxaTurnStreamClient.h"
#include "application/coach/voice/OxaMicrophoneCheck.h"
#include "application/coach/voice/OxaVoiceCapturing.h"
#include "application/coach/channel/OxaWebSocketTransport.h"
#include "support/Clock.h"

#include <QTimeZone>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace oxa {

// What a coach layer is made with: its ports and settings. The first seven are fixed at
// construction; every other field has a default that serves a layer made without files and
// may be replaced before the layer is created.
class OxaLayerDependencies {
public:
    OxaLayerDependencies(OxaChannelEnvironment environment, std::shared_ptr<OxaToolServer> toolServer,
                         std::shared_ptr<const OxaManifestProviding> manifestProvider,
                         std::function<OxaSnapshotInputs()> snapshotInputs,
                         std::shared_ptr<OxaParticipationPersisting> participationStore,
                         std::shared_ptr<OxaLiveConsentProviding> liveConsent,
                         std::shared_ptr<const OxaLivePolicyProviding> livePolicy,
                         std::shared_ptr<OxaWebSocketTransport> transport, std::shared_ptr<OxaSpeechQueueing> speech);

    const OxaChannelEnvironment environment;
    const std::shared_ptr<OxaToolServer> toolServer;
    const std::shared_ptr<const OxaManifestProviding> manifestProvider;
    const std::function<OxaSnapshotInputs()> snapshotInputs;
    const std::shared_ptr<OxaParticipationPersisting> participationStore;
    const std::shared_ptr<OxaLiveConsentProviding> liveConsent;
    const std::shared_ptr<const OxaLivePolicyProviding> livePolicy;

    std::shared_ptr<OxaWebSocketTransport> transport;
    // The coach's voice: the speech queue and its segmenter.
    std::shared_ptr<OxaSpeechQueueing> speech;
    // Push-to-talk dictation; none where the machine offers no capture.
    std::shared_ptr<OxaVoiceCapturing> voiceCapture;
    // Whether a microphone can be opened now, and what keeps it away when not; without the
    // check, Live is refused as without permission.
    std::function<QCoro::Task<OxaMicrophoneCheck>()> microphoneCheck;
    // Whether a sound server answers, asked when reading aloud fails so the notice can say
    // why; without it the notice names no cause.
    std::function<QCoro::Task<bool>()> soundServerCheck;
    // A fresh audio call each time Live connects its audio; without one the call cannot connect.
    std::function<std::shared_ptr<OxaLiveAudioTransporting>()> liveAudioTransportFactory;
    OxaScopeStartSources scopeSources;
    // A session in memory only, unless the application gives the one over its file.
    std::shared_ptr<OxaDeviceSessionStore> deviceSessionStore;
    std::optional<std::filesystem::path> journalFileURL;
    std::optional<std::filesystem::path> transcriptFileURL;
    std::shared_ptr<OxaGreetingPersisting> greetingPersistence;
    std::shared_ptr<OxaSleeping> sleeper;
    // 3 resubmissions, attempt x 0.4 s apart; a cancelled turn's grace 2.0 s.
    OxaTurnStreamClient::Policy turnPolicy;
    double activationBeat = 0.45;
    double snapshotPushDelay = 0.05;
    // Where "now" and the greeting's calendar days come from.
    std::shared_ptr<const Clock> clock;
    QTimeZone timeZone = QTimeZone::systemTimeZone();
};

} // namespace oxa
