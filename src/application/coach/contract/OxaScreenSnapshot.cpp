/*
 * Builds the screen snapshot and turns it into JSON and back. The constructor bounds the elements
 * and takes the rest as given, while the decoder writes the private members directly, so a decoded
 * snapshot can hold more elements than a constructed one. The two coders spell out the same keys
 * by hand, so a new field has to be added to both.
 */
#include "application/coach/contract/OxaScreenSnapshot.h"

#include "application/coach/contract/OxaContractLimits.h"

namespace oxa {

// Elements past the limit are lost from the end, so the caller's order decides which stay: of 50,
// the last two go. Commands have no such bound.
OxaScreenSnapshot::OxaScreenSnapshot(int64_t version, int64_t registryVersion, OxaSnapshotRoute route,
                                     std::optional<OxaSnapshotActivity> activity, std::optional<OxaSnapshotHero> hero,
                                     std::vector<OxaCommandAvailability> commands,
                                     std::vector<OxaSnapshotElement> elements, OxaSnapshotFacts facts,
                                     OxaParticipationState participation)
    : version_(version), registryVersion_(registryVersion), route_(std::move(route)), activity_(std::move(activity)),
      hero_(std::move(hero)), commands_(std::move(commands)),
      elements_(OxaContractLimits::first(std::move(elements), OxaContractLimits::maxSnapshotElements)),
      facts_(std::move(facts)), participation_(participation) {}

void to_json(Json& json, const OxaScreenSnapshot& snapshot) {
    // Starts from an empty object, so nothing the caller's value held before stays among the keys.
    json = Json::object();
    json["version"] = snapshot.version();
    json["registryVersion"] = snapshot.registryVersion();
    json["route"] = snapshot.route();
    json::putOptional(json, "activity", snapshot.activity());
    json::putOptional(json, "hero", snapshot.hero());
    json["commands"] = json::encode(snapshot.commands());
    json["elements"] = json::encode(snapshot.elements());
    json["facts"] = snapshot.facts();
    json["participation"] = snapshot.participation();
}

void from_json(const Json& json, OxaScreenSnapshot& snapshot) {
    json::requireObject(json);
    OxaScreenSnapshot read;
    read.version_ = json::required<int64_t>(json, "version");
    read.registryVersion_ = json::required<int64_t>(json, "registryVersion");
    read.route_ = json::required<OxaSnapshotRoute>(json, "route");
    read.activity_ = json::optional<OxaSnapshotActivity>(json, "activity");
    read.hero_ = json::optional<OxaSnapshotHero>(json, "hero");
    // Both lists are required, so a screen without commands or elements must still send the two
    // keys.
    read.commands_ = json::required<std::vector<OxaCommandAvailability>>(json, "commands");
    read.elements_ = json::required<std::vector<OxaSnapshotElement>>(json, "elements");
    read.facts_ = json::required<OxaSnapshotFacts>(json, "facts");
    read.participation_ = json::required<OxaParticipationState>(json, "participation");
    // Handed over last, so a field that throws above leaves the caller's snapshot unchanged.
    snapshot = std::move(read);
}

} // namespace oxa
