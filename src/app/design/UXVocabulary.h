#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The words and lookups the design system's components show, from the C++ copy and
// vocabulary, so that no component spells a text or a mapping of its own.
class UXVocabulary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString showDetails READ showDetails CONSTANT)
    Q_PROPERTY(QString hideDetails READ hideDetails CONSTANT)
    Q_PROPERTY(QString dismiss READ dismiss CONSTANT)
    Q_PROPERTY(QString goBack READ goBack CONSTANT)
    Q_PROPERTY(QString inProgress READ inProgress CONSTANT)
    Q_PROPERTY(QStringList iconNames READ iconNames CONSTANT)
    Q_PROPERTY(QString showHelp READ showHelp CONSTANT)
    Q_PROPERTY(QString hideHelp READ hideHelp CONSTANT)
    Q_PROPERTY(QString helpButtonHint READ helpButtonHint CONSTANT)
    Q_PROPERTY(QString learnMore READ learnMore CONSTANT)
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString account READ account CONSTANT)

public:
    using QObject::QObject;
    static UXVocabulary* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QString showDetails() const;
    QString hideDetails() const;
    QString dismiss() const;
    QString goBack() const;
    QString inProgress() const;
    // Every icon name of the vocabulary, in declaration order.
    QStringList iconNames() const;
    QString showHelp() const;
    QString hideHelp() const;
    QString helpButtonHint() const;
    QString learnMore() const;
    QString productName() const;
    QString account() const;

    // The display title of a main tab by its raw name; "" for an unknown one.
    Q_INVOKABLE QString tabTitle(const QString& tab) const;
    // The account menu's entries in order, each {id, title, icon, tab ("" when the entry is
    // not a tab), isDestructive}.
    Q_INVOKABLE QVariantList accountMenuItems(bool isAdmin) const;
    // "Scroll for 3 more".
    Q_INVOKABLE QString scrollForMore(int count) const;
    // "3 more leaks in this list".
    Q_INVOKABLE QString overflowAccessibilityLabel(int count, const QString& itemName) const;
    // "+ 3 more".
    Q_INVOKABLE QString moreDetails(int count) const;
    // The glyph of a feedback tone: info "info", success "check", warning "triangle-alert",
    // error "circle-x".
    Q_INVOKABLE QString feedbackToneIcon(const QString& tone) const;
    // "FOLD", "ALL-IN", …; an unknown action reads "?".
    Q_INVOKABLE QString pokerActionLabel(const QString& action) const;
    // The tile's icon: "check" when correct, "circle-x" when incorrect, else the action's own
    // pictogram; "" for posts and unknown actions.
    Q_INVOKABLE QString pokerActionIcon(const QString& action, const QString& state) const;
    // The state word ("Correct", "Incorrect") and the detail, leaving out what is absent or
    // empty, joined by ", ".
    Q_INVOKABLE QString pokerActionAccessibilityValue(const QString& state, const QString& detail) const;
    // What a screen reader says for a state shell: the kind word ("Forming", "Empty",
    // "Loading", "Error"), the title and the message, the empty ones left out, joined by ". ".
    Q_INVOKABLE QString stateShellAccessibilitySummary(const QString& kind, const QString& title,
                                                       const QString& message) const;
};

// The plain C++ form of the accessibility summary, for tests and presenters.
std::string stateShellAccessibilitySummary(std::string_view kind, std::string_view title, std::string_view message);

} // namespace oxa
