#pragma once

#include "support/Json.h"

#include <array>
#include <exception>
#include <optional>
#include <string_view>

namespace oxa {

// Why the audio call of a live session failed. Travels as the case name ("connectionLost").
enum class OxaLiveAudioFailure {
    connectionLost,
    microphonePermissionDenied,
    microphoneUnavailable,
    microphoneDisconnected,
    microphoneChanged
};
inline constexpr std::array<OxaLiveAudioFailure, 5> allOxaLiveAudioFailures{
    OxaLiveAudioFailure::connectionLost, OxaLiveAudioFailure::microphonePermissionDenied,
    OxaLiveAudioFailure::microphoneUnavailable, OxaLiveAudioFailure::microphoneDisconnected,
    OxaLiveAudioFailure::microphoneChanged};
std::string_view rawValue(OxaLiveAudioFailure failure);
// Exactly one of the case names; any other spelling gives none.
std::optional<OxaLiveAudioFailure> oxaLiveAudioFailureFromRaw(std::string_view raw);
void to_json(Json& json, const OxaLiveAudioFailure& failure);
void from_json(const Json& json, OxaLiveAudioFailure& failure);

// The failure thrown where the live audio transport knows its cause.
class OxaLiveAudioFailureError : public std::exception {
public:
    explicit OxaLiveAudioFailureError(OxaLiveAudioFailure failure) : failure_(failure) {}
    OxaLiveAudioFailure failure() const { return failure_; }
    const char* what() const noexcept override { return rawValue(failure_).data(); }

private:
    OxaLiveAudioFailure failure_;
};

} // namespace oxa
