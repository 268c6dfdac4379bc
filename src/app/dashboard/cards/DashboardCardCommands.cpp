/*
 * Turns calls from the cards into AppCommand values and performs them on the shared UXCommandPort,
 * two of them fixed and one decoded from a name and arguments map, with no state kept between
 * calls.
 */
#include "app/dashboard/cards/DashboardCardCommands.h"

#include "app/design/UXCommandPort.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/command/AppCommand.h"

#include <QJSEngine>
#include <QtDebug>

#include <exception>

namespace oxa {

DashboardCardCommands* DashboardCardCommands::create(QQmlEngine*, QJSEngine*) { return new DashboardCardCommands; }

void DashboardCardCommands::openImportSetup() const { UXCommandPort::shared().perform(AppCommand::OpenImportSetup{}); }

void DashboardCardCommands::syncNow() const { UXCommandPort::shared().perform(AppCommand::SyncNow{}); }

void DashboardCardCommands::perform(const QVariantMap& command) const {
    const std::string name = command.value(QStringLiteral("name")).toString().toStdString();
    const OxaJSONValue arguments = OxaJSONValue::fromEncodedJSON(jsonFromVariant(command.value(QStringLiteral("arguments"))));
    const OxaJSONValue::Object* members = arguments.objectValue();
    try {
        // When objectValue gives null, the decoder receives an empty object instead, so the
        // pointer is not dereferenced. A std::exception from decoding or from the port ends in the
        // warning below.
        UXCommandPort::shared().perform(AppCommand::decodeJSON(name, members ? *members : OxaJSONValue::Object{}));
    } catch (const std::exception& error) {
        qWarning("The command \"%s\" was not issued: %s", name.c_str(), error.what());
    }
}

} // namespace oxa
