#include "application/leakanalysis/LeakCopyRegistry.h"

namespace oxa {

namespace {
using DeepDiveLists = std::map<std::string, std::vector<std::string>, std::less<>>;
using LeakEntries = std::map<std::string, LeakCopyEntry, std::less<>>;

template <class Map>
Map decodeObject(const Json& json) {
    json::requireObject(json);
    Map map;
    for (const auto& [key, value] : json.items()) {
        try {
            map.emplace(key, json::decode<typename Map::mapped_type>(value));
        } catch (const JsonDecodingError& error) {
            throw error.prefixed(key);
        }
    }
    return map;
}

template <class Map>
Json encodeObject(const Map& map) {
    Json json = Json::object();
    for (const auto& [key, value] : map) json[key] = json::encode(value);
    return json;
}

template <class Map>
std::optional<Map> optionalObject(const Json& json, std::string_view key) {
    const Json* value = json::find(json, key);
    if (!value) return std::nullopt;
    try {
        return decodeObject<Map>(*value);
    } catch (const JsonDecodingError& error) {
        throw error.prefixed(key);
    }
}

template <class Map>
Map requiredObject(const Json& json, std::string_view key) {
    const Json& value = json::require(json, key);
    try {
        return decodeObject<Map>(value);
    } catch (const JsonDecodingError& error) {
        throw error.prefixed(key);
    }
}
} // namespace

void to_json(Json& json, const LeakHelpEntry& value) {
    json = Json::object();
    json["whatItIs"] = value.whatItIs;
    json["whyItMatters"] = value.whyItMatters;
}

void from_json(const Json& json, LeakHelpEntry& value) {
    value.whatItIs = json::required<std::string>(json, "whatItIs");
    value.whyItMatters = json::required<std::string>(json, "whyItMatters");
}

void to_json(Json& json, const LeakCopyEntry& value) {
    json = Json::object();
    if (value.deepDive) json["deepDive"] = encodeObject(*value.deepDive);
    json::putOptional(json, "help", value.help);
}

void from_json(const Json& json, LeakCopyEntry& value) {
    json::requireObject(json);
    value.deepDive = optionalObject<DeepDiveLists>(json, "deepDive");
    value.help = json::optional<LeakHelpEntry>(json, "help");
}

void to_json(Json& json, const LeakCopyFile& value) {
    json = Json::object();
    json["version"] = value.version;
    json["defaults"] = value.defaults;
    json["leaks"] = encodeObject(value.leaks);
}

void from_json(const Json& json, LeakCopyFile& value) {
    value.version = json::required<int64_t>(json, "version");
    value.defaults = json::required<LeakCopyEntry>(json, "defaults");
    value.leaks = requiredObject<LeakEntries>(json, "leaks");
}

LeakCopyRegistry LeakCopyRegistry::load(const LeakResourceLoading& loader) {
    LeakCopyFile file = json::decode<LeakCopyFile>(json::parse(loader.loadLeakResource(resourceName)));
    return LeakCopyRegistry{std::move(file.defaults), std::move(file.leaks)};
}

std::vector<std::string> LeakCopyRegistry::deepDiveLines(std::string_view leakId, std::string_view key) const {
    // The leak's own list wins whole, even when it is empty.
    if (const auto entry = leaks.find(leakId); entry != leaks.end() && entry->second.deepDive) {
        if (const auto list = entry->second.deepDive->find(key); list != entry->second.deepDive->end())
            return list->second;
    }
    if (defaults.deepDive) {
        if (const auto list = defaults.deepDive->find(key); list != defaults.deepDive->end()) return list->second;
    }
    return {};
}

} // namespace oxa
