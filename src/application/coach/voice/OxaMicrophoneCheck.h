#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// What keeps the microphone from a voice action, as the platform finds it when the action
// starts. On Linux "permission" means that an input can be opened: only a sound server that
// refuses the application is `refused`; a missing server, a missing input and an input that
// does not open are each their own problem.
enum class OxaMicrophoneProblem {
    noSoundServer,
    noMicrophone,
    cannotOpen,
    refused,
};

// The answer of one microphone check: nothing in the way, or the problem; for `cannotOpen`
// also the name of the input that did not open (empty when the system names none).
struct OxaMicrophoneCheck {
    std::optional<OxaMicrophoneProblem> problem;
    std::string microphoneName;

    bool isAvailable() const { return !problem; }
    static OxaMicrophoneCheck available() { return {}; }
    static OxaMicrophoneCheck failed(OxaMicrophoneProblem problem, std::string microphoneName = {}) {
        return {problem, std::move(microphoneName)};
    }

    friend bool operator==(const OxaMicrophoneCheck&, const OxaMicrophoneCheck&) = default;
};

// The sentences every voice action shares about the sound system; each action adds its own
// way to try again.
namespace OxaSoundCopy {

inline constexpr std::string_view startSoundService = "Start your desktop\u2019s sound service (PipeWire or PulseAudio)";
inline constexpr std::string_view keepTyping = "You can keep typing to OXA meanwhile.";

// The heading of a notice or card about the problem; none for a refusal, which each action
// words as its permission.
std::string_view title(OxaMicrophoneProblem problem);
// What keeps the microphone away and what to do, ending with "then " and `retry` ("choose Live
// again"); the input's name goes into the sentence of an input that did not open. Empty for a
// refusal.
std::string message(OxaMicrophoneProblem problem, const std::string& microphoneName, std::string_view retry);

} // namespace OxaSoundCopy

} // namespace oxa
