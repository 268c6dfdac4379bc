#include "domain/hand/HandPlayer.h"

#include <fmt/format.h>

namespace oxa {

std::string HandPlayer::id() const { return fmt::format("{}-{}", seat, username); }

void to_json(Json& json, const HandPlayer& player) {
    json = Json::object();
    json["username"] = player.username;
    json["seat"] = player.seat;
    json["position"] = rawValue(player.position);
    json["startingStack"] = player.startingStack;
    json::putOptional(json, "holeCards", player.holeCards);
}

void from_json(const Json& json, HandPlayer& player) {
    json::requireObject(json);
    player.username = json::required<std::string>(json, "username");
    player.seat = json::required<int>(json, "seat");
    player.position = json::required<Position>(json, "position");
    player.startingStack = json::required<double>(json, "startingStack");
    player.holeCards = json::optional<std::vector<Card>>(json, "holeCards");
}

} // namespace oxa
