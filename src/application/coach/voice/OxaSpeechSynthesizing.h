#pragma once

#include "application/coach/voice/OxaAudioChunkStream.h"

#include <string>

namespace oxa {

// Speaks text: the audio of one piece of text as raw 16-bit little-endian mono PCM, streamed in
// chunks while it arrives. Returns at once; the work stops when the reader lets go.
class OxaSpeechSynthesizing {
public:
    virtual ~OxaSpeechSynthesizing() = default;
    virtual OxaAudioChunks audio(const std::string& text) = 0;
};

} // namespace oxa
