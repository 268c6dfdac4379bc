#include "domain/grading/GradingRulebook.h"

#include "support/RawValues.h"

#include <algorithm>

namespace oxa {

namespace {

constexpr raw::Table<GradingLeakThreshold::Baseline::Bound, 2> boundTable{{
    {GradingLeakThreshold::Baseline::Bound::upper, "upper"},
    {GradingLeakThreshold::Baseline::Bound::lower, "lower"},
}};

using StringList = std::vector<std::string>;
using PositionList = std::vector<Position>;

// Positions are written as their stored values and read with the lenient label reader.
Json encodePositions(const PositionList& positions) { return json::encode(positions); }

} // namespace

std::string_view rawValue(GradingLeakThreshold::Baseline::Bound bound) { return raw::valueOf(boundTable, bound); }
std::optional<GradingLeakThreshold::Baseline::Bound> gradingBaselineBoundFromRaw(std::string_view text) {
    return raw::caseOf(boundTable, text);
}

// MARK: Band selection

bool GradingBand::matches(const GradingContext& context) const {
    if (format != context.format) return false;
    if (players && *players != context.players) return false;
    if (stakes && context.stakes != stakes) return false;
    if (stack && context.stack != stack) return false;
    if (ante && context.ante != ante) return false;
    if (position && context.position != position) return false;
    if (opener) {
        if (!context.opener) return false;
        if (std::find(opener->begin(), opener->end(), *context.opener) == opener->end()) return false;
    }
    return true;
}

int GradingBand::specificity() const {
    return int(players.has_value()) + int(stakes.has_value()) + int(stack.has_value()) + int(ante.has_value()) +
           int(position.has_value()) + int(opener.has_value());
}

std::optional<GradingBandRange> GradingBand::range() const {
    if (!(low <= high)) return std::nullopt;
    return GradingBandRange{low, high};
}

std::string GradingBand::selectorKey() const {
    const auto part = [](const auto& value) -> std::string {
        return value ? std::string(rawValue(*value)) : std::string("*");
    };
    std::string openerPart = "*";
    if (opener) {
        StringList raws;
        for (Position seat : *opener) raws.emplace_back(rawValue(seat));
        std::sort(raws.begin(), raws.end()); // byte order, which is code-point order for UTF-8
        openerPart.clear();
        for (size_t i = 0; i < raws.size(); ++i) openerPart += (i ? "+" : "") + raws[i];
    }
    return std::string(rawValue(stat)) + "|" + std::string(rawValue(format)) + "|" + part(players) + "|" +
           part(stakes) + "|" + part(stack) + "|" + (ante ? (*ante ? "true" : "false") : "*") + "|" +
           part(position) + "|" + openerPart;
}

GradingStakes GradingRulebook::stakes(double bigBlind) const {
    return bigBlind >= policy.stakes.highFromBigBlind ? GradingStakes::high : GradingStakes::low;
}

std::optional<GradingBand> GradingRulebook::band(GradingStat stat, const GradingContext& context) const {
    const GradingBand* choice = nullptr;
    for (const GradingBand& candidate : bands) {
        if (candidate.stat != stat || !candidate.matches(context)) continue;
        if (!choice || candidate.specificity() > choice->specificity()) choice = &candidate;
    }
    if (!choice) return std::nullopt;
    return *choice;
}

int64_t GradingRulebook::minSample(GradingStat stat) const {
    for (const GradingStatRule& rule : stats)
        if (rule.stat == stat) return rule.minSample;
    return 0;
}

std::optional<GradingAreaRule> GradingRulebook::areaRule(PlayerProfileDimensionID area, GameFormat format) const {
    for (const GradingAreaRule& rule : areas)
        if (rule.area == area && rule.format == format) return rule;
    return std::nullopt;
}

bool GradingRulebook::hasBands(PlayerProfileDimensionID area, GameFormat format) const {
    const auto rule = areaRule(area, format);
    if (!rule) return false;
    for (const auto& component : rule->components)
        for (const GradingBand& candidate : bands)
            if (candidate.stat == component.stat && candidate.format == format) return true;
    return false;
}

std::vector<GradingArchetypeRule> GradingRulebook::archetypeRules(GameFormat format) const {
    std::vector<GradingArchetypeRule> rules;
    for (const GradingArchetypeRule& rule : archetypes)
        if (rule.format == format) rules.push_back(rule);
    return rules;
}

std::optional<GradingLeakThreshold> GradingRulebook::leakThreshold(std::string_view leakId) const {
    for (const GradingLeakThreshold& threshold : leakThresholds)
        if (threshold.leak == leakId) return threshold;
    return std::nullopt;
}

std::optional<GradingSource> GradingRulebook::source(std::string_view sourceId) const {
    for (const GradingSource& candidate : sources)
        if (candidate.id == sourceId) return candidate;
    return std::nullopt;
}

GradingRulebook GradingRulebook::read(std::string_view jsonText) {
    return json::decode<GradingRulebook>(json::parse(jsonText));
}

// MARK: JSON

void to_json(Json& json, const GradingSource& value) {
    json = Json::object();
    json["id"] = value.id;
    json["title"] = value.title;
    json["publisher"] = value.publisher;
    json::putOptional(json, "url", value.url);
    json["published"] = value.published;
    json["population"] = value.population;
    json["confidence"] = value.confidence;
}

void from_json(const Json& json, GradingSource& value) {
    value.id = json::required<std::string>(json, "id");
    value.title = json::required<std::string>(json, "title");
    value.publisher = json::required<std::string>(json, "publisher");
    value.url = json::optional<std::string>(json, "url");
    value.published = json::required<std::string>(json, "published");
    value.population = json::required<std::string>(json, "population");
    value.confidence = json::required<GradingConfidence>(json, "confidence");
}

void to_json(Json& json, const GradingBand& value) {
    json = Json::object();
    json["id"] = value.id;
    json["stat"] = value.stat;
    json["format"] = value.format;
    json::putOptional(json, "players", value.players);
    json::putOptional(json, "stakes", value.stakes);
    json::putOptional(json, "stack", value.stack);
    json::putOptional(json, "ante", value.ante);
    json::putOptional(json, "position", value.position);
    if (value.opener) json["opener"] = encodePositions(*value.opener);
    json["low"] = value.low;
    json["high"] = value.high;
    json::putOptional(json, "reference", value.reference);
    json["sources"] = value.sources;
    json["confidence"] = value.confidence;
    json::putOptional(json, "derived", value.derived);
    json::putOptional(json, "notes", value.notes);
}

void from_json(const Json& json, GradingBand& value) {
    value.id = json::required<std::string>(json, "id");
    value.stat = json::required<GradingStat>(json, "stat");
    value.format = json::required<GameFormat>(json, "format");
    value.players = json::optional<GradingPlayers>(json, "players");
    value.stakes = json::optional<GradingStakes>(json, "stakes");
    value.stack = json::optional<GradingStack>(json, "stack");
    value.ante = json::optional<bool>(json, "ante");
    value.position = json::optional<Position>(json, "position");
    value.opener = json::optional<PositionList>(json, "opener");
    value.low = json::required<double>(json, "low");
    value.high = json::required<double>(json, "high");
    value.reference = json::optional<double>(json, "reference");
    value.sources = json::required<StringList>(json, "sources");
    value.confidence = json::required<GradingConfidence>(json, "confidence");
    value.derived = json::optional<bool>(json, "derived");
    value.notes = json::optional<std::string>(json, "notes");
}

void to_json(Json& json, const GradingStatRule& value) {
    json = Json::object();
    json["stat"] = value.stat;
    json["minSample"] = value.minSample;
}

void from_json(const Json& json, GradingStatRule& value) {
    value.stat = json::required<GradingStat>(json, "stat");
    value.minSample = json::required<int64_t>(json, "minSample");
}

void to_json(Json& json, const GradingAreaRule::Component& value) {
    json = Json::object();
    json["stat"] = value.stat;
    json["weight"] = value.weight;
    if (value.positions) json["positions"] = encodePositions(*value.positions);
    json::putOptional(json, "inverted", value.inverted);
}

void from_json(const Json& json, GradingAreaRule::Component& value) {
    value.stat = json::required<GradingStat>(json, "stat");
    value.weight = json::required<double>(json, "weight");
    value.positions = json::optional<PositionList>(json, "positions");
    value.inverted = json::optional<bool>(json, "inverted");
}

void to_json(Json& json, const GradingAreaRule& value) {
    json = Json::object();
    json["area"] = value.area;
    json["format"] = value.format;
    json["components"] = json::encode(value.components);
}

void from_json(const Json& json, GradingAreaRule& value) {
    value.area = json::required<PlayerProfileDimensionID>(json, "area");
    value.format = json::required<GameFormat>(json, "format");
    value.components = json::required<std::vector<GradingAreaRule::Component>>(json, "components");
}

void to_json(Json& json, const GradingArchetypeRule::Condition& value) {
    json = Json::object();
    json["area"] = value.area;
    json["standing"] = value.standing;
}

void from_json(const Json& json, GradingArchetypeRule::Condition& value) {
    value.area = json::required<PlayerProfileDimensionID>(json, "area");
    value.standing = json::required<GradingStandingRequirement>(json, "standing");
}

void to_json(Json& json, const GradingArchetypeRule& value) {
    json = Json::object();
    json["archetype"] = value.archetype;
    json["format"] = value.format;
    json::putOptional(json, "requiresNoActiveLeaks", value.requiresNoActiveLeaks);
    json["conditions"] = json::encode(value.conditions);
}

void from_json(const Json& json, GradingArchetypeRule& value) {
    value.archetype = json::required<PlayerStyleArchetypeID>(json, "archetype");
    value.format = json::required<GameFormat>(json, "format");
    value.requiresNoActiveLeaks = json::optional<bool>(json, "requiresNoActiveLeaks");
    value.conditions = json::required<std::vector<GradingArchetypeRule::Condition>>(json, "conditions");
}

void to_json(Json& json, const GradingLeakThreshold::Baseline::Bound& value) { json = std::string(rawValue(value)); }
void from_json(const Json& json, GradingLeakThreshold::Baseline::Bound& value) {
    value = raw::decode(boundTable, json, "Bound");
}

void to_json(Json& json, const GradingLeakThreshold::Baseline& value) {
    json = Json::object();
    json["stats"] = json::encode(value.stats);
    if (value.positions) json["positions"] = encodePositions(*value.positions);
    json["bound"] = value.bound;
}

void from_json(const Json& json, GradingLeakThreshold::Baseline& value) {
    value.stats = json::required<std::vector<GradingStat>>(json, "stats");
    value.positions = json::optional<PositionList>(json, "positions");
    value.bound = json::required<GradingLeakThreshold::Baseline::Bound>(json, "bound");
}

void to_json(Json& json, const GradingLeakThreshold& value) {
    json = Json::object();
    json["leak"] = value.leak;
    json::putOptional(json, "baseline", value.baseline);
    json["minExpected"] = value.minExpected;
    json["maxExpected"] = value.maxExpected;
    json["minSample"] = value.minSample;
    json["severityBands"] = json::encode(value.severityBands);
    json["sources"] = value.sources;
    json["confidence"] = value.confidence;
    json::putOptional(json, "notes", value.notes);
}

void from_json(const Json& json, GradingLeakThreshold& value) {
    value.leak = json::required<std::string>(json, "leak");
    value.baseline = json::optional<GradingLeakThreshold::Baseline>(json, "baseline");
    value.minExpected = json::required<double>(json, "minExpected");
    value.maxExpected = json::required<double>(json, "maxExpected");
    value.minSample = json::required<int64_t>(json, "minSample");
    value.severityBands = json::required<std::vector<LeakSeverityBand>>(json, "severityBands");
    value.sources = json::required<StringList>(json, "sources");
    value.confidence = json::required<GradingConfidence>(json, "confidence");
    value.notes = json::optional<std::string>(json, "notes");
}

void to_json(Json& json, const GradingRulebook& value) {
    json = Json::object();
    json["version"] = value.version;
    json["sources"] = json::encode(value.sources);
    json["policy"] = value.policy;
    json["stats"] = json::encode(value.stats);
    json["bands"] = json::encode(value.bands);
    json["areas"] = json::encode(value.areas);
    json["archetypes"] = json::encode(value.archetypes);
    json["leakThresholds"] = json::encode(value.leakThresholds);
}

void from_json(const Json& json, GradingRulebook& value) {
    value.version = json::required<std::string>(json, "version");
    value.sources = json::required<std::vector<GradingSource>>(json, "sources");
    value.policy = json::required<GradingPolicy>(json, "policy");
    value.stats = json::required<std::vector<GradingStatRule>>(json, "stats");
    value.bands = json::required<std::vector<GradingBand>>(json, "bands");
    value.areas = json::required<std::vector<GradingAreaRule>>(json, "areas");
    value.archetypes = json::required<std::vector<GradingArchetypeRule>>(json, "archetypes");
    value.leakThresholds = json::required<std::vector<GradingLeakThreshold>>(json, "leakThresholds");
}

} // namespace oxa
