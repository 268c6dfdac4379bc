#include "app/coach/OxaElementModifier.h"

#include "app/coach/OxaEnvironment.h"
#include "application/coach/contract/OxaElementIDFormat.h"
#include "application/coach/contract/OxaElementRegistry.h"
#include "application/command/AppCommandDecodingError.h"

#include <QJSValue>
#include <QMetaMethod>
#include <QQuickWindow>

namespace oxa {
namespace {

// What the item says its element is; the identity's parts re-register when they change.
constexpr const char* identityProperties[] = {"objectName", "oxaLabel", "oxaRole", "oxaCommand",
                                              "oxaPolicy",  "oxaAvailable"};

QVariant readProperty(const QObject& item, const char* name) {
    QVariant value = item.property(name);
    if (value.metaType() == QMetaType::fromType<QJSValue>()) value = value.value<QJSValue>().toVariant();
    return value;
}

OxaElementRole roleOf(const QString& text) {
    if (text == QLatin1String("tableCard")) return OxaElementRole::tableCard;
    return oxaElementRoleFromRaw(text.toStdString()).value_or(OxaElementRole::button);
}

// A command name, or {name, arguments}; none when it names no command or its arguments do not
// make one (the element then only shows).
std::optional<AppCommand> commandOf(const QVariant& value) {
    QString name;
    QVariantMap arguments;
    if (value.typeId() == QMetaType::QString) {
        name = value.toString();
    } else if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        name = map.value(QStringLiteral("name")).toString();
        arguments = map.value(QStringLiteral("arguments")).toMap();
    }
    if (name.isEmpty()) return std::nullopt;
    try {
        return AppCommand::decodeJSON(name.toStdString(), OxaJSONValueConversion::fromAnyDictionary(arguments));
    } catch (const AppCommandDecodingError&) {
        return std::nullopt;
    }
}

} // namespace

OxaElementModifier::OxaElementModifier(QObject* parent) : QObject(parent) {
    connect(&OxaEnvironment::shared(), &OxaEnvironment::changed, this, &OxaElementModifier::update);
}

OxaElementModifier::~OxaElementModifier() { unregister(); }

void OxaElementModifier::setTarget(QQuickItem* target) {
    targetSet_ = true;
    if (target_ == target) return;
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

void OxaElementModifier::connectTarget() {
    for (const auto& connection : targetConnections_) disconnect(connection);
    targetConnections_.clear();
    disconnect(windowConnection_);
    lastFrame_.reset();
    if (!target_) {
        update();
        return;
    }
    const QMetaMethod updateMethod = metaObject()->method(metaObject()->indexOfMethod("update()"));
    const QMetaObject* described = target_->metaObject();
    for (const char* name : identityProperties) {
        const int index = described->indexOfProperty(name);
        if (index < 0) continue;
        const QMetaProperty property = described->property(index);
        if (property.hasNotifySignal())
            targetConnections_.push_back(connect(target_, property.notifySignal(), this, updateMethod));
    }
    targetConnections_.push_back(connect(target_, &QQuickItem::visibleChanged, this, &OxaElementModifier::update));
    targetConnections_.push_back(connect(target_, &QQuickItem::windowChanged, this, &OxaElementModifier::update));
    targetConnections_.push_back(connect(target_, &QObject::destroyed, this, &OxaElementModifier::unregister));
    update();
}

std::optional<OxaElementBinding> OxaElementModifier::bindingOf(QQuickItem* item) {
    if (!item) return std::nullopt;
    const std::string id = item->objectName().toStdString();
    const QString label = readProperty(*item, "oxaLabel").toString();
    if (!OxaElementIDFormat::isValid(id) || label.trimmed().isEmpty()) return std::nullopt;
    OxaElementBinding binding;
    binding.id = id;
    binding.label = label.toStdString();
    binding.role = roleOf(readProperty(*item, "oxaRole").toString());
    binding.command = commandOf(readProperty(*item, "oxaCommand"));
    binding.policy = readProperty(*item, "oxaPolicy").toString() == QLatin1String("oxaHighlightOnly")
                         ? OxaElementPolicy::oxaHighlightOnly
                         : OxaElementPolicy::oxaAllowed;
    const QVariant available = readProperty(*item, "oxaAvailable");
    binding.isAvailable = !available.isValid() || available.toBool();
    if (item->metaObject()->indexOfProperty("oxaFacts") >= 0) {
        // Read when the coach asks, never before: facts alone never register anew.
        binding.facts = [described = QPointer<QQuickItem>(item)]() -> OxaJSONValue::Object {
            if (!described) return {};
            const std::optional<OxaJSONValue> facts = OxaJSONValueConversion::fromAny(readProperty(*described, "oxaFacts"));
            const auto* object = facts ? facts->objectValue() : nullptr;
            return object ? *object : OxaJSONValue::Object{};
        };
    }
    return binding;
}

void OxaElementModifier::update() {
    if (!completed_) return;
    OxaElementRegistry* registry = OxaEnvironment::shared().registry();
    const bool onScreen = target_ && target_->isVisible() && target_->window();
    const std::optional<OxaElementBinding> binding = onScreen && registry ? bindingOf(target_) : std::nullopt;
    if (!binding) {
        unregister();
        return;
    }
    const OxaElement element = binding->makeElement(OxaEnvironment::shared().dispatcher());
    const OxaElementIdentity identity = element.identity();
    if (registeredIn_ && (registeredIn_ != registry || registeredID_ != element.id)) unregister();
    if (registeredIn_ && registeredIdentity_ == identity) return;
    registry->registerElement(element, this);
    registeredIn_ = registry;
    registeredID_ = element.id;
    registeredIdentity_ = identity;
    if (!windowConnection_)
        windowConnection_ = connect(target_->window(), &QQuickWindow::afterAnimating, this, &OxaElementModifier::updateFrame);
    updateFrame();
    Q_EMIT registeredChanged();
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
    if (lastFrame_ == frame) return;
    lastFrame_ = frame;
    registeredIn_->setFrame(registeredID_, frame, this);
}

void OxaElementModifier::unregister() {
    disconnect(windowConnection_);
    windowConnection_ = {};
    lastFrame_.reset();
    if (!registeredIn_ && registeredID_.empty()) return;
    if (registeredIn_) registeredIn_->unregister(registeredID_, this);
    const bool was = registeredIn_ != nullptr || registeredIdentity_;
    registeredIn_ = nullptr;
    registeredID_.clear();
    registeredIdentity_.reset();
    if (was) Q_EMIT registeredChanged();
}

} // namespace oxa
