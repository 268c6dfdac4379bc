#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/presentation/UXFeedback.h"
#endif

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <vector>

class QTimer;

namespace oxa {

// The toasts on screen and their timers, one centre per signed-in account. At most three
// toasts stay, newest first; each goes away after its duration unless it is dismissed before.
// Main thread only. The timers are children of the centre, so none outlives it.
class AppFeedbackCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The toasts as QML reads them: {id, tone, title, message?, duration}, newest first.
    Q_PROPERTY(QVariantList toasts READ toastList NOTIFY toastsChanged)

public:
    static constexpr std::size_t limit = 3;

    explicit AppFeedbackCenter(QObject* parent = nullptr);

    // A toast equal in tone, title and message to one on screen replaces it; the oldest of
    // four goes.
    void show(UXToastModel toast);
    // {tone, title, message?, duration?}: the duration defaults to 3 seconds, an unknown tone
    // reads as info.
    Q_INVOKABLE void show(const QVariantMap& toast);
    // An id that matches no toast changes nothing.
    Q_INVOKABLE void dismiss(const QString& id);
    void dismiss(const Uuid& id);
    Q_INVOKABLE void dismissAll();

    const std::vector<UXToastModel>& toasts() const { return toasts_; }
    // How many toasts have a dismissal timer running.
    std::size_t pendingDismissals() const { return dismissalTimers_.size(); }
    QVariantList toastList() const;

Q_SIGNALS:
    void toastsChanged();

private:
    void dismissMatchingToast(const UXToastModel& toast);
    void scheduleDismissal(const UXToastModel& toast);
    void trimToLimit();
    void cancelTimer(const Uuid& id);
    bool removeToasts(const Uuid& id);

    std::vector<UXToastModel> toasts_;
    std::map<Uuid, QTimer*> dismissalTimers_;
};

} // namespace oxa
