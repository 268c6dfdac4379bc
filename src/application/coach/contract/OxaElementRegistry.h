#pragma once

#ifndef Q_MOC_RUN
#include "application/coach/contract/OxaElement.h"
#endif

#include <QObject>
#include <QRectF>

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace oxa {

// Why the registry refuses a request of the coach, with the sentence handed back to it.
class OxaRegistryRejection : public std::exception {
public:
    struct StaleVersion {
        int64_t requested = 0;
        int64_t current = 0;
        friend bool operator==(const StaleVersion&, const StaleVersion&) = default;
    };
    struct UnknownElement {
        std::string id;
        friend bool operator==(const UnknownElement&, const UnknownElement&) = default;
    };
    struct NotActivatable {
        std::string id;
        friend bool operator==(const NotActivatable&, const NotActivatable&) = default;
    };
    using Case = std::variant<StaleVersion, UnknownElement, NotActivatable>;

    static constexpr std::string_view staleVersionMessage =
        "The screen changed before OXA could point at it. Read the screen again.";

    explicit OxaRegistryRejection(Case value);
    const Case& value() const { return value_; }
    // "The screen changed before OXA could point at it. Read the screen again.", "There is no
    // element <id> on this screen.", "Only the player can press <id>.".
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    friend bool operator==(const OxaRegistryRejection& a, const OxaRegistryRejection& b) { return a.value_ == b.value_; }

private:
    Case value_;
    std::string message_;
};

// The on-screen elements the coach can see, point at and press, one registry per coach layer.
// Elements keep the order in which they first appeared. `version` counts every change of the
// set of elements or of one element's identity; the coach names the version it saw in every
// request. The registry remembers what each recent change replaced, so a request is judged
// against the elements it names: one whose element is still registered as it was at that
// version holds, whatever else came or went meanwhile (the conversation's own controls change
// while a reply streams); one whose element changed since, or that names a version too old to
// tell, is refused as stale. Every change of the
// elements or the version calls `onWillChange` before and `onChange` after it (no equality
// check) and emits `changed`; each version increase then calls `onVersionChanged`. Main thread
// only.
class OxaElementRegistry final : public QObject {
    Q_OBJECT

public:
    using Hook = std::function<void()>;

    explicit OxaElementRegistry(QObject* parent = nullptr);

    Hook onWillChange;
    Hook onChange;
    std::function<void(int64_t)> onVersionChanged;

    int64_t version() const { return version_; }
    // The registered elements in registration order.
    std::vector<OxaElement> elements() const;
    const std::vector<std::string>& order() const { return order_; }

    // What registered an element: the on-screen item that describes it. Two items can carry one
    // id for a moment (a placeholder giving way to the card it stands for, in either order); the
    // last to register holds the id, and the other, leaving, neither removes nor moves it. No
    // owner (nullptr) acts whoever registered.
    using Owner = const void*;

    // Adds the element, or replaces the one with its id (which keeps its position). The version
    // rises for a new id or a changed identity; a change of the action or the facts alone
    // leaves it.
    void registerElement(OxaElement element, Owner owner = nullptr);
    // Places the registered ones of the ids together in the given order (an id listed twice
    // counts once), where the first of them stood; the other elements keep their order, every
    // element its frame. Elements, set and identities stay, so the version stays too; the hooks
    // run and `changed` is emitted only when an element moved.
    void arrange(const std::vector<std::string>& ids);
    // Removes the element with its position and frame; nothing for an id not registered or
    // held by another owner.
    void unregister(const std::string& id, Owner owner = nullptr);
    // Records the frames of registered ids; other ids are ignored, ids not given keep theirs.
    // No version change: only `geometryChanged`, when a frame moved.
    void updateGeometry(const std::map<std::string, QRectF>& frames);
    void setFrame(const std::string& id, const QRectF& frame, Owner owner = nullptr);
    std::optional<QRectF> frame(const std::string& id) const;
    const OxaElement* element(const std::string& id) const;
    // The element's facts, computed now; none when it is not registered or has none.
    std::optional<OxaJSONValue::Object> facts(const std::string& id) const;
    // Raises the version as after a change, for a registered id: requests of the versions before
    // are stale for it.
    void refresh(const std::string& id);
    // The first 48 elements, as the screen snapshot shows them.
    std::vector<OxaSnapshotElement> snapshotElements() const;
    // None when the version is the current one; staleVersion otherwise.
    std::optional<OxaRegistryRejection> staleRejection(int64_t version) const;
    // None when every registered one of the ids is registered as it was at the version (ids not
    // registered now are left to the caller); staleVersion when one is not, or when the version
    // is one the registry cannot tell (not reached yet, or older than the changes it keeps).
    std::optional<OxaRegistryRejection> staleRejection(int64_t version, const std::vector<std::string>& ids) const;
    // Whether what is registered under the id now is what was registered under it at the
    // version: the same identity, or nothing both times. False for a version it cannot tell.
    bool isAsItWas(const std::string& id, int64_t version) const;
    // The elements of the ids, in their order (a repeated id twice), as they were at the
    // version. Throws OxaRegistryRejection: staleVersion for a version it cannot tell or the
    // first id whose element changed since, else unknownElement for the first id not registered.
    std::vector<OxaElement> resolve(const std::vector<std::string>& ids, int64_t version) const;

    // How many of the latest version changes are remembered, the oldest forgotten first.
    static constexpr size_t rememberedChanges = 512;

Q_SIGNALS:
    void changed();
    void versionChanged(qint64 version);
    // A registered element's frame was recorded, moved or removed.
    void geometryChanged();

private:
    // One version change: the version it made, the element it was about and what was registered
    // under that id before it (none for a new id); a refresh replaces nothing yet counts as a
    // change.
    struct Change {
        int64_t version = 0;
        std::string id;
        std::optional<OxaElementIdentity> before;
        bool refreshed = false;
    };

    void willChange();
    void didChange();
    void increaseVersion(Change change);
    bool tells(int64_t version) const;
    bool holds(const std::string& id, Owner owner) const;
    // True when the frame is new or moved.
    bool recordFrame(const std::string& id, const QRectF& frame);

    int64_t version_ = 0;
    std::vector<std::string> order_;
    std::unordered_map<std::string, OxaElement> byID_;
    std::unordered_map<std::string, QRectF> geometry_;
    std::unordered_map<std::string, Owner> owners_;
    std::deque<Change> changes_;
};

} // namespace oxa
