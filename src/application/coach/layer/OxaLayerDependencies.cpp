/*
 * Fills in what a coach layer needs to run: the caller's ports are moved into place, and in-memory
 * or system defaults take the remaining required roles. Nothing is opened or started here.
 */
#include "application/coach/layer/OxaLayerDependencies.h"

namespace oxa {

// The device session without a file and the in-memory greeting markers last only as long as these
// objects, so an application that wants them kept must replace both before creating the layer.
// Ports not set here, such as voice capture and the microphone check, stay empty, which means the
// feature is absent.
OxaLayerDependencies::OxaLayerDependencies(OxaChannelEnvironment environment, std::shared_ptr<OxaToolServer> toolServer,
                                           std::shared_ptr<const OxaManifestProviding> manifestProvider,
                                           std::function<OxaSnapshotInputs()> snapshotInputs,
                                           std::shared_ptr<OxaParticipationPersisting> participationStore,
                                           std::shared_ptr<OxaLiveConsentProviding> liveConsent,
                                           std::shared_ptr<const OxaLivePolicyProviding> livePolicy,
                                           std::shared_ptr<OxaWebSocketTransport> transport,
                                           std::shared_ptr<OxaSpeechQueueing> speech)
    : environment(std::move(environment)), toolServer(std::move(toolServer)),
      manifestProvider(std::move(manifestProvider)), snapshotInputs(std::move(snapshotInputs)),
      participationStore(std::move(participationStore)), liveConsent(std::move(liveConsent)),
      livePolicy(std::move(livePolicy)), transport(std::move(transport)), speech(std::move(speech)),
      deviceSessionStore(std::make_shared<OxaDeviceSessionStore>(std::nullopt)),
      greetingPersistence(std::make_shared<InMemoryOxaGreetingPersistence>()),
      sleeper(std::make_shared<OxaTaskSleeper>()), clock(std::make_shared<SystemClock>()) {}

} // namespace oxa
