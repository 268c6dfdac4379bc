#pragma once

#ifndef Q_MOC_RUN
#include "application/coach/contract/OxaElementRegistry.h"
#include "application/coach/channel/OxaSleeping.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What the coach highlights: up to six elements of the screen it saw, with what it says about
// them; while it presses an element, that element.
struct OxaHighlight {
    std::vector<std::string> elementIDs;
    int64_t registryVersion = 0;
    std::optional<std::string> narration;
    std::optional<std::string> activatingElementID;

    friend bool operator==(const OxaHighlight&, const OxaHighlight&) = default;
};

// The one highlight on screen, and the coach's press: it shows the element, waits a beat so the
// player sees what happens, checks the screen is still the one the coach saw, and runs the
// element's action. Every assignment of `current` calls `onWillChange` before and `onChange`
// after it and emits `changed`. Main thread only; the registry outlives the controller.
class OxaHighlightController final : public QObject {
    Q_OBJECT

public:
    static constexpr double defaultActivationBeat = 0.45;

    OxaHighlightController(OxaElementRegistry& registry, std::shared_ptr<OxaSleeping> sleeper,
                           double activationBeat = defaultActivationBeat, QObject* parent = nullptr);
    // A press waiting out its beat ends at once and does nothing more.
    ~OxaHighlightController() override;

    std::function<void()> onWillChange;
    std::function<void()> onChange;

    const std::optional<OxaHighlight>& current() const { return current_; }
    bool isShowing() const { return current_.has_value(); }
    OxaElementRegistry& registry() const { return registry_; }
    double activationBeat() const { return activationBeat_; }

    // Highlights the registered ids among those given (the first six, in request order) with
    // the narration when it holds more than white space. Refused, with nothing changed, when one
    // of them is no longer registered as it was at the version the coach saw (or the registry
    // cannot tell that version), or when none of the ids is registered.
    std::optional<OxaRegistryRejection> show(const std::vector<std::string>& ids, int64_t registryVersion,
                                             const std::optional<std::string>& narration = std::nullopt);
    void clear();
    // The coach's press of an element of the screen it saw (the registry version). Refused
    // without showing anything for an element changed since, an unknown element, or one the
    // coach may not press; aborted after the beat when the element changed meanwhile.
    QCoro::Task<OxaActivationResult> activate(std::string elementID, int64_t registryVersion);

Q_SIGNALS:
    void changed();

private:
    void setCurrent(std::optional<OxaHighlight> highlight);

    OxaElementRegistry& registry_;
    std::shared_ptr<OxaSleeping> sleeper_;
    double activationBeat_;
    std::optional<OxaHighlight> current_;
    // Cancelled when the controller goes, so a beat in progress ends.
    OxaCancellation lifetime_;
};

} // namespace oxa
