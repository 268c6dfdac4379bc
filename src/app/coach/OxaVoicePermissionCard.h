#pragma once

#include "application/coach/voice/OxaVoiceCaptureFailure.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace oxa {

// What the permission card's "Open System Settings" starts. Only the microphone has a settings
// pane on the Linux desktop (its sound settings); the button is left out when no program for
// them is installed, or for a failure without a pane.
namespace OxaVoicePermissionCard {

struct SettingsCommand {
    QString program; // an absolute path found on PATH
    QStringList arguments;
    friend bool operator==(const SettingsCommand&, const SettingsCommand&) = default;
};

using ExecutableFinder = std::function<QString(const QString& name)>;

std::optional<SettingsCommand> settingsCommand(OxaVoiceCaptureFailure failure, const ExecutableFinder& find);
// Over the programs on PATH.
std::optional<SettingsCommand> settingsCommand(OxaVoiceCaptureFailure failure);

} // namespace OxaVoicePermissionCard

} // namespace oxa
