/*
 * Keeps the elements of the current screen in order, with their owners, frames and a version
 * number that rises when an element's identity changes, it is removed or it is refreshed. Each
 * rise also logs the element's earlier identity in a bounded list. The coach's requests name the
 * version they were based on, and the log lets resolve() and staleRejection() accept an older
 * version as long as the elements concerned are still what they were. order_ and byID_ must hold
 * the same ids, since the listings look each id up with at().
 */
#include "application/coach/contract/OxaElementRegistry.h"

#include "application/coach/contract/OxaContractLimits.h"
#include "support/Overloaded.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace oxa {

namespace {

std::string rejectionMessage(const OxaRegistryRejection::Case& value) {
    return std::visit(Overloaded{
                          [](const OxaRegistryRejection::StaleVersion&) {
                              return std::string(OxaRegistryRejection::staleVersionMessage);
                          },
                          [](const OxaRegistryRejection::UnknownElement& c) {
                              return "There is no element " + c.id + " on this screen.";
                          },
                          [](const OxaRegistryRejection::NotActivatable& c) {
                              return "Only the player can press " + c.id + ".";
                          },
                      },
                      value);
}

} // namespace

// The message is made from the member, as the parameter has been moved from by then; value_
// therefore has to be declared before message_.
OxaRegistryRejection::OxaRegistryRejection(Case value) : value_(std::move(value)), message_(rejectionMessage(value_)) {}

OxaElementRegistry::OxaElementRegistry(QObject* parent) : QObject(parent) {}

void OxaElementRegistry::willChange() {
    if (onWillChange) onWillChange();
}

void OxaElementRegistry::didChange() {
    if (onChange) onChange();
    Q_EMIT changed();
}

// Each version adds exactly one log entry, so the log has no gaps, which tells() relies on. The
// version's own listeners hear last, when number and log already agree.
void OxaElementRegistry::increaseVersion(Change change) {
    willChange();
    ++version_;
    change.version = version_;
    changes_.push_back(std::move(change));
    if (changes_.size() > rememberedChanges) changes_.pop_front();
    didChange();
    if (onVersionChanged) onVersionChanged(version_);
    Q_EMIT versionChanged(version_);
}

std::vector<OxaElement> OxaElementRegistry::elements() const {
    std::vector<OxaElement> elements;
    elements.reserve(order_.size());
    for (const std::string& id : order_) elements.push_back(byID_.at(id));
    return elements;
}

// Registering a known id replaces its content and owner but keeps its place in the order. If the
// identity is the same, the new facts and action take effect without a new version.
void OxaElementRegistry::registerElement(OxaElement element, Owner owner) {
    std::optional<OxaElementIdentity> oldIdentity;
    const auto found = byID_.find(element.id);
    // Taken before the old element is overwritten, as this is what the log must remember.
    if (found != byID_.end()) oldIdentity = found->second.identity();
    const OxaElementIdentity newIdentity = element.identity();
    if (!oldIdentity) order_.push_back(element.id);
    const std::string id = element.id;
    byID_.insert_or_assign(id, std::move(element));
    owners_.insert_or_assign(id, owner);
    willChange();
    didChange();
    if (!oldIdentity || *oldIdentity != newIdentity) increaseVersion({0, id, std::move(oldIdentity)});
}

// Puts the listed elements together, in the given order, where the first of them stands now. With
// order a, b, c, d and ids d, b the result is a, d, b, c. Unknown and repeated ids are skipped,
// and the version does not rise.
void OxaElementRegistry::arrange(const std::vector<std::string>& ids) {
    std::vector<std::string> group;
    std::unordered_set<std::string> grouped;
    for (const std::string& id : ids)
        if (byID_.contains(id) && grouped.insert(id).second) group.push_back(id);
    if (group.size() < 2) return;
    const auto first = std::ranges::find_if(order_, [&](const std::string& id) { return grouped.contains(id); });
    std::vector<std::string> arranged(order_.begin(), first);
    arranged.reserve(order_.size());
    arranged.insert(arranged.end(), group.begin(), group.end());
    std::copy_if(first, order_.end(), std::back_inserter(arranged),
                 [&](const std::string& id) { return !grouped.contains(id); });
    if (arranged == order_) return;
    willChange();
    order_ = std::move(arranged);
    didChange();
}

// A call without an owner may act on any id. Otherwise only the latest registrant counts, so a
// late call from a replaced owner cannot remove or move its successor's element.
bool OxaElementRegistry::holds(const std::string& id, Owner owner) const {
    if (!owner) return true;
    const auto found = owners_.find(id);
    return found != owners_.end() && found->second == owner;
}

void OxaElementRegistry::unregister(const std::string& id, Owner owner) {
    if (!holds(id, owner)) return;
    const auto found = byID_.find(id);
    if (found == byID_.end()) return;
    // Copied before the erase, so the log can still say what was there.
    OxaElementIdentity before = found->second.identity();
    byID_.erase(found);
    owners_.erase(id);
    std::erase(order_, id);
    const bool hadFrame = geometry_.erase(id) > 0;
    willChange();
    didChange();
    increaseVersion({0, id, std::move(before)});
    if (hadFrame) Q_EMIT geometryChanged();
}

