/*
 * Holds the toasts in a vector, newest at the front, and a one-shot timer per expiring toast in a
 * map keyed by the toast's id. Showing a toast runs replace, insert, schedule and trim in that
 * order and then announces one change; a timer that fires goes through the same dismissal by id as
 * a caller's request. The private helpers change the vector and the map without emitting, so the
 * public methods decide when QML is told. Wherever a toast leaves, its timer leaves with it.
 */
#include "app/design/AppFeedbackCenter.h"

#include "app/screenmodel/ScreenModelVariant.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace oxa {

AppFeedbackCenter::AppFeedbackCenter(QObject* parent) : QObject(parent) {}

// The equal toast goes first: with three toasts up, a repeat removes one and inserts one, the
// count is back at 3 and the trim takes nothing.
void AppFeedbackCenter::show(UXToastModel toast) {
    dismissMatchingToast(toast);
    toasts_.insert(toasts_.begin(), toast);
    scheduleDismissal(toast);
    trimToLimit();
    Q_EMIT toastsChanged();
}

void AppFeedbackCenter::show(const QVariantMap& toast) {
    UXToastModel model;
    model.tone = uxFeedbackToneFromRaw(toast.value("tone").toString().toStdString()).value_or(UXFeedbackTone::info);
    model.title = toast.value("title").toString().toStdString();
    if (toast.contains("message") && !toast.value("message").isNull())
        model.message = toast.value("message").toString().toStdString();
    // A value that does not convert to a number becomes 0, which means no timer.
    if (toast.contains("duration")) model.duration = toast.value("duration").toDouble();
    show(std::move(model));
}

void AppFeedbackCenter::dismiss(const QString& id) {
    if (const auto uuid = Uuid::parse(id.toStdString())) dismiss(*uuid);
}

void AppFeedbackCenter::dismiss(const Uuid& id) {
    cancelTimer(id);
    if (removeToasts(id)) Q_EMIT toastsChanged();
}

void AppFeedbackCenter::dismissAll() {
    for (auto& [id, timer] : dismissalTimers_) {
        timer->stop();
        timer->deleteLater();
    }
    dismissalTimers_.clear();
    // Read before clearing, so an already empty centre emits nothing.
    const bool hadToasts = !toasts_.empty();
    toasts_.clear();
    if (hadToasts) Q_EMIT toastsChanged();
}

QVariantList AppFeedbackCenter::toastList() const {
    QVariantList list;
    for (const UXToastModel& toast : toasts_) list.append(screenModelVariant(toast));
    return list;
}

void AppFeedbackCenter::dismissMatchingToast(const UXToastModel& toast) {
    const auto match = std::find_if(toasts_.begin(), toasts_.end(), [&toast](const UXToastModel& shown) {
        return shown.tone == toast.tone && shown.title == toast.title && shown.message == toast.message;
    });
    if (match == toasts_.end()) return;
    // Copied out because removing the toast invalidates the iterator.
    const Uuid id = match->id;
    cancelTimer(id);
    removeToasts(id);
}

void AppFeedbackCenter::scheduleDismissal(const UXToastModel& toast) {
    // Keeps one timer per id: overwriting the map entry alone would leave the earlier timer
    // running with no way to cancel it.
    cancelTimer(toast.id);
    // Not greater than 0 (or not a number): the toast stays until something dismisses it.
    if (!(toast.duration > 0)) return;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // Qt's timers count whole milliseconds; longer than a timer can count is never in practice.
    const double milliseconds = std::min(std::round(toast.duration * 1000), 2147483647.0);
    timer->setInterval(static_cast<int>(milliseconds));
    const Uuid id = toast.id;
    connect(timer, &QTimer::timeout, this, [this, id] { dismiss(id); });
    dismissalTimers_[id] = timer;
    timer->start();
}

void AppFeedbackCenter::trimToLimit() {
    while (toasts_.size() > limit) {
        // A copy, not a reference into the vector, because the id is still compared while elements
        // are being erased.
        const Uuid oldest = toasts_.back().id;
        cancelTimer(oldest);
        removeToasts(oldest);
    }
}

void AppFeedbackCenter::cancelTimer(const Uuid& id) {
    const auto entry = dismissalTimers_.find(id);
    if (entry == dismissalTimers_.end()) return;
    // Deleted later: the timer may be the one whose timeout is running this dismissal.
    entry->second->stop();
    entry->second->deleteLater();
    dismissalTimers_.erase(entry);
}

bool AppFeedbackCenter::removeToasts(const Uuid& id) {
    const auto removed = std::erase_if(toasts_, [&id](const UXToastModel& toast) { return toast.id == id; });
    return removed > 0;
}

} // namespace oxa
