#pragma once

#include "application/resources/LeakResourceLoading.h"
#include "support/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The help entry of one leak: both texts are templates.
struct LeakHelpEntry {
    std::string whatItIs;
    std::string whyItMatters;

    friend bool operator==(const LeakHelpEntry&, const LeakHelpEntry&) = default;
};

// The texts of one leak (or the defaults): deep-dive bullet lists by list key, and help.
struct LeakCopyEntry {
    std::optional<std::map<std::string, std::vector<std::string>, std::less<>>> deepDive;
    std::optional<LeakHelpEntry> help;

    friend bool operator==(const LeakCopyEntry&, const LeakCopyEntry&) = default;
};

// The document "leak_copy.en.v1.json".
struct LeakCopyFile {
    int64_t version = 1;
    LeakCopyEntry defaults;
    std::map<std::string, LeakCopyEntry, std::less<>> leaks;
};

void to_json(Json& json, const LeakHelpEntry& value);
void from_json(const Json& json, LeakHelpEntry& value);
void to_json(Json& json, const LeakCopyEntry& value);
void from_json(const Json& json, LeakCopyEntry& value);
void to_json(Json& json, const LeakCopyFile& value);
void from_json(const Json& json, LeakCopyFile& value);

// The English leak texts, read once per account. A leak's own list or help entry replaces the
// default one whole; lines are never merged.
struct LeakCopyRegistry {
    static constexpr std::string_view resourceName = "leak_copy.en.v1.json";
    static constexpr std::string_view explanationBulletsKey = "explanationBullets";
    static constexpr std::string_view triggerBulletsKey = "triggerBullets";

    LeakCopyEntry defaults;
    std::map<std::string, LeakCopyEntry, std::less<>> leaks;

    // Throws the loader's or the JSON decoder's error.
    static LeakCopyRegistry load(const LeakResourceLoading& loader);

    // The unrendered lines of a list: the leak's own, else the default, else none.
    std::vector<std::string> deepDiveLines(std::string_view leakId, std::string_view key) const;
};

} // namespace oxa
