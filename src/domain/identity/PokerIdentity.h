#pragma once

#include "domain/identity/PokerSiteID.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The hero's name in exports of sites that do not name the player, and wherever an identity
// has no known nickname.
inline constexpr std::string_view defaultHeroUsername = "Hero";

// The stable identifier of a poker identity, carried by every user-owned stored record.
struct PokerIdentityID {
    Uuid rawValue;

    // A fresh random (version 4) identifier.
    static PokerIdentityID generate();

    friend bool operator==(const PokerIdentityID&, const PokerIdentityID&) = default;
    friend auto operator<=>(const PokerIdentityID&, const PokerIdentityID&) = default;
};

// Always the one-key object {"rawValue": "UPPER-UUID"}, never a bare string.
void to_json(Json& json, const PokerIdentityID& id);
void from_json(const Json& json, PokerIdentityID& id);

// One account of the player on one site; identities are told apart by `id`.
struct PokerIdentity {
    PokerIdentityID id;
    PokerSiteID site = PokerSiteID::pokerStars;
    std::string label;                                // the user's name for the account
    std::optional<std::string> knownExportedNickname; // the screen name the exports use

    // The known nickname unchanged, else "Hero".
    std::string heroUsername() const;

    friend bool operator==(const PokerIdentity&, const PokerIdentity&) = default;
};

void to_json(Json& json, const PokerIdentity& identity);
void from_json(const Json& json, PokerIdentity& identity);

} // namespace oxa

template <>
struct std::hash<oxa::PokerIdentityID> {
    size_t operator()(const oxa::PokerIdentityID& id) const noexcept { return std::hash<oxa::Uuid>{}(id.rawValue); }
};
