#include "domain/identity/PokerIdentity.h"

namespace oxa {

PokerIdentityID PokerIdentityID::generate() {
    return PokerIdentityID{Uuid::random()};
}

void to_json(Json& json, const PokerIdentityID& id) {
    json = Json::object();
    json["rawValue"] = id.rawValue.string();
}

void from_json(const Json& json, PokerIdentityID& id) {
    id = PokerIdentityID{json::required<Uuid>(json, "rawValue")};
}

std::string PokerIdentity::heroUsername() const {
    return knownExportedNickname ? *knownExportedNickname : std::string(defaultHeroUsername);
}

void to_json(Json& json, const PokerIdentity& identity) {
    json = Json::object();
    json["id"] = json::encode(identity.id);
    json["site"] = json::encode(identity.site);
    json["label"] = identity.label;
    json::putOptional(json, "knownExportedNickname", identity.knownExportedNickname);
}

void from_json(const Json& json, PokerIdentity& identity) {
    PokerIdentity decoded;
    decoded.id = json::required<PokerIdentityID>(json, "id");
    decoded.site = json::required<PokerSiteID>(json, "site");
    decoded.label = json::required<std::string>(json, "label");
    decoded.knownExportedNickname = json::optional<std::string>(json, "knownExportedNickname");
    identity = std::move(decoded);
}

} // namespace oxa
