/*
 * Maps channel errors, Live failures and sound problems to the words a player reads, mostly as a
 * notice with a recovery action. The functions keep no state, and several lead into one another: a
 * Live start that fails for lack of permission and a microphone check that was refused both end in
 * the same platform-specific instructions. Sound wording shared with other screens comes from
 * OxaSoundCopy, and one notice is later recognised by its title.
 */
#include "application/coach/live/OxaChannelErrorPresenter.h"

namespace oxa::OxaChannelErrorPresenter {

namespace {

constexpr const char* noticeUpdateTitle = "Update OXAPoker to keep using OXA";
constexpr const char* noticeCouldNotAnswerTitle = "OXA couldn’t answer";
constexpr const char* noticeLiveDidNotConnectTitle = "Live didn’t connect";

OxaPlayerNotice channelNotice(std::string title, std::string message, OxaRecoveryAction action) {
    return {std::move(title), std::move(message), action};
}

} // namespace

// retryable matters only to codes without a text of their own. A code with its own case keeps a
// fixed action, so scopeEnded offers retry even when retryable is false. minimumVersion is read
// for upgradeRequired alone.
OxaPlayerNotice notice(OxaErrorCode code, bool retryable, const std::optional<std::string>& minimumVersion) {
    // There is no default case, so a compiler can warn when a new code is left out.
    switch (code) {
    case OxaErrorCode::contractVersion:
        return channelNotice(noticeUpdateTitle,
                    "This version of OXAPoker no longer matches the OXA service. Check for updates and install the "
                    "latest release.",
                    OxaRecoveryAction::update);
    case OxaErrorCode::upgradeRequired:
        // An absent and an empty version take the same path, since an empty one would leave a gap
        // in the sentence. With "2.4" the text reads "OXA needs OXAPoker 2.4 or newer."
        if (minimumVersion && !minimumVersion->empty())
            return channelNotice(noticeUpdateTitle,
                        "OXA needs OXAPoker " + *minimumVersion +
                            " or newer. Check for updates and install the latest release.",
                        OxaRecoveryAction::update);
        return channelNotice(noticeUpdateTitle, "OXA needs a newer OXAPoker. Check for updates and install the latest release.",
                    OxaRecoveryAction::update);
    case OxaErrorCode::unauthenticated:
        return channelNotice("Sign in to continue", "Your session ended. Sign in again and OXA picks up where you left off.",
                    OxaRecoveryAction::signIn);
    case OxaErrorCode::scopeEnded:
        return channelNotice("That conversation ended",
                    "The context changed while OXA was working. Send your message again and OXA answers from the "
                    "current screen.",
                    OxaRecoveryAction::retry);
    // The text tells the player the message is still here, so whoever shows this notice has to
    // keep what was typed.
    case OxaErrorCode::providerUnavailable:
        return channelNotice("OXA is temporarily unavailable",
                    "The service did not answer. Try again in a moment; your message is still here.",
                    OxaRecoveryAction::retry);
    // A cancelled turn reads as a stop, not a failure, and offers no recovery action.
    case OxaErrorCode::cancelled:
        return channelNotice("Stopped", "OXA stopped. Ask again whenever you like.", OxaRecoveryAction::none);
    // These codes leave the switch instead of returning, and retryable then picks their notice.
    case OxaErrorCode::manifestInvalid:
    case OxaErrorCode::snapshotInvalid:
    case OxaErrorCode::messageInvalid:
    case OxaErrorCode::internalError:
    // The two codes the notice table leaves out read like the other failures of the way to OXA.
    case OxaErrorCode::textCapReached:
    case OxaErrorCode::scopeRefused: break;
    }
    // Both outcomes share a title; they differ in which advice comes first and in the action. A
    // retryable failure says try again before checking for updates, any other says the reverse.
    if (retryable)
        return channelNotice(noticeCouldNotAnswerTitle,
                    "Something went wrong on the way to OXA. Try again; if it keeps happening, check for updates.",
                    OxaRecoveryAction::retry);
    return channelNotice(noticeCouldNotAnswerTitle, "Something went wrong on the way to OXA. Check for updates, then try again.",
                OxaRecoveryAction::update);
}

// For a connection that drops during an answer; a Live session that fails to open has its own
// notice.
OxaPlayerNotice connectionLost() {
    return channelNotice("Connection lost",
                "OXAPoker lost its connection while OXA was answering. Check your network and send the message again.",
                OxaRecoveryAction::retry);
}

// Serves both a lost connection during the Live start and the fallback at the end of
// liveStartFailure.
OxaPlayerNotice liveDidNotConnect() {
    return channelNotice(noticeLiveDidNotConnectTitle,
                "OXA couldn’t open a live conversation. You can keep typing, or try Live again from the OXA pill.",
                OxaRecoveryAction::retry);
}

// A given reason is shown word for word; the fallback stands in only when there is none.
OxaPlayerNotice liveIsOff(const std::optional<std::string>& reason) {
    return channelNotice("Live is off", reason.value_or(std::string(liveUnavailableFallback)), OxaRecoveryAction::none);
}

// Covers failures before Live is running; liveEndedMessage words the same failures for a session
// that had started. The platform is used only when permission was denied.
OxaPlayerNotice liveStartFailure(OxaLiveAudioFailure failure, OxaPlatform platform) {
    switch (failure) {
    case OxaLiveAudioFailure::connectionLost: return liveDidNotConnect();
    case OxaLiveAudioFailure::microphonePermissionDenied: return microphoneAccess(platform);
    case OxaLiveAudioFailure::microphoneUnavailable:
        return channelNotice(noticeLiveDidNotConnectTitle,
                    "The selected microphone isn’t available. Choose a microphone in Settings, then try Live again.",
                    OxaRecoveryAction::retry);
    case OxaLiveAudioFailure::microphoneDisconnected:
        return channelNotice(noticeLiveDidNotConnectTitle, "The microphone disconnected. Check it in Settings, then try Live again.",
                    OxaRecoveryAction::retry);
    case OxaLiveAudioFailure::microphoneChanged:
        return channelNotice(noticeLiveDidNotConnectTitle,
                    "The microphone changed while Live was connecting. Choose Live in the OXA pill to start again.",
                    OxaRecoveryAction::retry);
    }
    // Each listed failure returns above, so only a value outside the enum's cases gets here, and
    // it still yields a notice.
    return liveDidNotConnect();
}

// Only the instruction varies by platform. Each one is a fragment without a final period, because
// the closing sentence continues it with ", then choose Live again."
OxaPlayerNotice microphoneAccess(OxaPlatform platform) {
    std::string instruction;
    switch (platform) {
    case OxaPlatform::macos: instruction = "Open System Settings, allow OXAPoker under Microphone"; break;
    case OxaPlatform::windows:
        instruction =
            "Open Windows Settings, allow desktop apps to use the microphone under Privacy & security > Microphone";
        break;
    case OxaPlatform::linux: instruction = "Open System Settings and allow microphone access"; break;
    }
    return channelNotice("Microphone access needed", "Live needs the microphone. " + instruction + ", then choose Live again.",
                OxaRecoveryAction::none);
}

OxaPlayerNotice liveMicrophoneProblem(const OxaMicrophoneCheck& check, OxaPlatform platform) {
    // A check that names no problem is treated like a refusal. The null test has to come first, as
    // everything after it dereferences problem.
    if (!check.problem || *check.problem == OxaMicrophoneProblem::refused) return microphoneAccess(platform);
    // OxaSoundCopy words the problem from the microphone's name and the retry phrase passed in;
    // the sentence about typing is appended after a space.
    return channelNotice(std::string(OxaSoundCopy::title(*check.problem)),
                         OxaSoundCopy::message(*check.problem, check.microphoneName, "choose Live again") + " " +
                             std::string(OxaSoundCopy::keepTyping),
                         OxaRecoveryAction::none);
}

OxaPlayerNotice readAloudFailed(bool soundServerRunning) {
    // Borrows the title of the microphone's noSoundServer problem, which is what lets
    // tellsNoSoundServer recognise this notice as well.
    if (!soundServerRunning)
        return channelNotice(std::string(OxaSoundCopy::title(OxaMicrophoneProblem::noSoundServer)),
                             "No sound server is running, so OXA can\u2019t read aloud. " +
                                 std::string(OxaSoundCopy::startSoundService) + ", then try again.",
                             OxaRecoveryAction::none);
    return channelNotice("Couldn\u2019t read aloud",
                         "OXA couldn\u2019t read this aloud. Check your speakers or headphones, then try again.",
                         OxaRecoveryAction::none);
}

// The match rests on the title text alone, so a sound-server notice built with another title would
// no longer be recognised.
bool tellsNoSoundServer(const OxaPlayerNotice& notice) {
    // Every sound-server notice carries the one title.
    return notice.title == OxaSoundCopy::title(OxaMicrophoneProblem::noSoundServer);
}

// Gives a bare sentence without title or action. Callers must be ready for nullopt, which means
// there is no message for this failure.
std::optional<std::string> liveEndedMessage(OxaLiveAudioFailure failure) {
    switch (failure) {
    case OxaLiveAudioFailure::connectionLost:
        return "Live ended because the audio connection dropped. Choose Live in the OXA pill to start again.";
    // The one listed failure without an ending message; at the start of Live the same failure
    // leads to the microphone access notice.
    case OxaLiveAudioFailure::microphonePermissionDenied: return std::nullopt;
    case OxaLiveAudioFailure::microphoneUnavailable:
        return "Live ended because the selected microphone isn’t available. Choose a microphone in Settings, then "
               "start Live again.";
    case OxaLiveAudioFailure::microphoneDisconnected:
        return "Live ended because the microphone disconnected. Check it in Settings, then start Live again.";
    case OxaLiveAudioFailure::microphoneChanged:
        return "Live stopped because the microphone changed. Choose Live in the OXA pill to start again with it.";
    }
    return std::nullopt;
}

} // namespace oxa::OxaChannelErrorPresenter
