/*
 * Publishes the C++ colour and scale tables to QML by copying them into a property map once, at
 * construction. The colour-set methods turn raw strings from QML into enum values, with a fallback
 * where a string matches none, and pass them to the free functions that pick the colours;
 * variantMap then names the six results for QML.
 */
#include "app/design/AppTheme.h"

#include "app/design/ThemeColors.h"
#include "app/design/ThemeScales.h"
#include "app/screenmodel/QtText.h"

namespace oxa {

namespace {
QVariantMap variantMap(const ActionColors& colors) {
    return {{"fill", colors.fill},
            {"hoverFill", colors.hoverFill},
            {"border", colors.border},
            {"foreground", colors.foreground},
            {"secondaryForeground", colors.secondaryForeground},
            {"shadow", colors.shadow}};
}
} // namespace

// Handing `this` to the base lets QML see this class's invokable methods as well as the inserted
// properties.
AppTheme::AppTheme(QObject* parent) : QQmlPropertyMap(this, parent) {
    for (const auto& [name, color] : themeColors())
        insert(qString(name), color);
    for (const auto& scale : {typeScale(), spacingScale(), iconScale(), radiusScale()})
        for (const auto& [name, value] : scale)
            insert(qString(name), value);
    // Comes after the inserts: a frozen map accepts no new properties.
    freeze();
}

AppTheme* AppTheme::create(QQmlEngine*, QJSEngine*) { return new AppTheme; }

QVariantMap AppTheme::pokerActionColors(const QString& action, const QString& state, const QString& treatment) const {
    return variantMap(oxa::pokerActionColors(actionTypeFromRaw(action.toStdString()).value_or(ActionType::unknown),
                                             uxPokerActionStateFromRaw(state.toStdString()).value_or(UXPokerActionState::standard),
                                             pokerActionTreatmentFromRaw(treatment.toStdString()).value_or(PokerActionTreatment::semantic)));
}

QVariantMap AppTheme::seatStatusColors(const QString& tone) const {
    return variantMap(oxa::seatStatusColors(tableSeatStatusToneFromRaw(tone.toStdString()).value_or(TableSeatStatusTone::fold)));
}

QStringList AppTheme::tokenNames() const {
    QStringList names;
    for (const auto& [name, color] : themeColors())
        names.append(qString(name));
    return names;
}

// A colour already at alpha 0.5 taken at 0.12 comes out at 0.06.
QColor AppTheme::alpha(const QColor& color, double opacity) const {
    QColor result = color;
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

} // namespace oxa
