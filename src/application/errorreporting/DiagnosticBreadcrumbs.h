#pragma once

#include "application/eventlog/AppEventLog.h"
#include "support/Json.h"

#include <map>
#include <string>

namespace oxa {

// Records what the application was doing: an info entry in the in-app log (added on the main
// thread, after the caller goes on; values cut to 160 user-perceived characters) and, when the
// crash-reporting client runs, a breadcrumb with the values whole. Callable from any thread.
// Categories such as "app.lifecycle", "app.startup", "app.file_picker", "memory.dream"; the
// message is a snake_case event word.
void addDiagnosticBreadcrumb(const std::string& category, const std::string& message,
                             const std::map<std::string, Json>& data = {}, AppEventLog* log = nullptr);

} // namespace oxa
