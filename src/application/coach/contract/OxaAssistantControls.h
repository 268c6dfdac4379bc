#pragma once

#include "application/coach/contract/OxaParticipationState.h"
#include "application/command/CommandResult.h"

namespace oxa {

// The coach controls that the app commands "set_participation", "mute", "unmute" and
// "stop_speaking" act through, and whose readings the app state copies. The command center
// holds exactly one; the coach integration installs the layer's and puts a no-op one back when
// the account's coach goes away.
class OxaAssistantControls {
public:
    virtual ~OxaAssistantControls() = default;

    virtual OxaParticipationState participation() const = 0;
    virtual bool isLiveMuted() const = 0;
    virtual bool isSpeaking() const = 0;

    virtual CommandResult setParticipation(OxaParticipationState state) = 0;
    virtual CommandResult mute() = 0;
    virtual CommandResult unmute() = 0;
    virtual CommandResult stopSpeaking() = 0;
};

// In force while no coach layer exists: silent, not muted, not speaking, and every action
// fails with "OXA is not available right now." without changing anything.
class NoopOxaAssistantControls final : public OxaAssistantControls {
public:
    static constexpr std::string_view unavailable = "OXA is not available right now.";

    OxaParticipationState participation() const override { return participation_; }
    void setStoredParticipation(OxaParticipationState state) { participation_ = state; }
    bool isLiveMuted() const override { return false; }
    bool isSpeaking() const override { return false; }

    CommandResult setParticipation(OxaParticipationState) override { return unavailableResult(); }
    CommandResult mute() override { return unavailableResult(); }
    CommandResult unmute() override { return unavailableResult(); }
    CommandResult stopSpeaking() override { return unavailableResult(); }

private:
    static CommandResult unavailableResult() { return CommandResult::failed(std::string(unavailable)); }

    OxaParticipationState participation_ = OxaParticipationState::silent;
};

} // namespace oxa
