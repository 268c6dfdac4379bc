/*
 * Picks the key that groups evidence hands into sessions, so every hand gets one.
 */
#include "application/sessionreview/SessionEvidenceEntry.h"

namespace oxa {

Uuid sessionKey(const HandWithSession& hand) {
    if (hand.sessionId) return *hand.sessionId;
    if (const auto spelled = Uuid::parse(hand.hand.handNumber)) return *spelled;
    return hand.hand.id;
}

} // namespace oxa
