#pragma once

#include "support/OxaJSONValue.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// One remembered fact about the player. Made only through its constructor, which cuts the
// content to 400 characters and clamps the confidence to 0...1.
class OxaScopeMemory {
public:
    OxaScopeMemory() = default;
    OxaScopeMemory(std::string category, std::optional<std::string> key, std::string_view content, double confidence,
                   std::string provenance);

    const std::string& category() const { return category_; }
    const std::optional<std::string>& key() const { return key_; }
    const std::string& content() const { return content_; }
    double confidence() const { return confidence_; }
    const std::string& provenance() const { return provenance_; }

    friend bool operator==(const OxaScopeMemory&, const OxaScopeMemory&) = default;
    // Decoding keeps what it reads: bounds are the sender's.
    friend void from_json(const Json& json, OxaScopeMemory& memory);

private:
    std::string category_;
    std::optional<std::string> key_;
    std::string content_;
    double confidence_ = 0;
    std::string provenance_;
};

// How the player wants to be coached; every field may be absent.
struct OxaScopePreferences {
    std::optional<std::string> experienceLevel;
    std::optional<std::string> coachTone;
    std::optional<std::string> language;

    friend bool operator==(const OxaScopePreferences&, const OxaScopePreferences&) = default;
};

// What introduces the player to the coach service when a coach scope begins. Made only through
// its constructor: at most 24 memories, at most 6 observations of at most 300 characters each.
// An absent list stays absent, an empty one empty.
class OxaScopeStart {
public:
    OxaScopeStart() = default;
    OxaScopeStart(std::optional<std::vector<OxaScopeMemory>> memories,
                  std::optional<std::vector<std::string>> observations, std::optional<OxaJSONValue> profileSummary,
                  std::optional<OxaJSONValue> learning, std::optional<OxaScopePreferences> preferences);

    const std::optional<std::vector<OxaScopeMemory>>& memories() const { return memories_; }
    const std::optional<std::vector<std::string>>& observations() const { return observations_; }
    const std::optional<OxaJSONValue>& profileSummary() const { return profileSummary_; }
    const std::optional<OxaJSONValue>& learning() const { return learning_; }
    const std::optional<OxaScopePreferences>& preferences() const { return preferences_; }

    friend bool operator==(const OxaScopeStart&, const OxaScopeStart&) = default;
    friend void from_json(const Json& json, OxaScopeStart& start);

private:
    std::optional<std::vector<OxaScopeMemory>> memories_;
    std::optional<std::vector<std::string>> observations_;
    std::optional<OxaJSONValue> profileSummary_;
    std::optional<OxaJSONValue> learning_;
    std::optional<OxaScopePreferences> preferences_;
};

// Keyed by the field names; absent optional fields are left out.
void to_json(Json& json, const OxaScopeMemory& memory);
void to_json(Json& json, const OxaScopePreferences& preferences);
void from_json(const Json& json, OxaScopePreferences& preferences);
void to_json(Json& json, const OxaScopeStart& start);

} // namespace oxa
