#include "application/strategy/StrategySpot.h"

#include "support/RawValues.h"

#include <fmt/format.h>

namespace oxa {
namespace {

constexpr raw::Table<StrategySpot::SpotType, 3> spotTypeValues{{
    {StrategySpot::SpotType::cashPreflop, "cash_preflop"},
    {StrategySpot::SpotType::tournamentPreflop, "tournament_preflop"},
    {StrategySpot::SpotType::postflop, "postflop"},
}};

std::string bigBlinds(const std::optional<double>& amount, std::string_view absent) {
    return amount ? fmt::format("{:.1f}bb", *amount) : std::string(absent);
}

std::string cardsText(const std::vector<Card>& cards) {
    std::string text;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) text += ' ';
        text += cards[i].displayText();
    }
    return text;
}

} // namespace

void to_json(Json& json, const StrategyActionSnapshot& snapshot) {
    json = Json::object();
    json["index"] = snapshot.index;
    json["playerName"] = snapshot.playerName;
    json["position"] = json::encode(snapshot.position);
    json["type"] = json::encode(snapshot.type);
    json::putOptional(json, "amountBB", snapshot.amountBB);
    json["isHero"] = snapshot.isHero;
}

void from_json(const Json& json, StrategyActionSnapshot& snapshot) {
    json::requireObject(json);
    snapshot.index = json::required<int64_t>(json, "index");
    snapshot.playerName = json::required<std::string>(json, "playerName");
    snapshot.position = json::required<Position>(json, "position");
    snapshot.type = json::required<ActionType>(json, "type");
    snapshot.amountBB = json::optional<double>(json, "amountBB");
    snapshot.isHero = json::required<bool>(json, "isHero");
}

std::string PreflopStrategySpot::summary() const {
    return "Preflop " + std::string(rawValue(contextBucket)) + ", " + std::string(displayName(heroPosition)) + ", " +
           cardsText(heroCards) + ", " + bigBlinds(heroStackBB, "unknown stack");
}

void to_json(Json& json, const PreflopStrategySpot& spot) {
    json = Json::object();
    json["handId"] = json::encode(spot.handId);
    json["leakId"] = spot.leakId;
    json["kind"] = json::encode(spot.kind);
    json["decisionPointIndex"] = spot.decisionPointIndex;
    json["heroAction"] = json::encode(spot.heroAction);
    json["heroPosition"] = json::encode(spot.heroPosition);
    json["heroCards"] = json::encode(spot.heroCards);
    json["unopenedBeforeHero"] = spot.unopenedBeforeHero;
    json["heroFacingOpen"] = spot.heroFacingOpen;
    json::putOptional(json, "openRaiserName", spot.openRaiserName);
    json::putOptional(json, "openRaiserPosition", spot.openRaiserPosition);
    json::putOptional(json, "openRaiseAmountBB", spot.openRaiseAmountBB);
    json["contextBucket"] = json::encode(spot.contextBucket);
    json::putOptional(json, "heroStackBB", spot.heroStackBB);
    json::putOptional(json, "effectiveStackBB", spot.effectiveStackBB);
    json["actionsBeforeDecision"] = json::encode(spot.actionsBeforeDecision);
    json::putOptional(json, "spotContext", spot.spotContext);
    json::putOptional(json, "players", spot.players);
    json::putOptional(json, "hasAnte", spot.hasAnte);
}

