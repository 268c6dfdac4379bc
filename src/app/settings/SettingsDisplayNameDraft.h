#pragma once

#ifndef Q_MOC_RUN
#include "app/design/AppFeedbackCenter.h"
#include "application/settings/DisplayNameSaving.h"
#include "application/settings/SettingsScreenModel.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

namespace oxa {

// The display name while the player types it in the account section, and its saving: a
// commit 0.6 s after the last keystroke (`pausedTyping`), or at once when the field is left,
// Return is pressed or the section goes away (`leftField`, which cancels the pending one).
// A commit saves only a name that differs from the stored one; leaving the field rewrites it
// with the stored name unless the player typed on meanwhile. A failure shows the toast
// "Name couldn't be saved". Main thread only.
class SettingsDisplayNameDraft : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    static constexpr int pausedTypingDelayMilliseconds = 600;

    SettingsDisplayNameDraft(std::shared_ptr<DisplayNameSaving> session, QPointer<AppFeedbackCenter> feedbackCenter,
                             QObject* parent = nullptr);

    QString text() const { return text_; }
    // Typing: schedules a paused-typing commit.
    void setText(const QString& text);
    // The stored name, or empty text, without scheduling anything (the tab coming on screen).
    void load();
    // Field left, Return pressed or section gone.
    Q_INVOKABLE void commitLeftField();

    // Saves the current text for the reason; resolves when the save has ended.
    QCoro::Task<void> commit(SettingsTextFieldCommitReason reason);

Q_SIGNALS:
    void textChanged();

private:
    void assign(const QString& text);

    std::shared_ptr<DisplayNameSaving> session_;
    QPointer<AppFeedbackCenter> feedbackCenter_;
    QString text_;
    QTimer pendingSave_;
};

} // namespace oxa
