/*
 * Keeps the typed name apart from the stored one and saves it through the session. Typing restarts
 * a timer whose end commits, while leaving the field stops the timer and commits directly, so both
 * paths meet in one coroutine.
 */
#include "app/settings/SettingsDisplayNameDraft.h"

#include "application/settings/SettingsCopy.h"

namespace oxa {

SettingsDisplayNameDraft::SettingsDisplayNameDraft(std::shared_ptr<DisplayNameSaving> session,
                                                   QPointer<AppFeedbackCenter> feedbackCenter, QObject* parent)
    : QObject(parent), session_(std::move(session)), feedbackCenter_(std::move(feedbackCenter)) {
    // Single shot, so a pause in typing leads to one commit rather than one every 600 ms.
    pendingSave_.setSingleShot(true);
    pendingSave_.setInterval(pausedTypingDelayMilliseconds);
    connect(&pendingSave_, &QTimer::timeout, this, [this] { commit(SettingsTextFieldCommitReason::pausedTyping); });
}

void SettingsDisplayNameDraft::assign(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT textChanged();
}

void SettingsDisplayNameDraft::setText(const QString& text) {
    assign(text);
    pendingSave_.start(); // restarts: one commit after the last keystroke
}

void SettingsDisplayNameDraft::load() {
    // A pending commit belonged to the text that is about to be replaced.
    pendingSave_.stop();
    const auto stored = session_ ? session_->displayName() : std::nullopt;
    assign(stored ? QString::fromStdString(*stored) : QString());
}

void SettingsDisplayNameDraft::commitLeftField() {
    pendingSave_.stop();
    commit(SettingsTextFieldCommitReason::leftField);
}

QCoro::Task<void> SettingsDisplayNameDraft::commit(SettingsTextFieldCommitReason reason) {
    if (!session_) co_return;
    // The local copy keeps the session alive across the suspension, and the submitted text lets
    // the code below notice later typing: if "Ann" was submitted and the field now holds "Anna",
    // it is left alone.
    const auto session = session_;
    const QString submitted = text_;
    const auto normalized = session->normalizedDisplayName(submitted.toStdString());
    std::optional<std::string> failure;
    if (normalized != session->displayName()) {
        QPointer<SettingsDisplayNameDraft> self(this);
        auto saving = session->updateDisplayName(normalized); // no temporary across the suspension
        failure = co_await std::move(saving);
        if (!self) co_return;
    }
    // Only leaving the field rewrites it, and only when the player has not typed on.
    if (reason == SettingsTextFieldCommitReason::leftField && text_ == submitted) {
        // Read again after the save, so the field shows what the session now holds, whether or not
        // the save succeeded.
        const auto stored = session->displayName();
        assign(stored ? QString::fromStdString(*stored) : QString());
    }
    if (failure && feedbackCenter_)
        feedbackCenter_->show(errorToast(SettingsScreenCopy::displayNameSaveFailedTitle, *failure));
}

} // namespace oxa
