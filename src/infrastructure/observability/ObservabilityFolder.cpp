#include "infrastructure/observability/ObservabilityFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace oxa {

namespace {

std::filesystem::path userDataFolder() {
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (location.isEmpty()) return {};
    std::error_code error;
    const std::filesystem::path folder = location.toStdString();
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) return {};
    return folder;
}

// The temporary folder of this user: the runtime folder is the user's own (mode 0700), unlike
// the shared system folder.
std::filesystem::path temporaryFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    return QDir::tempPath().toStdString();
}

} // namespace

std::filesystem::path observabilityFolder() {
    auto base = userDataFolder();
    if (base.empty()) base = temporaryFolder();
    return base / "OXAPoker" / "Observability";
}

} // namespace oxa
