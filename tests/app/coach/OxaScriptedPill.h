#pragma once

// The coach pill over a stage's layer, with what the layer's own Live cannot show on one machine
// scripted over it: a live status, mute, voice state, levels and pending work set by the caller
// (the voice state as the layer would derive it) take the layer's place while set. Every intent is
// recorded ("setParticipation:listen", "muteLive", ...); mute acts on the script while it runs the
// live session, and everything else reaches the layer.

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
    std::optional<double> inputLevel;
    std::optional<double> outputLevel;
    std::vector<std::string> intents;

    // Back to no live session, nothing recorded.
    void clear() {
        liveStatus.reset();
        isLiveMuted = false;
        voiceVisualState.reset();
        hasPendingWork.reset();
        inputLevel.reset();
        outputLevel.reset();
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
            [this, layer] { record("muteLive", [this, layer] { liveStatus ? void(isLiveMuted = true) : layer.muteLive(); }); },
            [this, layer] {
                record("unmuteLive", [this, layer] { liveStatus ? void(isLiveMuted = false) : layer.unmuteLive(); });
            },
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
        if (inputLevel) in.inputLevel = *inputLevel;
        if (outputLevel) in.outputLevel = *outputLevel;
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
