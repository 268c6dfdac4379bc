/*
 * Bridges QML and the functions of DashboardCards and DashboardHomeCopy. A model arrives as a
 * QVariant, jsonFromVariant turns it into JSON, the called function works out the answer, and
 * variantFromJson or qString brings it back as a type QML can read. The class declares no fields,
 * so no method relies on an earlier call to another. States, fallbacks and thresholds are decided
 * in the functions called, so a rule is changed there and not in these wrappers.
 */
#include "app/dashboard/cards/DashboardCardText.h"

#include "app/dashboard/cards/DashboardCards.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/dashboard/DashboardHomeCopy.h"
#include "domain/leak/LeakLifecycle.h"
#include "app/screenmodel/QtText.h"

#include <QJSEngine>

namespace oxa {

namespace {
// Returns an owning copy. Callers pass it as a temporary to functions that take a
// std::string_view, which holds because the call and the conversion back to QString finish within
// one expression; do not keep a view of it beyond that.
std::string utf8(const QString& text) { return text.toStdString(); }
} // namespace

// Each call allocates a new object without a parent, so whoever receives it must take ownership.
DashboardCardText* DashboardCardText::create(QQmlEngine*, QJSEngine*) { return new DashboardCardText; }

QVariantMap DashboardCardText::copy() const {
    namespace C = DashboardHomeCopy;
    // The keys are the names QML looks up, so renaming one also means changing the QML that reads
    // it. The Train caption comes from the LeakPrimaryAction display name, not from the dashboard
    // copy.
    return namedTexts({
        {"prioritySectionTitle", C::prioritySectionTitle},
        {"otherLeaksSectionTitle", C::otherLeaksSectionTitle},
        {"otherLeaksAccessibilityTitle", C::otherLeaksAccessibilityTitle},
        {"otherLeaksSubtitle", C::otherLeaksSubtitle},
        {"activeLeaksLabel", C::activeLeaksLabel},
        {"importHandsAction", C::importHandsAction},
        {"retryAction", C::retryAction},
        {"reviewAction", C::reviewAction},
        {"reviewEvidenceAction", C::reviewEvidenceAction},
        {"evidenceHeading", C::evidenceHeading},
        {"progressLabel", C::progressLabel},
        {"trainAction", displayName(LeakPrimaryAction::train)},
        {"progressCardTitle", C::progressCardTitle},
        {"styleCardHeading", C::styleCardHeading},
        {"styleCardTitle", C::styleCardTitle},
        {"viewFullProfileAction", C::viewFullProfileAction},
        {"streakCardTitle", C::streakCardTitle},
        {"academySectionTitle", C::academySectionTitle},
        {"openAcademyAction", C::openAcademyAction},
        {"playSectionTitle", C::playSectionTitle},
        {"openPlayAction", C::openPlayAction},
        {"practiceDisclaimer", C::practiceDisclaimer},
    });
}

// No state goes in, which is what lets the property be CONSTANT. The elements carry the commands
// OpenImportSetup, SyncNow and OpenRoute to the play tab, in that order.
QVariantMap DashboardCardText::buttonElements() const {
    return {{QStringLiteral("importHands"), variantFromJson(DashboardCards::importHandsElement())},
            {QStringLiteral("retry"), variantFromJson(DashboardCards::retryElement())},
            {QStringLiteral("playAgainstOxa"), variantFromJson(DashboardCards::playAgainstOxaElement())}};
}

// The progress, style and streak cards share summaryCardElement and differ only in id and title.
// Their facts hold just the state's kind, so the values the card displays do not reach the coach
// through this element.
QVariant DashboardCardText::progressCardElement(const QVariant& state) const {
    return variantFromJson(DashboardCards::summaryCardElement(DashboardOxaElementID::progressCard,
                                                              DashboardHomeCopy::progressCardTitle,
                                                              jsonFromVariant(state)));
}
QVariant DashboardCardText::styleCardElement(const QVariant& state) const {
    return variantFromJson(DashboardCards::summaryCardElement(DashboardOxaElementID::styleCard,
                                                              DashboardHomeCopy::styleCardTitle,
                                                              jsonFromVariant(state)));
}
// viewProfile supplies the button's command and is used only for a populated state; otherwise the
// result is null whatever it holds.
QVariant DashboardCardText::styleViewProfileElement(const QVariant& state, const QVariant& viewProfile) const {
    return variantFromJson(DashboardCards::styleViewProfileElement(jsonFromVariant(state), jsonFromVariant(viewProfile)));
}
QVariant DashboardCardText::streakCardElement(const QVariant& state) const {
    return variantFromJson(DashboardCards::summaryCardElement(DashboardOxaElementID::streakCard,
                                                              DashboardHomeCopy::streakCardTitle,
                                                              jsonFromVariant(state)));
}
QVariant DashboardCardText::academyCardElement(const QVariant& state) const {
    return variantFromJson(DashboardCards::academyCardElement(jsonFromVariant(state)));
}
// Unlike the card's own element, which exists in each state, the button's element is null while
// the state is loading.
QVariant DashboardCardText::academyOpenElement(const QVariant& state) const {
    return variantFromJson(DashboardCards::academyOpenElement(jsonFromVariant(state)));
}
QVariant DashboardCardText::playCardElement(const QVariant& state) const {
    return variantFromJson(DashboardCards::playCardElement(jsonFromVariant(state)));
}
QVariant DashboardCardText::playOpenElement(const QVariant& state) const {
    return variantFromJson(DashboardCards::playOpenElement(jsonFromVariant(state)));
}
QVariant DashboardCardText::otherLeaksCardElement(const QVariant& state) const {
    return variantFromJson(DashboardCards::otherLeaksCardElement(jsonFromVariant(state)));
}
QVariant DashboardCardText::leakRowElement(const QVariant& row) const {
    return variantFromJson(DashboardCards::leakRowElement(jsonFromVariant(row)));
}
// Takes the same row as leakRowElement but can be null where that one is not, since it also
// requires training to be the row's primary action.
QVariant DashboardCardText::leakRowTrainElement(const QVariant& row) const {
    return variantFromJson(DashboardCards::leakRowTrainElement(jsonFromVariant(row)));
}

bool DashboardCardText::leakRowIsInline(double measuredWidth, double minimumInlineWidth) const {
    return DashboardCards::leakRowIsInline(measuredWidth, minimumInlineWidth);
}
QString DashboardCardText::leakRowIcon(const QString& leakID) const {
    return qString(DashboardCards::leakRowIcon(utf8(leakID)));
}
QString DashboardCardText::leakStatusText(const QString& displayStatus) const {
    return qString(DashboardCards::leakStatusText(utf8(displayStatus)));
}
// Parses the raw status the same way as leakStatusText, so the badge's word and colour agree even
// for an unknown status.
QString DashboardCardText::leakStatusToken(const QString& displayStatus) const {
    return qString(DashboardCards::leakStatusToken(utf8(displayStatus)));
}
QString DashboardCardText::basedOn(const QString& sampleText) const {
    return qString(DashboardHomeCopy::basedOn(utf8(sampleText)));
}
QString DashboardCardText::activeCountText(int count) const { return qString(DashboardHomeCopy::activeCountBadge(count)); }
QString DashboardCardText::activeCountSpoken(int count) const {
    return qString(DashboardHomeCopy::activeLeaksCount(count));
}
QString DashboardCardText::progressToneToken(const QString& tone) const {
    return qString(DashboardCards::progressToneToken(utf8(tone)));
}
// Not interchangeable with progressToneToken: the tone "warning" gives "warning" there but "info"
// here, and an unknown tone gives "textMuted" there but "info" here.
QString DashboardCardText::leakProgressToneToken(const QString& tone) const {
    return qString(DashboardCards::leakProgressToneToken(utf8(tone)));
}
double DashboardCardText::leakProgressTrackPosition(double value, double marker, double width) const {
    return DashboardCards::leakProgressTrackPosition(value, marker, width);
}
double DashboardCardText::streakBarOpacity(int index, int count) const {
    return DashboardCards::streakBarOpacity(index, count);
}
// An index outside the list, negative ones included, gives an empty string, so QML may ask for
// more bars than there are labels.
QString DashboardCardText::streakDayLabel(const QVariant& dayLabels, int index) const {
    return qString(DashboardCards::streakDayLabel(jsonFromVariant(dayLabels), index));
}
QString DashboardCardText::streakDaySpokenLabel(const QVariant& dayLabels, int index, bool isComplete) const {
    return qString(DashboardCards::streakDaySpokenLabel(jsonFromVariant(dayLabels), index, isComplete));
}
QString DashboardCardText::playFocusBadge(bool isTopPriority) const {
    return qString(DashboardHomeCopy::playFocusBadge(isTopPriority));
}
// The explanation is optional; its absence becomes an empty string so that QML receives a plain
// text in both cases.
QString DashboardCardText::playFocusNote(bool isTopPriority, const QString& priorityDisplayName) const {
    return qString(DashboardHomeCopy::playFocusExplanation(isTopPriority, utf8(priorityDisplayName)).value_or(""));
}
QString DashboardCardText::playPersonaIcon(const QString& persona) const {
    return qString(DashboardCards::playPersonaIcon(utf8(persona)));
}

} // namespace oxa
