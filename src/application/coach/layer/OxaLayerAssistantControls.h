#pragma once

#include "application/coach/contract/OxaAssistantControls.h"

#include <QPointer>

namespace oxa {

class OxaLayerModel;

// The coach controls of an account whose coach layer exists: they forward to the layer and
// never keep it alive; whoever installs them keeps the layer for as long as they are installed.
class OxaLayerAssistantControls final : public OxaAssistantControls {
public:
    static constexpr std::string_view liveTurnedOff = "Live conversations are turned off in Settings.";
    static constexpr std::string_view liveNotOpen = "Live is not open.";

    explicit OxaLayerAssistantControls(OxaLayerModel& layer) : layer_(&layer) {}

    OxaParticipationState participation() const override;
    bool isLiveMuted() const override;
    bool isSpeaking() const override;
    CommandResult setParticipation(OxaParticipationState state) override;
    CommandResult mute() override;
    CommandResult unmute() override;
    CommandResult stopSpeaking() override;

private:
    QPointer<OxaLayerModel> layer_;
};

} // namespace oxa
