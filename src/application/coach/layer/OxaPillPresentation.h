#pragma once

#include "application/coach/live/OxaLiveStatus.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "application/coach/voice/OxaVoiceVisualState.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// What the coach pill shows, recomputed from the layer on every render: which of four looks it
// has, its state word, whether the speaking indicator, the bubble cap and the pending-work dot
// appear, and its accessibility label and help text.
struct OxaPillPresentation {
    enum class Mode { live, connecting, listen, silent };

    Mode mode = Mode::listen;
    std::string stateName;
    std::optional<std::string> screenContext;
    bool isSpeaking = false;
    bool showsBubbleCap = true;
    bool hasPendingWork = false;

    // A live status wins over the participation: Live chosen without a status yet shows Listen.
    static OxaPillPresentation make(OxaParticipationState participation, std::optional<OxaLiveStatus> liveStatus,
                                    bool isSpeaking, bool railOwnsConversation, bool hasPendingWork,
                                    std::optional<std::string> screenContextLabel);

    bool showsLiveStyle() const { return mode == Mode::live || mode == Mode::connecting; }
    bool usesLitSurface() const { return showsLiveStyle(); }
    bool showsWaveform() const { return mode == Mode::live; }
    bool pulses() const { return mode == Mode::live; }
    // "OXA · Listen, in this dashboard. OXA is still working on something".
    std::string accessibilityLabel() const;
    // "OXA · Live in this dashboard — change how you take part"; never mentions pending work.
    std::string helpText() const;
    static constexpr std::string_view title = "OXA";

    // The pill's accent: green while connecting, amber while the coach thinks or speaks, else
    // green (a muted session stays green).
    static std::string_view accentColor(Mode mode, OxaVoiceVisualState voiceState);

    friend bool operator==(const OxaPillPresentation&, const OxaPillPresentation&) = default;
};

// "live", "connecting", "listen", "silent".
std::string_view rawValue(OxaPillPresentation::Mode mode);

} // namespace oxa
