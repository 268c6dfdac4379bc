#include "application/sessionreview/SessionEvidenceEntry.h"

namespace oxa {

Uuid sessionKey(const HandWithSession& hand) {
    if (hand.sessionId) return *hand.sessionId;
    if (const auto spelled = Uuid::parse(hand.hand.handNumber)) return *spelled;
    return hand.hand.id;
}

std::map<Uuid, std::vector<const SessionEvidenceEntry*>>
groupEvidenceEntriesBySession(const std::vector<SessionEvidenceEntry>& entries) {
    std::map<Uuid, std::vector<const SessionEvidenceEntry*>> groups;
    for (const SessionEvidenceEntry& entry : entries) groups[sessionKey(*entry.hand)].push_back(&entry);
    return groups;
}

} // namespace oxa
