#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// What the dashboard's cards derive from their models (DashboardCards.h), for their QML: one
// singleton; models arrive as the variants of their JSON forms.
class DashboardCardText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The cards' fixed texts from the dashboard copy, by name ("otherLeaksSectionTitle",
    // "importHandsAction", "practiceDisclaimer", …).
    Q_PROPERTY(QVariantMap copy READ copy CONSTANT)
    // The buttons' coach elements that take nothing from a model: {importHands, retry,
    // playAgainstOxa}.
    Q_PROPERTY(QVariantMap buttonElements READ buttonElements CONSTANT)

public:
    using QObject::QObject;
    static DashboardCardText* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QVariantMap copy() const;
    QVariantMap buttonElements() const;

    // The cards' coach elements (DashboardCards): each {oxaID, oxaLabel, oxaRole, oxaCommand,
    // oxaPolicy, oxaAvailable, oxaFacts}, or null where the card's state shows no such control.
    Q_INVOKABLE QVariant progressCardElement(const QVariant& state) const;
    Q_INVOKABLE QVariant styleCardElement(const QVariant& state) const;
    Q_INVOKABLE QVariant styleViewProfileElement(const QVariant& state, const QVariant& viewProfile) const;
    Q_INVOKABLE QVariant streakCardElement(const QVariant& state) const;
    Q_INVOKABLE QVariant academyCardElement(const QVariant& state) const;
    Q_INVOKABLE QVariant academyOpenElement(const QVariant& state) const;
    Q_INVOKABLE QVariant playCardElement(const QVariant& state) const;
    Q_INVOKABLE QVariant playOpenElement(const QVariant& state) const;
    Q_INVOKABLE QVariant otherLeaksCardElement(const QVariant& state) const;
    Q_INVOKABLE QVariant leakRowElement(const QVariant& row) const;
    Q_INVOKABLE QVariant leakRowTrainElement(const QVariant& row) const;

    Q_INVOKABLE bool leakRowIsInline(double measuredWidth, double minimumInlineWidth) const;
    Q_INVOKABLE QString leakRowIcon(const QString& leakID) const;
    Q_INVOKABLE QString leakStatusText(const QString& displayStatus) const;
    Q_INVOKABLE QString leakStatusToken(const QString& displayStatus) const;
    // "based on " + the sample's text.
    Q_INVOKABLE QString basedOn(const QString& sampleText) const;

    // "4 active" and its spoken form "4 active leaks".
    Q_INVOKABLE QString activeCountText(int count) const;
    Q_INVOKABLE QString activeCountSpoken(int count) const;

    Q_INVOKABLE QString progressToneToken(const QString& tone) const;
    Q_INVOKABLE QString leakProgressToneToken(const QString& tone) const;
    Q_INVOKABLE double leakProgressTrackPosition(double value, double marker, double width) const;

    Q_INVOKABLE double streakBarOpacity(int index, int count) const;
    Q_INVOKABLE QString streakDayLabel(const QVariant& dayLabels, int index) const;
    Q_INVOKABLE QString streakDaySpokenLabel(const QVariant& dayLabels, int index, bool isComplete) const;

    // "Practices your top leak" or "Top leak you can practice"; the note under a focus that
    // is not the top leak ("" when it is).
    Q_INVOKABLE QString playFocusBadge(bool isTopPriority) const;
    Q_INVOKABLE QString playFocusNote(bool isTopPriority, const QString& priorityDisplayName) const;
    Q_INVOKABLE QString playPersonaIcon(const QString& persona) const;

};

} // namespace oxa
