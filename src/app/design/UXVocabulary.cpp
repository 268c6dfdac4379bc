/*
 * Answers QML's requests for texts, icon names and menu data by converting C++ copy constants and
 * enums into QString, list and map values. The lookups share one path: a raw name from QML is
 * parsed into an enum, a name that does not parse takes the fallback chosen by that method, and
 * the enum yields the text or icon name. The state shell summary is built by a plain C++ function,
 * and the QML method of the same name only converts strings around it. The class keeps no data of
 * its own, so its methods can be called in any order.
 */
#include "app/design/UXVocabulary.h"

#include "app/design/HeaderAccountMenuItem.h"
#include "app/design/ThemeColors.h"
#include "application/copy/AppShellCopy.h"
#include "application/copy/InlineFeedbackCopy.h"
#include "application/copy/ListOverflowCopy.h"
#include "application/copy/HelpCenterCopy.h"
#include "application/presentation/PresentationIconRoles.h"
#include "application/presentation/UXFeedback.h"
#include "application/presentation/UXPresentationState.h"
#include "app/screenmodel/QtText.h"

#include <array>

namespace oxa {

namespace {

// Gives the spoken word for a state kind. A populated state and a name that does not parse both
// yield an empty view, which the summary then leaves out. The views point at string literals, so
// they stay valid after the call.
std::string_view kindWord(std::string_view kind) {
    const auto parsed = uxPresentationStateKindFromName(kind);
    if (!parsed) return {};
    switch (*parsed) {
    case UXPresentationStateKind::forming: return "Forming";
    case UXPresentationStateKind::empty: return "Empty";
    case UXPresentationStateKind::loading: return "Loading";
    case UXPresentationStateKind::error: return "Error";
    case UXPresentationStateKind::populated: return {};
    }
    // Reached only by a value outside the listed enumerators. The switch has no default, so a
    // compiler can warn when a new kind is added without a word.
    return {};
}
} // namespace

// For example, kind "error", title "No hands" and an empty message give "Error. No hands"; with
// kind "populated" the same call gives just "No hands". When all three parts come out empty the
// result is an empty string.
std::string stateShellAccessibilitySummary(std::string_view kind, std::string_view title, std::string_view message) {
    std::string summary;
    for (const std::string_view part : std::array{kindWord(kind), title, message}) {
        if (part.empty()) continue;
        // The separator goes in front of a part and only once something has been written, so
        // skipped parts leave no leading, doubled or trailing ". ".
        if (!summary.empty()) summary += ". ";
        summary += part;
    }
    return summary;
}

// The factory QML calls for the singleton. The engine takes ownership of the returned object, so
// nothing here keeps or deletes it.
UXVocabulary* UXVocabulary::create(QQmlEngine*, QJSEngine*) { return new UXVocabulary; }

QString UXVocabulary::showDetails() const { return qString(InlineFeedbackCopy::showDetails); }
QString UXVocabulary::hideDetails() const { return qString(InlineFeedbackCopy::hideDetails); }
QString UXVocabulary::dismiss() const { return qString(InlineFeedbackCopy::dismiss); }
QString UXVocabulary::goBack() const { return QStringLiteral("Go back"); }
QString UXVocabulary::inProgress() const { return QStringLiteral("In progress"); }

QStringList UXVocabulary::iconNames() const {
    QStringList names;
    for (const PresentationIcon icon : allPresentationIcons()) names.append(qString(rawValue(icon)));
    return names;
}

QString UXVocabulary::showHelp() const { return qString(HelpCenterCopy::showHelp); }
QString UXVocabulary::hideHelp() const { return qString(HelpCenterCopy::hideHelp); }
QString UXVocabulary::helpButtonHint() const { return QStringLiteral("Opens a short explanation. Activate again to close."); }
QString UXVocabulary::learnMore() const { return qString(HelpCenterCopy::learnMore); }
QString UXVocabulary::productName() const { return qString(AppShellCopy::appName); }
QString UXVocabulary::account() const { return qString(AppShellCopy::account); }

QString UXVocabulary::tabTitle(const QString& tab) const {
    // The parse result stays optional, so an unknown tab gives an empty title and not the title of
    // some default tab.
    const std::optional<AppTab> known = appTabFromRaw(tab.toStdString());
    return known ? qString(title(*known)) : QString();
}

QVariantList UXVocabulary::accountMenuItems(bool isAdmin) const {
    QVariantList entries;
    for (const HeaderAccountMenuItem& item : headerAccountMenuItems(isAdmin)) {
        // Null when the item is not a tab entry. The "tab" value below is then an empty string, so
        // each map has the same five keys whatever the kind of item.
        const auto* entry = std::get_if<HeaderAccountMenuTab>(&item);
        entries.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(id(item))},
                                   {QStringLiteral("title"), qString(title(item))},
                                   {QStringLiteral("icon"), qString(rawValue(icon(item)))},
                                   {QStringLiteral("tab"), entry ? qString(rawValue(entry->tab)) : QString()},
                                   {QStringLiteral("isDestructive"), std::holds_alternative<HeaderAccountMenuSignOut>(item)}});
    }
    return entries;
}

