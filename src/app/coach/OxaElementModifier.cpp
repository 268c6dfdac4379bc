/*
 * Keeps one QML item's entry in the coach's element registry in step with the item. A change of an
 * identity property, of visibility or window, or of the environment leads to update(), which reads
 * the item afresh, compares its identity with the registered one, and registers, replaces or
 * withdraws the entry. While registered, the window's frame signal drives updateFrame(). Faults
 * take a slower path: update() queues logFaults(), which reads the item again before it logs.
 * Nothing is read or registered before componentComplete(), and the registered id, identity and
 * registry are set together and cleared together.
 */
#include "app/coach/OxaElementModifier.h"

#include "app/coach/OxaEnvironment.h"
#include "application/coach/contract/OxaElementIDFormat.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaElementRegistry.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/command/AppCommandDecodingError.h"
#include "support/Log.h"

#include <QJSValue>
#include <QMetaMethod>
#include <QQuickWindow>

#include <variant>

namespace oxa {
namespace {

// What the item says its element is; the identity's parts re-register when they change.
constexpr const char* identityProperties[] = {"objectName", "oxaLabel", "oxaRole", "oxaCommand",
                                              "oxaPolicy",  "oxaAvailable"};

// A QML var can arrive wrapped in a QJSValue; it is unwrapped so that the type checks in
// commandOf() see a plain map or string. A property the item lacks comes back as an invalid value,
// which the callers take as not given.
QVariant readProperty(const QObject& item, const char* name) {
    QVariant value = item.property(name);
    if (value.metaType() == QMetaType::fromType<QJSValue>()) value = value.value<QJSValue>().toVariant();
    return value;
}

// The role a description names: a role's wire name, or its case name as the table's views write
// "tableCard"; none for no role or an unknown one.
std::optional<OxaElementRole> roleOf(const QString& text) {
    if (text == QLatin1String("tableCard")) return OxaElementRole::tableCard;
    return oxaElementRoleFromRaw(text.toStdString());
}

// Nothing stands for no command: an element that only shows.
bool isNoCommand(const QVariant& value) {
    // An empty string is not null to QVariant, so it needs its own test. An empty map is not
    // nothing: it goes on to commandOf() and becomes a fault.
    return !value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// A command is {name, arguments}: its wire name and every argument it needs. A bare name is a
// fault even where it would decode, since a command with optional arguments would decode to
// another one (a persona's start without its persona); so is anything that decodes to none.
std::variant<AppCommand, std::string> commandOf(const QVariant& value) {
    // Tested before the map is read, since a string converts to an empty map and would get the
    // vaguer message below.
    if (value.typeId() == QMetaType::QString)
        return "its command " + value.toString().toStdString() + " is a bare name; a command is {name, arguments}";
    const QVariantMap map = value.toMap();
    const QVariant name = map.value(QStringLiteral("name"));
    const QVariant arguments = map.value(QStringLiteral("arguments"));
    // A missing key yields an invalid value and fails its type check. So {name: "open_leak"} alone
    // is refused, and a command without arguments still has to write arguments: {}.
    if (value.typeId() != QMetaType::QVariantMap || name.typeId() != QMetaType::QString ||
        name.toString().isEmpty() || arguments.typeId() != QMetaType::QVariantMap)
        return std::string("its command is not {name, arguments}");
    try {
        return AppCommand::decodeJSON(name.toString().toStdString(),
                                      OxaJSONValueConversion::fromAnyDictionary(arguments.toMap()));
    } catch (const AppCommandDecodingError& error) {
        return "its command decodes to none: " + error.description();
    }
}

} // namespace

OxaElementModifier::OxaElementModifier(QObject* parent) : QObject(parent) {
    connect(&OxaEnvironment::shared(), &OxaEnvironment::changed, this, &OxaElementModifier::update);
}

OxaElementModifier::~OxaElementModifier() { unregister(); }

void OxaElementModifier::setTarget(QQuickItem* target) {
    // Set even when the target stays the same, so that an explicit null is remembered and
    // componentComplete() does not put the parent in its place.
    targetSet_ = true;
    if (target_ == target) return;
    // Must come before target_ changes, so the old item's entry is withdrawn and its frame
    // tracking stops.
    unregister();
    target_ = target;
    Q_EMIT targetChanged();
    if (completed_) connectTarget();
}

void OxaElementModifier::componentComplete() {
    completed_ = true;
    if (!targetSet_) target_ = qobject_cast<QQuickItem*>(parent());
    connectTarget();
}

// Old connections go first, or a former target would still trigger update() for the new one.
void OxaElementModifier::connectTarget() {
    for (const auto& connection : targetConnections_) disconnect(connection);
    targetConnections_.clear();
    disconnect(windowConnection_);
    lastFrame_.reset();
    if (!target_) {
        update();
        return;
    }
    // The notify signals are known only at run time, so the slot has to be a QMetaMethod too. It
    // is found by its signature: update() must stay invokable and without parameters, or these
    // connections fail.
    const QMetaMethod updateMethod = metaObject()->method(metaObject()->indexOfMethod("update()"));
    const QMetaObject* described = target_->metaObject();
    for (const char* name : identityProperties) {
        const int index = described->indexOfProperty(name);
        // Not every item declares every property. One without a notify signal is still read, but
        // only when something else causes an update.
        if (index < 0) continue;
        const QMetaProperty property = described->property(index);
        if (property.hasNotifySignal())
            targetConnections_.push_back(connect(target_, property.notifySignal(), this, updateMethod));
    }
    // An item's visibility includes that of its ancestors, so hiding a parent also arrives here.
    targetConnections_.push_back(connect(target_, &QQuickItem::visibleChanged, this, &OxaElementModifier::update));
    targetConnections_.push_back(connect(target_, &QQuickItem::windowChanged, this, &OxaElementModifier::update));
    // The item can no longer be read once this signal fires, so it goes straight to unregister(),
    // which needs only the stored id.
    targetConnections_.push_back(connect(target_, &QObject::destroyed, this, &OxaElementModifier::unregister));
    update();
}

// A bad id, label or role ends the reading without an element, while a bad command or policy only
// adds a fault. A button labelled "Review" whose command is the text "open_leak" thus gives an
// element without a command and one fault.
OxaElementModifier::Reading OxaElementModifier::read(QQuickItem* item) {
    Reading reading;
    if (!item) return reading;
    const std::string id = item->objectName().toStdString();
    if (!OxaElementIDFormat::isValid(id)) return reading;
    const QString label = readProperty(*item, "oxaLabel").toString();
    if (label.trimmed().isEmpty()) {
        if (isScreenElementID(id)) reading.faults.push_back("it has no label");
        return reading;
    }
    const QString roleText = readProperty(*item, "oxaRole").toString();
    const std::optional<OxaElementRole> role = roleOf(roleText);
    if (!role) {
        reading.faults.push_back(roleText.isEmpty() ? std::string("it has no role")
                                                    : "its role " + roleText.toStdString() + " is no element role");
        return reading;
    }
    OxaElementBinding binding;
    binding.id = id;
    binding.label = label.toStdString();
    binding.role = *role;
    if (const QVariant command = readProperty(*item, "oxaCommand"); !isNoCommand(command)) {
        auto decoded = commandOf(command);
        if (auto* fault = std::get_if<std::string>(&decoded)) reading.faults.push_back(std::move(*fault));
        else binding.command = std::get<AppCommand>(std::move(decoded));
    }
    const QString policy = readProperty(*item, "oxaPolicy").toString();
    if (!policy.isEmpty()) {
        const std::optional<OxaElementPolicy> known = oxaElementPolicyFromRaw(policy.toStdString());
        // What the screen meant is unknown: the coach may point at it, never press it.
        if (!known) reading.faults.push_back("its policy " + policy.toStdString() + " is no element policy");
        binding.policy = known.value_or(OxaElementPolicy::oxaHighlightOnly);
    }
    const QVariant available = readProperty(*item, "oxaAvailable");
    binding.isAvailable = !available.isValid() || available.toBool();
    // The property's presence decides, not its value, so facts that are still empty at
    // registration can be filled later.
    if (item->metaObject()->indexOfProperty("oxaFacts") >= 0) {
        // Read when the coach asks, never before: facts alone never register anew.
        binding.facts = [described = QPointer<QQuickItem>(item)]() -> OxaJSONValue::Object {
            // The registry may hold this function longer than the item lives.
            if (!described) return {};
            const std::optional<OxaJSONValue> facts = OxaJSONValueConversion::fromAny(readProperty(*described, "oxaFacts"));
            const auto* object = facts ? facts->objectValue() : nullptr;
            // Facts that are not an object, such as a list or a text, count as none.
            return object ? *object : OxaJSONValue::Object{};
        };
    }
    reading.binding = std::move(binding);
    return reading;
}

void OxaElementModifier::update() {
    if (!completed_) return;
    OxaElementRegistry* registry = OxaEnvironment::shared().registry();
    const bool onScreen = target_ && target_->isVisible() && target_->window();
    // Read with a registry or without, so that a screen's faults show in its tests either way.
    Reading reading = onScreen ? read(target_) : Reading{};
    if (!reading.faults.empty() && !faultCheckPending_) {
        // Several changes in one turn of the event loop share a single check.
        faultCheckPending_ = true;
        QMetaObject::invokeMethod(this, "logFaults", Qt::QueuedConnection);
    }
    const std::optional<OxaElementBinding> binding = registry ? std::move(reading.binding) : std::nullopt;
    if (!binding) {
        unregister();
        return;
    }
    const OxaElement element = binding->makeElement(OxaEnvironment::shared().dispatcher());
    const OxaElementIdentity identity = element.identity();
    // The old entry must be withdrawn under its old id and from its old registry. If only the
    // label changed, say, this is skipped and the element is registered again under the same id.
    if (registeredIn_ && (registeredIn_ != registry || registeredID_ != element.id)) unregister();
    if (registeredIn_ && registeredIdentity_ == identity) return;
    registry->registerElement(element, this);
    registeredIn_ = registry;
    registeredID_ = element.id;
    registeredIdentity_ = identity;
    // A move of an ancestor changes the item's place in the window without a signal from the item,
    // so the frame is checked on every frame the window animates.
    if (!windowConnection_)
        windowConnection_ = connect(target_->window(), &QQuickWindow::afterAnimating, this, &OxaElementModifier::updateFrame);
    updateFrame();
    Q_EMIT registeredChanged();
}

void OxaElementModifier::logFaults() {
    // Reset before anything can return, so that a later fault can queue another check.
    faultCheckPending_ = false;
    if (!target_ || !target_->isVisible() || !target_->window()) return;
    const std::string id = target_->objectName().toStdString();
    // The key joins id and fault, so the same fault is logged again under another id but not twice
    // under one.
    for (const std::string& fault : read(target_).faults)
        if (loggedFaults_.insert(id + ": " + fault).second)
            log::category("OxaElement")->error("Coach element {} is not as its screen means it: {}", id, fault);
}

QString OxaElementModifier::elementID() const {
    return registeredIdentity_ ? QString::fromStdString(registeredIdentity_->id) : QString();
}

QString OxaElementModifier::label() const {
    return registeredIdentity_ ? QString::fromStdString(registeredIdentity_->label) : QString();
}

void OxaElementModifier::updateFrame() {
    if (!registeredIn_ || !target_) return;
    const QRectF frame = target_->mapRectToScene(QRectF(0, 0, target_->width(), target_->height()));
    // This runs for each frame, and only a changed rectangle is passed on. After a reset there is
    // no last frame, so the first one is always sent.
    if (lastFrame_ == frame) return;
    lastFrame_ = frame;
    registeredIn_->setFrame(registeredID_, frame, this);
}

void OxaElementModifier::unregister() {
    disconnect(windowConnection_);
    windowConnection_ = {};
    lastFrame_.reset();
    // An id without a registry means the registry was destroyed first; the stored state still has
    // to be cleared and the change announced.
    if (!registeredIn_ && registeredID_.empty()) return;
    if (registeredIn_) registeredIn_->unregister(registeredID_, this);
    const bool was = registeredIn_ != nullptr || registeredIdentity_;
    registeredIn_ = nullptr;
    registeredID_.clear();
    registeredIdentity_.reset();
    // Emitted last, so that a handler reading the properties finds them already empty.
    if (was) Q_EMIT registeredChanged();
}

} // namespace oxa