void from_json(const Json& json, PreflopStrategySpot& spot) {
    json::requireObject(json);
    spot.handId = json::required<Uuid>(json, "handId");
    spot.leakId = json::required<std::string>(json, "leakId");
    spot.kind = json::required<DecisionOpportunityKind>(json, "kind");
    spot.decisionPointIndex = json::required<int64_t>(json, "decisionPointIndex");
    spot.heroAction = json::required<ActionType>(json, "heroAction");
    spot.heroPosition = json::required<Position>(json, "heroPosition");
    spot.heroCards = json::required<std::vector<Card>>(json, "heroCards");
    spot.unopenedBeforeHero = json::required<bool>(json, "unopenedBeforeHero");
    spot.heroFacingOpen = json::required<bool>(json, "heroFacingOpen");
    spot.openRaiserName = json::optional<std::string>(json, "openRaiserName");
    spot.openRaiserPosition = json::optional<Position>(json, "openRaiserPosition");
    spot.openRaiseAmountBB = json::optional<double>(json, "openRaiseAmountBB");
    spot.contextBucket = json::required<PreflopDecisionContextBucket>(json, "contextBucket");
    spot.heroStackBB = json::optional<double>(json, "heroStackBB");
    spot.effectiveStackBB = json::optional<double>(json, "effectiveStackBB");
    spot.actionsBeforeDecision = json::required<std::vector<StrategyActionSnapshot>>(json, "actionsBeforeDecision");
    spot.spotContext = json::optional<SpotContext>(json, "spotContext");
    spot.players = json::optional<GradingPlayers>(json, "players");
    spot.hasAnte = json::optional<bool>(json, "hasAnte");
}

void to_json(Json& json, const CashPreflopSpot& spot) { json = Json{{"preflop", json::encode(spot.preflop)}}; }

void from_json(const Json& json, CashPreflopSpot& spot) {
    json::requireObject(json);
    spot.preflop = json::required<PreflopStrategySpot>(json, "preflop");
}

void to_json(Json& json, const TournamentPreflopSpot& spot) {
    json = Json{{"preflop", json::encode(spot.preflop)}};
    json::putOptional(json, "tournamentContext", spot.tournamentContext);
}

void from_json(const Json& json, TournamentPreflopSpot& spot) {
    json::requireObject(json);
    spot.preflop = json::required<PreflopStrategySpot>(json, "preflop");
    spot.tournamentContext = json::optional<TournamentContext>(json, "tournamentContext");
}

std::string PostflopSpot::summary() const {
    return std::string(displayName(street)) + ", " + std::string(displayName(heroPosition)) + ", " +
           bigBlinds(potBeforeDecisionBB, "unknown pot");
}

void to_json(Json& json, const PostflopSpot& spot) {
    json = Json::object();
    json["handId"] = json::encode(spot.handId);
    json["leakId"] = spot.leakId;
    json["kind"] = json::encode(spot.kind);
    json["decisionPointIndex"] = spot.decisionPointIndex;
    json["street"] = json::encode(spot.street);
    json["heroAction"] = json::encode(spot.heroAction);
    json["heroPosition"] = json::encode(spot.heroPosition);
    json["heroCards"] = json::encode(spot.heroCards);
    json["boardCards"] = json::encode(spot.boardCards);
    json::putOptional(json, "potBeforeDecisionBB", spot.potBeforeDecisionBB);
    json::putOptional(json, "villainPressure", spot.villainPressure);
    json::putOptional(json, "heroStackBB", spot.heroStackBB);
    json::putOptional(json, "effectiveStackBB", spot.effectiveStackBB);
    json["actionsBeforeDecision"] = json::encode(spot.actionsBeforeDecision);
    json::putOptional(json, "spotContext", spot.spotContext);
}

