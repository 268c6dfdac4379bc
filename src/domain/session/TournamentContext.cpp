#include "domain/session/TournamentContext.h"

namespace oxa {

std::optional<double> TournamentContext::totalBuyIn() const {
    std::optional<double> total;
    for (const auto* part : {&buyIn, &bounty, &fee})
        if (*part) total = total.value_or(0.0) + **part;
    return total;
}

void to_json(Json& json, const TournamentContext& context) {
    json = Json::object();
    json["tournamentId"] = context.tournamentId;
    json::putOptional(json, "level", context.level);
    json::putOptional(json, "ante", context.ante);
    json::putOptional(json, "buyIn", context.buyIn);
    json::putOptional(json, "bounty", context.bounty);
    json::putOptional(json, "fee", context.fee);
    json::putOptional(json, "currencyCode", context.currencyCode);
}

void from_json(const Json& json, TournamentContext& context) {
    TournamentContext decoded;
    decoded.tournamentId = json::required<std::string>(json, "tournamentId");
    decoded.level = json::optional<std::string>(json, "level");
    decoded.ante = json::optional<double>(json, "ante");
    decoded.buyIn = json::optional<double>(json, "buyIn");
    decoded.bounty = json::optional<double>(json, "bounty");
    decoded.fee = json::optional<double>(json, "fee");
    decoded.currencyCode = json::optional<std::string>(json, "currencyCode");
    context = std::move(decoded);
}

} // namespace oxa
