/*
 * Bounds, encodes and decodes what introduces the player to the coach service. The limits are
 * applied in the constructors alone; the decoders are friends that write the private members
 * directly and apply none. Each decoder fills a local value and moves it into the caller's as its
 * last step, so a decode that throws part way leaves the caller's value as it was.
 */
#include "application/coach/contract/OxaScopeStart.h"

#include "application/coach/contract/OxaContractLimits.h"
#include "support/JsonFields.h"

#include <algorithm>

namespace oxa {

namespace Limits = OxaContractLimits;

// The test against 0 has to come before std::min, because std::min(NaN, 1.0) would return the NaN.
OxaScopeMemory::OxaScopeMemory(std::string category, std::optional<std::string> key, std::string_view content,
                               double confidence, std::string provenance)
    : category_(std::move(category)), key_(std::move(key)),
      content_(Limits::cut(content, Limits::maxMemoryContentLength)),
      // At or below 0 is 0; above 1 is 1. A NaN is no confidence at all: 0.
      confidence_(confidence > 0 ? std::min(confidence, 1.0) : 0.0), provenance_(std::move(provenance)) {}

OxaScopeStart::OxaScopeStart(std::optional<std::vector<OxaScopeMemory>> memories,
                             std::optional<std::vector<std::string>> observations,
                             std::optional<OxaJSONValue> profileSummary, std::optional<OxaJSONValue> learning,
                             std::optional<OxaScopePreferences> preferences)
    : profileSummary_(std::move(profileSummary)), learning_(std::move(learning)),
      preferences_(std::move(preferences)) {
    // Only the number of memories is bounded here. Their content was cut by their own constructor,
    // so a decoded memory with longer content passes uncut.
    if (memories) memories_ = Limits::first(std::move(*memories), Limits::maxMemories);
    if (observations) {
        // The count is cut before the text, so no work goes into observations that are dropped: of
        // ten, the first six are kept and then shortened.
        std::vector<std::string> kept = Limits::first(std::move(*observations), Limits::maxObservations);
        for (std::string& observation : kept) observation = Limits::cut(observation, Limits::maxObservationLength);
        observations_ = std::move(kept);
    }
}

OXA_JSON_ENCODER(OxaScopeMemory, category, key, content, confidence, provenance)
// Read straight into the members, past the constructor's bounds: what came is kept.
void from_json(const Json& json, OxaScopeMemory& memory) {
    json::requireObject(json);
    OxaScopeMemory read;
    read.category_ = json::required<std::string>(json, "category");
    read.key_ = json::optional<std::string>(json, "key");
    read.content_ = json::required<std::string>(json, "content");
    read.confidence_ = json::required<double>(json, "confidence");
    read.provenance_ = json::required<std::string>(json, "provenance");
    memory = std::move(read);
}

// The members are public and have no bounds, so the macro can supply both directions.
OXA_JSON_CODERS(OxaScopePreferences, experienceLevel, coachTone, language)

OXA_JSON_ENCODER(OxaScopeStart, memories, observations, profileSummary, learning, preferences)
// Read straight into the members, past the constructor's bounds: what came is kept.
void from_json(const Json& json, OxaScopeStart& start) {
    json::requireObject(json);
    OxaScopeStart read;
    // Each memory goes through the decoder above, so neither the limit of 24 nor that of 400
    // characters holds for a start that was read.
    read.memories_ = json::optional<std::vector<OxaScopeMemory>>(json, "memories");
    read.observations_ = json::optional<std::vector<std::string>>(json, "observations");
    read.profileSummary_ = json::optional<OxaJSONValue>(json, "profileSummary");
    read.learning_ = json::optional<OxaJSONValue>(json, "learning");
    read.preferences_ = json::optional<OxaScopePreferences>(json, "preferences");
    start = std::move(read);
}

} // namespace oxa