void from_json(const Json& json, PostflopSpot& spot) {
    json::requireObject(json);
    spot.handId = json::required<Uuid>(json, "handId");
    spot.leakId = json::required<std::string>(json, "leakId");
    spot.kind = json::required<DecisionOpportunityKind>(json, "kind");
    spot.decisionPointIndex = json::required<int64_t>(json, "decisionPointIndex");
    spot.street = json::required<Street>(json, "street");
    spot.heroAction = json::required<ActionType>(json, "heroAction");
    spot.heroPosition = json::required<Position>(json, "heroPosition");
    spot.heroCards = json::required<std::vector<Card>>(json, "heroCards");
    spot.boardCards = json::required<std::vector<Card>>(json, "boardCards");
    spot.potBeforeDecisionBB = json::optional<double>(json, "potBeforeDecisionBB");
    spot.villainPressure = json::optional<LeakVillainPressure>(json, "villainPressure");
    spot.heroStackBB = json::optional<double>(json, "heroStackBB");
    spot.effectiveStackBB = json::optional<double>(json, "effectiveStackBB");
    spot.actionsBeforeDecision = json::required<std::vector<StrategyActionSnapshot>>(json, "actionsBeforeDecision");
    spot.spotContext = json::optional<SpotContext>(json, "spotContext");
}

std::string_view rawValue(StrategySpot::SpotType type) { return raw::valueOf(spotTypeValues, type); }
std::optional<StrategySpot::SpotType> spotTypeFromRaw(std::string_view text) {
    return raw::caseOf(spotTypeValues, text);
}

const std::string& StrategySpot::leakId() const {
    if (const auto* pre = preflop()) return pre->leakId;
    return std::get<PostflopSpot>(value).leakId;
}

const Uuid& StrategySpot::handId() const {
    if (const auto* pre = preflop()) return pre->handId;
    return std::get<PostflopSpot>(value).handId;
}

int64_t StrategySpot::decisionPointIndex() const {
    if (const auto* pre = preflop()) return pre->decisionPointIndex;
    return std::get<PostflopSpot>(value).decisionPointIndex;
}

Street StrategySpot::street() const {
    if (preflop()) return Street::preflop;
    return std::get<PostflopSpot>(value).street;
}

ActionType StrategySpot::heroAction() const {
    if (const auto* pre = preflop()) return pre->heroAction;
    return std::get<PostflopSpot>(value).heroAction;
}

const PreflopStrategySpot* StrategySpot::preflop() const {
    if (const auto* cash = std::get_if<CashPreflopSpot>(&value)) return &cash->preflop;
    if (const auto* tournament = std::get_if<TournamentPreflopSpot>(&value)) return &tournament->preflop;
    return nullptr;
}

const TournamentPreflopSpot* StrategySpot::tournamentSpot() const { return std::get_if<TournamentPreflopSpot>(&value); }

const std::optional<SpotContext>& StrategySpot::spotContext() const {
    if (const auto* pre = preflop()) return pre->spotContext;
    return std::get<PostflopSpot>(value).spotContext;
}

std::string StrategySpot::summary() const {
    if (const auto* pre = preflop()) return pre->summary();
    return std::get<PostflopSpot>(value).summary();
}

void to_json(Json& json, const StrategySpot& spot) {
    json = Json::object();
    json["spotType"] = rawValue(spot.spotType());
    std::visit(
        [&json](const auto& payload) {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, CashPreflopSpot>) json["cashPreflop"] = json::encode(payload);
            else if constexpr (std::is_same_v<T, TournamentPreflopSpot>) json["tournamentPreflop"] = json::encode(payload);
            else json["postflop"] = json::encode(payload);
        },
        spot.value);
}

void from_json(const Json& json, StrategySpot& spot) {
    json::requireObject(json);
    const Json& tag = json::require(json, "spotType");
    StrategySpot::SpotType type;
    try {
        type = raw::decode(spotTypeValues, tag, "SpotType");
    } catch (const JsonDecodingError& error) {
        throw error.prefixed("spotType");
    }
    switch (type) {
    case StrategySpot::SpotType::cashPreflop: spot.value = json::required<CashPreflopSpot>(json, "cashPreflop"); break;
    case StrategySpot::SpotType::tournamentPreflop:
        spot.value = json::required<TournamentPreflopSpot>(json, "tournamentPreflop");
        break;
    case StrategySpot::SpotType::postflop: spot.value = json::required<PostflopSpot>(json, "postflop"); break;
    }
}

} // namespace oxa
