/*
 * Turns the coach contract's element ids into values QML can read. Each screen getter builds a new
 * map from that screen's table of constants, and the functions for repeated elements convert the
 * text they are given, let the contract build the id and convert the result back. Nothing is
 * stored here, so calls may come in any order. Where the contract takes an enum rather than a
 * text, the text is parsed first and an unknown one gives an empty string.
 */
#include "app/coach/OxaElementIDs.h"

#include "app/screenmodel/QtText.h"
#include "application/coach/contract/OxaScreenElementIDs.h"

#include <span>

namespace oxa {

namespace {

// A map holds one value per key, so of two constants with the same name the later one would win.
QVariantMap elementIDsByName(std::span<const NamedOxaElementID> constants) {
    QVariantMap map;
    for (const auto& [name, id] : constants) map.insert(qString(name), qString(id));
    return map;
}

} // namespace

// The engine that asks owns the object returned here. As it holds no state, a separate one for
// each engine does no harm.
OxaElementIDs* OxaElementIDs::create(QQmlEngine*, QJSEngine*) { return new OxaElementIDs; }

QVariantMap OxaElementIDs::dashboard() const { return elementIDsByName(DashboardOxaElementID::all); }
QVariantMap OxaElementIDs::leak() const { return elementIDsByName(LeakOxaElementID::all); }
QVariantMap OxaElementIDs::sessionReview() const { return elementIDsByName(SessionReviewOxaElementID::all); }
QVariantMap OxaElementIDs::profile() const { return elementIDsByName(ProfileOxaElementID::all); }
QVariantMap OxaElementIDs::drill() const { return elementIDsByName(DrillOxaElementID::all); }
QVariantMap OxaElementIDs::lesson() const { return elementIDsByName(LessonOxaElementID::all); }
QVariantMap OxaElementIDs::play() const { return elementIDsByName(PlayOxaElementID::all); }

QString OxaElementIDs::dashboardLeakRow(const QString& leakID) const {
    return qString(DashboardOxaElementID::leakRow(leakID.toStdString()));
}
QString OxaElementIDs::dashboardLeakRowTrain(const QString& leakID) const {
    return qString(DashboardOxaElementID::leakRowTrain(leakID.toStdString()));
}
QString OxaElementIDs::dashboardSessionReview(const QString& sessionID) const {
    return qString(DashboardOxaElementID::sessionReview(sessionID.toStdString()));
}
QString OxaElementIDs::formatOption(const QString& selectorID, const QString& format) const {
    const auto parsed = gameFormatFromRaw(format.toStdString());
    // The qualifier is needed: inside the class the plain name means this member, which hides the
    // contract's function.
    return parsed ? qString(oxa::formatOption(selectorID.toStdString(), *parsed)) : QString();
}
QString OxaElementIDs::sessionReviewHand(const QString& handID) const {
    return qString(SessionReviewOxaElementID::hand(handID.toStdString()));
}
QString OxaElementIDs::drillChoice(const QString& choiceID) const {
    return qString(DrillOxaElementID::choice(choiceID.toStdString()));
}
QString OxaElementIDs::lessonChoice(const QString& choiceID) const {
    return qString(LessonOxaElementID::choice(choiceID.toStdString()));
}
QString OxaElementIDs::lessonTableAnchor(const QString& anchorName) const {
    return qString(LessonOxaElementID::tableAnchor(anchorName.toStdString()));
}
QString OxaElementIDs::playAction(const QString& choice) const {
    // Unlike the drill and lesson choices, which pass their text on as it is, this one must parse
    // first.
    const auto parsed = pokerChoiceIDFromRaw(choice.toStdString());
    return parsed ? qString(PlayOxaElementID::action(*parsed)) : QString();
}
QString OxaElementIDs::playPersona(const QString& personaID) const {
    return qString(PlayOxaElementID::persona(personaID.toStdString()));
}
QString OxaElementIDs::playPersonaStart(const QString& personaID) const {
    return qString(PlayOxaElementID::personaStart(personaID.toStdString()));
}
} // namespace oxa
