#pragma once

#ifndef Q_MOC_RUN
#include "app/commandcenter/AppSnapshotSource.h"
#include "application/coach/contract/OxaScopeStart.h"
#include "application/coach/contract/OxaSnapshotBuilder.h"
#endif

namespace oxa {

class AppSettings;
class UserMemoryRepository;

// What the coach layer asks of the application at every turn and scope start. Main thread.
namespace OxaAppSnapshotInputs {

// The screen as the coach sees it now: the route, the activity the route shows, the hero, every
// command in command order as the coach may ask for it, and the route's facts read back through
// their canonical JSON form (unreadable facts give the kind with no fields).
OxaSnapshotInputs inputs(const AppSnapshotSource& source);

// The player's coaching preferences: the stated experience level and tone (their answer codes)
// among the active memories that apply to the current analysis scope, newest first; none without
// a hero, without such a memory or when the memories cannot be read; the language is always "en".
OxaScopePreferences scopePreferences(const AppSettings* settings, UserMemoryRepository& memories);

} // namespace OxaAppSnapshotInputs

} // namespace oxa
