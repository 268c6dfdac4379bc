/*
 * Creates random identity ids, defines the JSON form of ids and identities, and picks the hero
 * name, using the default only when no nickname is stored.
 */
#include "domain/identity/PokerIdentity.h"

#include "support/JsonFields.h"

namespace oxa {

PokerIdentityID PokerIdentityID::generate() {
    return PokerIdentityID{Uuid::random()};
}

OXA_JSON_CODERS(PokerIdentityID, rawValue)

std::string PokerIdentity::heroUsername() const {
    return knownExportedNickname ? *knownExportedNickname : std::string(defaultHeroUsername);
}

OXA_JSON_CODERS(PokerIdentity, id, site, label, knownExportedNickname)

} // namespace oxa
