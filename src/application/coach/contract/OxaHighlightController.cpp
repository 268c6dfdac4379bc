/*
 * Holds the coach's current highlight and carries out its presses. Both show and activate first
 * ask the registry about the version the coach saw, then replace the highlight through setCurrent,
 * the one place that assigns it. A press suspends twice, for the beat and for the element's
 * action; the controller may be destroyed during either, so its existence is checked after each.
 */
#include "application/coach/contract/OxaHighlightController.h"

#include "application/coach/contract/OxaContractLimits.h"
#include "support/Text.h"

#include <QPointer>

namespace oxa {

OxaHighlightController::OxaHighlightController(OxaElementRegistry& registry, std::shared_ptr<OxaSleeping> sleeper,
                                               double activationBeat, QObject* parent)
    : QObject(parent), registry_(registry), sleeper_(std::move(sleeper)), activationBeat_(activationBeat) {}

OxaHighlightController::~OxaHighlightController() { lifetime_.cancel(); }

void OxaHighlightController::setCurrent(std::optional<OxaHighlight> highlight) {
    if (onWillChange) onWillChange();
    current_ = std::move(highlight);
    if (onChange) onChange();
    Q_EMIT changed();
}

std::optional<OxaRegistryRejection> OxaHighlightController::show(const std::vector<std::string>& ids,
                                                                 int64_t registryVersion,
                                                                 const std::optional<std::string>& narration) {
    // Ids that are not registered pass this check, so the loop below has to drop them itself.
    if (auto stale = registry_.staleRejection(registryVersion, ids)) return stale;
    std::vector<std::string> kept;
    for (const std::string& id : ids)
        if (registry_.element(id)) kept.push_back(id);
    if (kept.empty())
        return OxaRegistryRejection(OxaRegistryRejection::UnknownElement{ids.empty() ? std::string() : ids.front()});
    // The cut comes after the filter, so unregistered ids use up no places: of eight ids with two
    // unregistered, the other six are all shown.
    kept = OxaContractLimits::first(std::move(kept), OxaContractLimits::maxHighlightElements);
    std::optional<std::string> shownNarration;
    if (narration && !text::isBlank(*narration)) shownNarration = narration;
    setCurrent(OxaHighlight{std::move(kept), registryVersion, std::move(shownNarration), std::nullopt});
    return std::nullopt;
}

void OxaHighlightController::clear() { setCurrent(std::nullopt); }

// The id is taken by value because the coroutine still needs it after the beat, when a caller's
// string may be gone.
QCoro::Task<OxaActivationResult> OxaHighlightController::activate(std::string elementID, int64_t registryVersion) {
    OxaElement element;
    try {
        // One id goes in, so resolve either returns exactly one element or throws; front is never
        // called on an empty list.
        element = registry_.resolve({elementID}, registryVersion).front();
    } catch (const OxaRegistryRejection& rejection) {
        co_return OxaActivationResult::failed(rejection.message());
    }
    if (!element.activates || !element.activates->perform || element.policy != OxaElementPolicy::oxaAllowed ||
        !element.isAvailable)
        co_return OxaActivationResult::failed(
            OxaRegistryRejection(OxaRegistryRejection::NotActivatable{elementID}).message());
    // The press runs the command as the player would; what the coach may not run itself it may
    // not press either.
    if (!element.coachMayRunCommand())
        co_return OxaActivationResult::failed(std::string(OxaActivationResult::coachCannotPress));

    setCurrent(OxaHighlight{{elementID}, registryVersion, std::nullopt, elementID});

    // The frame keeps what the wait needs; after it, the controller may be gone.
    QPointer<OxaHighlightController> self(this);
    const std::shared_ptr<OxaSleeping> sleeper = sleeper_;
    const OxaCancellation lifetime = lifetime_;
    co_await sleeper->sleep(activationBeat_, lifetime);
    const std::string stale(OxaRegistryRejection::staleVersionMessage);
    // This test must come before any use of registry_ or clear, which are reached through the
    // controller.
    if (!self) co_return OxaActivationResult::failed(stale);
    // The element the player sees now is pressed, when it is still the one the coach saw: the
    // same identity, the same command and arguments.
    const OxaElement* now = registry_.isAsItWas(elementID, registryVersion) ? registry_.element(elementID) : nullptr;
    if (!now || !now->activates || !now->activates->perform || !now->coachMayRunCommand()) {
        clear();
        co_return OxaActivationResult::failed(stale);
    }
    // The copy keeps the action alive while it runs: the action may change the registry, and the
    // pointer into it could then dangle.
    element = *now;

    OxaActivationResult result = co_await element.activates->perform();
    // The action's result is returned even when the controller went meanwhile; there is then no
    // highlight left to clear.
    if (self) clear();
    co_return result;
}

} // namespace oxa
