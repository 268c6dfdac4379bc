#include "domain/session/Session.h"

namespace oxa {

void to_json(Json& json, const Session& session) {
    json = Json::object();
    json["id"] = json::encode(session.id);
    json::putOptional(json, "pokerIdentityID", session.pokerIdentityID);
    json["startDate"] = json::encode(session.startDate);
    json::putOptional(json, "endDate", session.endDate);
    json["site"] = session.site;
    json["stakes"] = session.stakes;
    json::putOptional(json, "currencyCode", session.currencyCode);
    json["source"] = json::encode(session.source);
    json["gameFormat"] = json::encode(session.gameFormat);
    json::putOptional(json, "tournamentContext", session.tournamentContext);
}

void from_json(const Json& json, Session& session) {
    Session decoded;
    decoded.id = json::required<Uuid>(json, "id");
    decoded.pokerIdentityID = json::optional<PokerIdentityID>(json, "pokerIdentityID");
    decoded.startDate = json::required<Date>(json, "startDate");
    decoded.endDate = json::optional<Date>(json, "endDate");
    decoded.site = json::required<std::string>(json, "site");
    decoded.stakes = json::required<std::string>(json, "stakes");
    decoded.currencyCode = json::optional<std::string>(json, "currencyCode");
    decoded.source = json::required<SessionSource>(json, "source");
    decoded.gameFormat = json::required<GameFormat>(json, "gameFormat");
    decoded.tournamentContext = json::optional<TournamentContext>(json, "tournamentContext");
    session = std::move(decoded);
}

} // namespace oxa