void OxaElementRegistry::updateGeometry(const std::map<std::string, QRectF>& frames) {
    bool moved = false;
    // recordFrame() stands left of the "or" so that it runs for every frame; the other way round,
    // the first move would skip the rest. A whole batch sends at most one signal.
    for (const auto& [id, frame] : frames) moved = recordFrame(id, frame) || moved;
    if (moved) Q_EMIT geometryChanged();
}

void OxaElementRegistry::setFrame(const std::string& id, const QRectF& frame, Owner owner) {
    if (holds(id, owner) && recordFrame(id, frame)) Q_EMIT geometryChanged();
}

// Frames of unregistered ids are ignored, so geometry must come after registration. QRectF
// compares approximately, so a minute difference does not count as a move.
bool OxaElementRegistry::recordFrame(const std::string& id, const QRectF& frame) {
    if (!byID_.contains(id)) return false;
    const auto [found, inserted] = geometry_.try_emplace(id, frame);
    if (inserted) return true;
    if (found->second == frame) return false;
    found->second = frame;
    return true;
}

std::optional<QRectF> OxaElementRegistry::frame(const std::string& id) const {
    const auto found = geometry_.find(id);
    if (found == geometry_.end()) return std::nullopt;
    return found->second;
}

// Points into the registry: use it at once and do not keep it across a change.
const OxaElement* OxaElementRegistry::element(const std::string& id) const {
    const auto found = byID_.find(id);
    return found == byID_.end() ? nullptr : &found->second;
}

// Nothing comes back both for an unknown id and for an element without a facts function; otherwise
// the function runs anew on each call.
std::optional<OxaJSONValue::Object> OxaElementRegistry::facts(const std::string& id) const {
    const OxaElement* registered = element(id);
    if (!registered || !registered->facts) return std::nullopt;
    return registered->facts();
}

// Raises the version although the identity is unchanged; the flag makes isAsItWas() refuse older
// versions of this element.
void OxaElementRegistry::refresh(const std::string& id) {
    if (const OxaElement* registered = element(id)) increaseVersion({0, id, registered->identity(), true});
}

std::vector<OxaSnapshotElement> OxaElementRegistry::snapshotElements() const {
    // Elements past the bound are left out of the snapshot but stay registered.
    const size_t count = std::min(order_.size(), OxaContractLimits::maxSnapshotElements);
    std::vector<OxaSnapshotElement> elements;
    elements.reserve(count);
    for (size_t i = 0; i < count; ++i) elements.push_back(byID_.at(order_[i]).snapshotElement());
    return elements;
}

// The strict check: any version but the current one is refused, whichever element changed.
std::optional<OxaRegistryRejection> OxaElementRegistry::staleRejection(int64_t version) const {
    if (version == version_) return std::nullopt;
    return OxaRegistryRejection(OxaRegistryRejection::StaleVersion{version, version_});
}

bool OxaElementRegistry::tells(int64_t version) const {
    // Every version from the one before the oldest remembered change on; all of them while
    // nothing was forgotten.
    if (version < 0 || version > version_) return false;
    // An entry holds the state before its change, so it also explains the version before it: if
    // the oldest entry is 41, versions from 40 on can be judged.
    return changes_.empty() || changes_.front().version == 1 || version >= changes_.front().version - 1;
}

// Compares what the element was at that version with what it is now, ignoring steps between. If a
// label goes from A to B in version 6 and back to A in version 7, version 5 still matches, but
// version 6 does not.
bool OxaElementRegistry::isAsItWas(const std::string& id, int64_t version) const {
    if (!tells(version)) return false;
    // The first change of the id after the version replaced what it was then.
    const auto first = std::ranges::find_if(
        changes_, [&](const Change& change) { return change.version > version && change.id == id; });
    if (first == changes_.end()) return true;
    if (std::any_of(first, changes_.end(), [&](const Change& change) { return change.id == id && change.refreshed; }))
        return false;
    const OxaElement* now = element(id);
    // An id absent both then and now also counts as unchanged.
    return now ? first->before == now->identity() : !first->before;
}

std::optional<OxaRegistryRejection> OxaElementRegistry::staleRejection(int64_t version,
                                                                      const std::vector<std::string>& ids) const {
    const auto stale = [&] { return OxaRegistryRejection(OxaRegistryRejection::StaleVersion{version, version_}); };
    if (!tells(version)) return stale();
    // Ids that are not registered are passed over here, so this check alone does not show that
    // they exist.
    for (const std::string& id : ids)
        if (byID_.contains(id) && !isAsItWas(id, version)) return stale();
    return std::nullopt;
}

// Returns copies in the order asked, or throws at the first id that fails, with no partial result.
// Whether the coach may press them is not tested here.
std::vector<OxaElement> OxaElementRegistry::resolve(const std::vector<std::string>& ids, int64_t version) const {
    const auto stale = [&] { return OxaRegistryRejection(OxaRegistryRejection::StaleVersion{version, version_}); };
    if (!tells(version)) throw stale();
    std::vector<OxaElement> elements;
    elements.reserve(ids.size());
    for (const std::string& id : ids) {
        // Checked before the lookup, so an element removed since that version is reported as
        // stale, and only one missing then as well is reported as unknown.
        if (!isAsItWas(id, version)) throw stale();
        const OxaElement* registered = element(id);
        if (!registered) throw OxaRegistryRejection(OxaRegistryRejection::UnknownElement{id});
        elements.push_back(*registered);
    }
    return elements;
}

} // namespace oxa
