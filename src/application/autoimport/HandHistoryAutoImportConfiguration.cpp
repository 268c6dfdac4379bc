/*
 * Equality here decides whether the auto-import controller keeps its running watch or resets it.
 */
#include "application/autoimport/HandHistoryAutoImportConfiguration.h"

namespace oxa {

namespace {
bool sameAccount(const std::optional<PokerIdentity>& a, const std::optional<PokerIdentity>& b) {
    // If either account is missing, they agree only when both are.
    if (!a || !b) return !a && !b;
    return a->id == b->id && a->site == b->site && a->knownExportedNickname == b->knownExportedNickname;
}
} // namespace

bool operator==(const HandHistoryAutoImportConfiguration& a, const HandHistoryAutoImportConfiguration& b) {
    return a.heroUsername == b.heroUsername && a.directory == b.directory && sameAccount(a.pokerIdentity, b.pokerIdentity);
}

} // namespace oxa
