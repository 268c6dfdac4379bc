#pragma once

#include "application/import/CanonicalHandSourceAdapter.h"
#include "application/import/ImportModel.h"
#include "application/repositories/CanonicalImportPersisting.h"
#include "domain/identity/PokerIdentity.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Turns the text of one hand-history file into stored hands and sessions: parse, keep the
// hero's hands, assign them to the poker account, drop repeated and already stored hands,
// group the rest into sessions and store them in one call. Holds no state between calls and
// writes only through its persistence port, so it may run on any thread.
class ImportService {
public:
    ImportService(std::shared_ptr<CanonicalImportPersisting> persistence,
                  std::shared_ptr<const CanonicalHandSourceAdapter> sourceAdapter);

    // Throws what the source adapter and the persistence throw; hand blocks that fail to
    // parse are no failure and come back in `errors`.
    ImportResult importHands(std::string_view text, const std::optional<std::string>& expectedSite,
                             const std::optional<Uuid>& existingSessionID,
                             const std::optional<std::string>& heroUsername,
                             const std::optional<PokerIdentityID>& pokerIdentityID,
                             const std::optional<PokerIdentity>& pokerIdentity) const;
    // The same import of a text already turned into a bundle by this service's source adapter
    // (with the same expected site), so a caller that parsed the text once need not parse it
    // again.
    ImportResult importBundle(CanonicalHandBundle bundle, const std::optional<Uuid>& existingSessionID,
                              const std::optional<std::string>& heroUsername,
                              const std::optional<PokerIdentityID>& pokerIdentityID,
                              const std::optional<PokerIdentity>& pokerIdentity) const;
    ImportResult importHands(std::string_view text, const std::optional<std::string>& expectedSite,
                             const std::optional<std::string>& heroUsername,
                             const std::optional<PokerIdentityID>& pokerIdentityID,
                             const std::optional<PokerIdentity>& pokerIdentity) const {
        return importHands(text, expectedSite, std::nullopt, heroUsername, pokerIdentityID, pokerIdentity);
    }

    const std::shared_ptr<CanonicalImportPersisting>& persistence() const { return persistence_; }
    const std::shared_ptr<const CanonicalHandSourceAdapter>& sourceAdapter() const { return sourceAdapter_; }

    // Hands that belong in one session.
    struct SessionGroup {
        std::string key;
        std::vector<ParsedHand> hands;
    };

    // Cash hands of one owner, currency and stakes split where more than two hours pass
    // between hands; tournament hands of one owner and tournament stay together. Ordered by
    // the time of their first hand, then by key.
    static std::vector<SessionGroup> groupIntoSessions(std::vector<ParsedHand> hands);
    // The session of a group's hands.
    static Session makeSession(const std::vector<ParsedHand>& hands, const std::string& site, SessionSource source,
                               const Uuid& id);

private:
    std::shared_ptr<CanonicalImportPersisting> persistence_;
    std::shared_ptr<const CanonicalHandSourceAdapter> sourceAdapter_;
};

} // namespace oxa
