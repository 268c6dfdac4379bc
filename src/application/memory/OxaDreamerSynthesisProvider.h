#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/layer/OxaLayerReference.h"
#include "application/memory/MemorySynthesisProviding.h"

#include <memory>
#include <string_view>
#include <vector>

namespace oxa {

// Memory dreaming through the coach: the input goes out as one turn of kind "dreamer" on the
// account's coach layer, and the reply's text is read into proposals. The single owner of
// that turn's payload and reply grammar; it decides nothing about what is applied.
class OxaDreamerSynthesisProvider final : public MemorySynthesisProviding {
public:
    explicit OxaDreamerSynthesisProvider(std::shared_ptr<OxaLayerReference> reference)
        : reference(std::move(reference)) {}

    // Fails with requestFailed(503) when no layer is bound or the reply is blank (the coach
    // was busy, unreachable or cancelled), and with noOutput when the reply holds no
    // proposal list.
    QCoro::Task<std::vector<MemoryMutation>> synthesize(MemorySynthesisInput input) override;

    // "recentLines", "observations", "activeMemory", "dismissedMemory", "profileContext":
    // every list whole and in order.
    static OxaJSONValue payload(const MemorySynthesisInput& input);
    // The proposals of the one JSON object between the reply's first "{" and last "}";
    // malformed proposals are dropped, and counted by reason in the log.
    static std::vector<MemoryMutation> parseProposals(std::string_view reply);

    const std::shared_ptr<OxaLayerReference> reference;
};

} // namespace oxa
