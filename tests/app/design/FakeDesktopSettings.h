#pragma once

#include "app/platform/DesktopSettingsSource.h"

#include <QMap>
#include <QPair>

#include <functional>
#include <vector>

namespace oxa::testing {

// The desktop's settings as a test sets them: `read` answers from `values` on the next turn of
// the event loop (or, while `holdsAnswers`, when `answerHeld()` says so); `change` sets a value
// and tells the listeners, as the portal's SettingChanged does; `remove` takes one away without
// a word, as a desktop that drops a key does.
class FakeDesktopSettings final : public DesktopSettingsSource {
public:
    using Key = QPair<QString, QString>;

    void read(const QString& group, const QString& key, Answer answer) override {
        ++reads;
        held_.push_back([this, group, key, answer = std::move(answer)] {
            const auto found = values.constFind({group, key});
            answer(found == values.constEnd() ? std::nullopt : std::optional<QVariant>(*found));
        });
        if (!holdsAnswers) QMetaObject::invokeMethod(this, [this] { answerHeld(); }, Qt::QueuedConnection);
    }
    void answerHeld() {
        auto held = std::move(held_);
        held_.clear();
        for (auto& answer : held) answer();
    }
    void change(const QString& group, const QString& key, const QVariant& value) {
        values.insert({group, key}, value);
        Q_EMIT settingChanged(group, key, value);
    }
    void remove(const QString& group, const QString& key) { values.remove({group, key}); }

    QMap<Key, QVariant> values;
    bool holdsAnswers = false;
    int reads = 0;

private:
    std::vector<std::function<void()>> held_;
};

} // namespace oxa::testing
