#pragma once

#include "application/coach/voice/OxaSpeechQueueing.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Turns streamed reply text into speakable pieces: a piece ends at a sentence mark followed by
// white space, or at a line break, once it is long enough (120 characters for the first piece,
// 300 after). Characters are user-perceived ones (extended grapheme clusters). Text without such
// an end is never cut and waits for `flush`. One per stream of text; main thread.
class OxaSpeechSegmenter final : public OxaSpeechSegmenting {
public:
    static constexpr size_t firstThreshold = 120;
    static constexpr size_t laterThreshold = 300;

    // Adds the delta and returns the pieces it completed, in order, trimmed; often none.
    std::vector<std::string> segmentSpeech(const std::string& delta) override;
    // What is left, trimmed, as a last piece; none when only white space was left.
    std::optional<std::string> flush() override;

    int emittedCount() const { return emittedCount_; }
    const std::string& pending() const { return pending_; }

private:
    std::string pending_;
    int emittedCount_ = 0;
};

} // namespace oxa
