#pragma once

#include "application/coach/contract/OxaErrorCode.h"
#include "application/coach/live/OxaLiveAudioFailure.h"
#include "application/coach/voice/OxaMicrophoneCheck.h"
#include "support/OxaPlatform.h"
#include "application/coach/contract/OxaPlayerNotice.h"

#include <optional>
#include <string>
#include <string_view>

// The notices the coach panel shows for the service's errors and for voice failures. Only
// the error's code, its retryable flag and its minimum version count; the service's own message
// text is never shown.
namespace oxa::OxaChannelErrorPresenter {

OxaPlayerNotice notice(OxaErrorCode code, bool retryable, const std::optional<std::string>& minimumVersion);
// The connection dropped while the coach was answering.
OxaPlayerNotice connectionLost();
OxaPlayerNotice liveDidNotConnect();
// What the participation choices say when Live is off and the settings give no reason.
inline constexpr std::string_view liveUnavailableFallback = "Live conversation is turned off in Settings.";
// Live was asked for while the settings keep it off: their reason, else the fallback.
OxaPlayerNotice liveIsOff(const std::optional<std::string>& reason);
// A live start that failed; a refused microphone gives the microphone notice of the platform.
OxaPlayerNotice liveStartFailure(OxaLiveAudioFailure failure, OxaPlatform platform);
OxaPlayerNotice microphoneAccess(OxaPlatform platform);
// A live start that the microphone check stopped: a refusal gives the microphone notice of the
// platform, a missing sound server, a missing input and an input that did not open each their
// own; the coach stays in text.
OxaPlayerNotice liveMicrophoneProblem(const OxaMicrophoneCheck& check, OxaPlatform platform);
// Reading aloud failed; without a sound server the notice says that this is why.
OxaPlayerNotice readAloudFailed(bool soundServerRunning);
// Whether `notice` says that no sound server runs, whichever voice action it was for.
bool tellsNoSoundServer(const OxaPlayerNotice& notice);
// Why a running live conversation ended; none for a refused microphone.
std::optional<std::string> liveEndedMessage(OxaLiveAudioFailure failure);

} // namespace oxa::OxaChannelErrorPresenter
