/*
 * Turns a voice capture failure into the command that opens sound settings, taking the first
 * candidate program that the lookup finds.
 */
#include "app/coach/OxaVoicePermissionCard.h"

#include <QStandardPaths>

namespace oxa::OxaVoicePermissionCard {

std::optional<SettingsCommand> settingsCommand(OxaVoiceCaptureFailure failure, const ExecutableFinder& find) {
    // Any other failure ends here, before a single lookup is made.
    if (failure != OxaVoiceCaptureFailure::microphonePermissionRequired) return std::nullopt;
    // The desktops' own sound panes first, then the sound server's mixer.
    struct Candidate {
        const char* program;
        QStringList arguments;
    };
    const Candidate candidates[] = {
        {"gnome-control-center", {QStringLiteral("sound")}},
        {"systemsettings", {QStringLiteral("kcm_pulseaudio")}},
        {"pavucontrol", {QStringLiteral("--tab=4")}},
    };
    // Array order is the preference: with both systemsettings and pavucontrol installed,
    // systemsettings wins. An empty path from the lookup means not found.
    for (const Candidate& candidate : candidates) {
        const QString path = find(QString::fromLatin1(candidate.program));
        if (!path.isEmpty()) return SettingsCommand{path, candidate.arguments};
    }
    return std::nullopt;
}

// Supplies the PATH search as the lookup; the choice itself stays in the other overload.
std::optional<SettingsCommand> settingsCommand(OxaVoiceCaptureFailure failure) {
    return settingsCommand(failure, [](const QString& name) { return QStandardPaths::findExecutable(name); });
}

} // namespace oxa::OxaVoicePermissionCard
