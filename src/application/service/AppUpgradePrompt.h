#pragma once

#include <QObject>

namespace oxa {

// Whether the window shows the prompt to update the app (texts in AppUpgradePromptCopy). The
// service's answer that this version is too old sets it; closing the prompt clears it.
class AppUpgradePrompt : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY isPresentedChanged)

public:
    explicit AppUpgradePrompt(QObject* parent = nullptr) : QObject(parent) {}

    bool isPresented() const { return isPresented_; }
    void setPresented(bool presented);

Q_SIGNALS:
    void isPresentedChanged();

private:
    bool isPresented_ = false;
};

} // namespace oxa
