#pragma once

#include "application/importsetup/ImportSetupSource.h"
#include "domain/identity/PokerSiteID.h"
#include "support/Json.h"

namespace oxa {

// The account-name question: a new account of a site whose exports do not name the player,
// waiting for the name the player gives it.
struct PendingNewAccount {
    PokerSiteID site = PokerSiteID::ggPoker;
    ImportSetupSource source = ImportSetupSource::directory({});

    const std::filesystem::path& id() const { return source.url(); }

    friend bool operator==(const PendingNewAccount&, const PendingNewAccount&) = default;
};

// {"site", "url", "isSingleFile"}
void to_json(Json& json, const PendingNewAccount& pending);

} // namespace oxa
