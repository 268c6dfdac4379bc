#pragma once

namespace oxa {

// Push-to-talk: no capture, asked to start (permissions not yet confirmed), listening while
// the player speaks, released and waiting for the final words.
enum class OxaVoiceCaptureState { idle, checking, listening, finalizing };

} // namespace oxa
