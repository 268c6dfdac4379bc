#pragma once

#include "application/leakanalysis/LeakCatalogService.h"
#include "application/profile/PlayerFocusPlan.h"
#include "domain/profile/PlayerProfileVocabulary.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One shown focus item of the player's focus plan.
struct PlayerFocusPresentationItem {
    std::string id;
    std::string leakId;
    std::string title;
    std::string statusLabel;
    PlayerProfileTone statusTone = PlayerProfileTone::neutral;
    std::string rationale;
    std::vector<std::string> bullets; // one to three
    std::optional<PlayerProfileFailureModeID> failureModeID;

    friend bool operator==(const PlayerFocusPresentationItem&, const PlayerFocusPresentationItem&) = default;
};

struct PlayerFocusPlanPresentation {
    std::vector<PlayerFocusPresentationItem> items;
    std::vector<std::string> nextAdvice; // at most two lines

    static const PlayerFocusPlanPresentation& empty();

    friend bool operator==(const PlayerFocusPlanPresentation&, const PlayerFocusPlanPresentation&) = default;
};

void to_json(Json& json, const PlayerFocusPresentationItem& item);
void to_json(Json& json, const PlayerFocusPlanPresentation& presentation);

// Turns a focus plan into a short list of shown items and one or two lines of advice, for the
// profile page and the coach's read tools. Pure.
struct PlayerFocusPlanPresenter {
    LeakCatalogService leakCatalog;

    // The first `limit` focus items (none for a limit below 1); the advice from all items.
    PlayerFocusPlanPresentation present(const PlayerFocusPlan& plan, int limit) const;
    // One line for each of the first two focus items.
    std::vector<std::string> nextAdvice(const std::vector<PlayerFocusItem>& items) const;

    static std::string statusLabel(const Leak& leak);
    static PlayerProfileTone statusTone(LeakDisplayStatus status);
    static std::string rationale(const PlayerFocusItem& item);
    std::vector<std::string> bullets(const PlayerFocusItem& item, const Leak& leak) const;
    // "<current label>: <value>, <target label>: <value>."
    std::string metricBullet(const Leak& leak) const;
    static std::string adviceLine(const PlayerFocusItem& item);
};

} // namespace oxa