QString UXVocabulary::scrollForMore(int count) const { return QString::fromStdString(ListOverflowCopy::scrollHint(count)); }

QString UXVocabulary::overflowAccessibilityLabel(int count, const QString& itemName) const {
    return QString::fromStdString(ListOverflowCopy::remainingItems(count, itemName.toStdString()));
}

QString UXVocabulary::moreDetails(int count) const { return QString::fromStdString(InlineFeedbackCopy::more(count)); }

QString UXVocabulary::feedbackToneIcon(const QString& tone) const {
    // A tone that does not parse is shown as info, so a misspelt tone still gets an icon.
    switch (uxFeedbackToneFromRaw(tone.toStdString()).value_or(UXFeedbackTone::info)) {
    case UXFeedbackTone::info: return qString(rawValue(PresentationIcon::info));
    case UXFeedbackTone::success: return qString(rawValue(PresentationIcon::check));
    case UXFeedbackTone::warning: return qString(rawValue(PresentationIcon::triangleAlert));
    case UXFeedbackTone::error: return qString(rawValue(PresentationIcon::circleX));
    }
    return {};
}

QString UXVocabulary::pokerActionLabel(const QString& action) const {
    // Both a raw name that does not parse and the unknown action itself end at
    // ActionType::unknown, so they share one label.
    return qString(displayLabel(actionTypeFromRaw(action.toStdString()).value_or(ActionType::unknown)));
}

QString UXVocabulary::pokerActionIcon(const QString& action, const QString& state) const {
    // A state that does not parse counts as standard, which lets the action choose the icon. A
    // verdict is tested first and wins over the action: "correct" gives the check icon whatever
    // the action is, even an unknown one.
    const auto parsedState = uxPokerActionStateFromRaw(state.toStdString()).value_or(UXPokerActionState::standard);
    if (parsedState == UXPokerActionState::correct) return qString(rawValue(PresentationIcon::check));
    if (parsedState == UXPokerActionState::incorrect) return qString(rawValue(PresentationIcon::circleX));
    // The oxa:: prefix is needed: inside this member the plain name would find the member itself,
    // which hides the free function.
    const auto icon = oxa::pokerActionIcon(actionTypeFromRaw(action.toStdString()).value_or(ActionType::unknown));
    return icon ? qString(rawValue(*icon)) : QString();
}

QString UXVocabulary::pokerActionAccessibilityValue(const QString& state, const QString& detail) const {
    QStringList parts;
    // No fallback is needed here, since an empty optional equals neither verdict and so adds no
    // word. State "correct" with detail "2.5 bb" gives "Correct, 2.5 bb"; state "standard" with
    // the same detail gives "2.5 bb".
    const auto parsedState = uxPokerActionStateFromRaw(state.toStdString());
    if (parsedState == UXPokerActionState::correct) parts.append(QStringLiteral("Correct"));
    if (parsedState == UXPokerActionState::incorrect) parts.append(QStringLiteral("Incorrect"));
    if (!detail.isEmpty()) parts.append(detail);
    return parts.join(QStringLiteral(", "));
}

QString UXVocabulary::stateShellAccessibilitySummary(const QString& kind, const QString& title,
                                                     const QString& message) const {
    // Qualified with oxa:: to reach the free function above and not this method, whose name hides
    // it.
    return QString::fromStdString(
        oxa::stateShellAccessibilitySummary(kind.toStdString(), title.toStdString(), message.toStdString()));
}

} // namespace oxa
