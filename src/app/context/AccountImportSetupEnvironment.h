#pragma once

#ifndef Q_MOC_RUN
#include "app/container/ServiceContainer.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/importsetup/ImportSetupEnvironment.h"
#include "application/telemetry/TelemetryReporting.h"
#endif

#include <memory>
#include <optional>

namespace oxa {

// What one account's import setup runs with, for the Settings screen and the import commands
// alike: the account's scanner, repositories, import workflow and dashboard, its steps and
// failures told to the telemetry and error reporters. None without the account's services or
// either reporter: the import setup cannot run then.
std::optional<ImportSetupEnvironment> accountImportSetupEnvironment(const std::shared_ptr<ServiceContainer>& container,
                                                                    const std::shared_ptr<TelemetryReporting>& telemetry,
                                                                    const std::shared_ptr<ErrorReporting>& errors);

} // namespace oxa
