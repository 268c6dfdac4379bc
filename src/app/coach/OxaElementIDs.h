#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The coach element ids for the screens' QML: each screen's constants as a map by constant name
// (`OxaElementIDs.dashboard.priorityLeakCard`), and the ids of repeated elements built from
// their data. A view names its element with these, never with a literal; the Settings actions'
// buttons take theirs from SettingsElements.
class OxaElementIDs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap dashboard READ dashboard CONSTANT)
    Q_PROPERTY(QVariantMap leak READ leak CONSTANT)
    Q_PROPERTY(QVariantMap sessionReview READ sessionReview CONSTANT)
    Q_PROPERTY(QVariantMap profile READ profile CONSTANT)
    Q_PROPERTY(QVariantMap drill READ drill CONSTANT)
    Q_PROPERTY(QVariantMap lesson READ lesson CONSTANT)
    Q_PROPERTY(QVariantMap play READ play CONSTANT)

public:
    using QObject::QObject;
    static OxaElementIDs* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QVariantMap dashboard() const;
    QVariantMap leak() const;
    QVariantMap sessionReview() const;
    QVariantMap profile() const;
    QVariantMap drill() const;
    QVariantMap lesson() const;
    QVariantMap play() const;

    Q_INVOKABLE QString dashboardLeakRow(const QString& leakID) const;
    Q_INVOKABLE QString dashboardLeakRowTrain(const QString& leakID) const;
    Q_INVOKABLE QString dashboardSessionReview(const QString& sessionID) const;
    // The option of a game-format selector; "" for a format that is neither "cash" nor
    // "tournament".
    Q_INVOKABLE QString formatOption(const QString& selectorID, const QString& format) const;
    Q_INVOKABLE QString sessionReviewHand(const QString& handID) const;
    // A drill or practice choice by its text ("all_in"); the drill's takes any choice id.
    Q_INVOKABLE QString drillChoice(const QString& choiceID) const;
    Q_INVOKABLE QString lessonChoice(const QString& choiceID) const;
    Q_INVOKABLE QString lessonTableAnchor(const QString& anchorName) const;
    // "" for a text that is not a poker choice.
    Q_INVOKABLE QString playAction(const QString& choice) const;
    Q_INVOKABLE QString playPersona(const QString& personaID) const;
    Q_INVOKABLE QString playPersonaStart(const QString& personaID) const;
};

} // namespace oxa
