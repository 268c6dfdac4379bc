#pragma once

#include <memory>

class QObject;

namespace oxa {

class AppModel;
class AppModelServices;

// Refreshes the model's analytics once the event loop turns, so a screen asking as it appears
// is drawn first: with `services`, else the model's current ones; nothing without either. The
// refresh is dropped when `context` or the model is gone by then; the store publishes what it
// returns.
void queueAnalyticsRefresh(QObject* context, AppModel& model, std::shared_ptr<AppModelServices> services);

} // namespace oxa
