/*
 * Passes coach commands on to the layer and turns each outcome into a CommandResult with a
 * sentence for the player. Reads go straight through. Commands that depend on Live check it first
 * and return a failure without touching the layer's state.
 */
#include "application/coach/layer/OxaLayerAssistantControls.h"

#include "application/coach/layer/OxaLayerModel.h"

namespace oxa {

OxaParticipationState OxaLayerAssistantControls::participation() const { return layer_->participation(); }

bool OxaLayerAssistantControls::isLiveMuted() const { return layer_->isLiveMuted(); }

bool OxaLayerAssistantControls::isSpeaking() const { return layer_->isSpeaking(); }

CommandResult OxaLayerAssistantControls::setParticipation(OxaParticipationState state) {
    // Asked here because the layer answers an unavailable Live with a notice, not a return value.
    // The policy's own reason is preferred, with liveTurnedOff when it gives none.
    if (state == OxaParticipationState::live && !layer_->isLiveAvailable())
        return CommandResult::failed(layer_->liveUnavailableReason().value_or(std::string(liveTurnedOff)));
    layer_->setParticipation(state);
    switch (state) {
    // "Starting", because the layer opens Live in a detached task and this result returns before
    // the outcome is known.
    case OxaParticipationState::live: return CommandResult::completed("Starting Live.");
    case OxaParticipationState::listen: return CommandResult::completed("OXA reads replies aloud.");
    case OxaParticipationState::silent: return CommandResult::completed("OXA answers in text only.");
    }
    return CommandResult::completed("OXA answers in text only.");
}

CommandResult OxaLayerAssistantControls::mute() {
    // No live status means there is no session whose microphone could be muted.
    if (!layer_->liveStatus()) return CommandResult::failed(std::string(liveNotOpen));
    layer_->muteLive();
    return CommandResult::completed("Muted the microphone.");
}

CommandResult OxaLayerAssistantControls::unmute() {
    if (!layer_->liveStatus()) return CommandResult::failed(std::string(liveNotOpen));
    layer_->unmuteLive();
    return CommandResult::completed("Unmuted the microphone.");
}

CommandResult OxaLayerAssistantControls::stopSpeaking() {
    layer_->stop();
    return CommandResult::completed("Stopped OXA.");
}

} // namespace oxa
