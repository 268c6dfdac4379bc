#pragma once

// The coach pill over a stage's layer with a scripted live session, since the layer's own runs
// over the network: the live status, mute, voice state, levels and pending work are set by the
// caller (the voice state as the layer would derive it); every intent is recorded ("setParticipation:listen", "muteLive", ...), mute and the
// end of Live act on the script, and the rest reach the layer.

#include "app/coach/OxaCoachStage.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

class OxaScriptedPill {
public:
    explicit OxaScriptedPill(OxaCoachStage& stage) : stage_(stage) {}

    std::optional<OxaLiveStatus> liveStatus;
    bool isLiveMuted = false;
    std::optional<OxaVoiceVisualState> voiceVisualState;
    std::optional<bool> hasPendingWork;
    double inputLevel = 0;
    double outputLevel = 0;
    std::vector<std::string> intents;

    // Back to no live session, nothing recorded.
    void clear() {
        liveStatus.reset();
        isLiveMuted = false;
        voiceVisualState.reset();
        hasPendingWork.reset();
        inputLevel = 0;
        outputLevel = 0;
        intents.clear();
    }

    // Puts the script on the stage's current pill; again after each rebuild of the stage.
    void install() {
        OxaPillViewModel* pill = stage_.coach->pill();
        pill->setInputsSource([this] { return inputs(); });
        OxaPillViewModel::Intents layer = pill->layerIntents();
        pill->setIntents(OxaPillViewModel::Intents{
            [this, layer] { record("toggleConversation", layer.toggleConversation); },
            [this, layer] { record("closeConversation", layer.closeConversation); },
            [this, layer](OxaParticipationState state) {
                intents.push_back("setParticipation:" + std::string(rawValue(state)));
                if (state != OxaParticipationState::live) {
                    liveStatus.reset();
                    isLiveMuted = false;
                }
                layer.setParticipation(state);
                changed();
            },
            [this, layer] { record("stop", layer.stop); },
            [this] { record("muteLive", [this] { isLiveMuted = true; }); },
            [this] { record("unmuteLive", [this] { isLiveMuted = false; }); },
        });
    }

    OxaPillInputs inputs() const {
        OxaPillInputs in = OxaPillInputs::of(*stage_.layer);
        if (liveStatus) {
            // A live session runs with Live as the participation.
            in.participation = OxaParticipationState::live;
            in.liveStatus = liveStatus;
            in.isLiveMuted = isLiveMuted;
        }
        if (voiceVisualState) in.voiceVisualState = *voiceVisualState;
        if (hasPendingWork) in.hasPendingBackgroundWork = *hasPendingWork;
        in.inputLevel = inputLevel;
        in.outputLevel = outputLevel;
        return in;
    }

    void changed() { stage_.coach->pill()->refresh(); }

private:
    void record(const char* name, const std::function<void()>& then) {
        intents.emplace_back(name);
        then();
        changed();
    }

    OxaCoachStage& stage_;
};

} // namespace oxa::testing
