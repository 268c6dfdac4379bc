/*
 * Puts an analytics refresh on the event loop of `context`. The services are chosen at the call
 * and kept alive by the queued lambda, while the model is held weakly and checked when it runs.
 */
#include "app/appmodel/QueuedAnalyticsRefresh.h"

#include "app/appmodel/AppModel.h"
#include "application/appmodel/DetachedTask.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace oxa {

void queueAnalyticsRefresh(QObject* context, AppModel& model, std::shared_ptr<AppModelServices> services) {
    if (!services) services = model.currentServices();
    if (!services) return;
    QPointer<AppModel> handle = &model;
    QMetaObject::invokeMethod(
        context,
        [handle, services]() {
            if (handle) startDetached(handle->refreshAnalytics(services, false));
        },
        Qt::QueuedConnection);
}

} // namespace oxa
