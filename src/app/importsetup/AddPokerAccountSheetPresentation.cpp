/*
 * Works out what the add-account sheet shows from four stored inputs. Setters go through assign,
 * which signals only real changes. Nothing derived is cached: presentation, canAdd and submission
 * each rebuild through current(), so they agree on the same inputs.
 */
#include "app/importsetup/AddPokerAccountSheetPresentation.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/importsetup/ImportSetupPanelPresenter.h"

#include <QVariantMap>


namespace oxa {

AddPokerAccountSheetPresentation::AddPokerAccountSheetPresentation(QObject* parent) : QObject(parent) {}

// Both signals go out whichever field changed, so a new source also makes QML read the
// presentation again. An equal value returns early, which keeps a binding that writes the same
// value back from signalling.
template <typename Value> void AddPokerAccountSheetPresentation::assign(Value& field, const Value& value) {
    if (field == value) return;
    field = value;
    Q_EMIT inputChanged();
    Q_EMIT presentationChanged();
}

void AddPokerAccountSheetPresentation::setSite(const QString& value) { assign(site_, value); }
void AddPokerAccountSheetPresentation::setName(const QString& value) { assign(name_, value); }
void AddPokerAccountSheetPresentation::setExistingLabels(const QStringList& value) { assign(existingLabels_, value); }
void AddPokerAccountSheetPresentation::setSource(const QVariant& value) { assign(source_, value); }

AddPokerAccountPresentation AddPokerAccountSheetPresentation::current() const {
    std::vector<std::string> labels;
    for (const QString& label : existingLabels_) labels.push_back(label.toStdString());
    // Site text that cannot be read, such as "" before the binding is set, counts as PokerStars.
    const PokerSiteID site = pokerSiteFromRaw(site_.toStdString()).value_or(PokerSiteID::pokerStars);
    return AddPokerAccountPresentation::make(site, name_.toStdString(), labels);
}

QVariant AddPokerAccountSheetPresentation::presentation() const { return screenModelVariant(current()); }

QString AddPokerAccountSheetPresentation::sourcePath() const {
    // A null source converts to an empty map, so the path reads as "".
    return source_.toMap().value(QStringLiteral("url")).toString();
}

QString AddPokerAccountSheetPresentation::sourceName() const {
    return QString::fromStdString(ImportSetupPanelPresenter::locationName(sourcePath().toStdString()));
}

bool AddPokerAccountSheetPresentation::isSingleFile() const {
    return source_.toMap().value(QStringLiteral("isSingleFile")).toBool();
}

QVariant AddPokerAccountSheetPresentation::copy() const { return variantFromJson(ImportSetupPanelPresenter::copy()); }

QString AddPokerAccountSheetPresentation::submission() const {
    const auto name = current().normalizedName;
    return name ? QString::fromStdString(*name) : QString();
}

} // namespace oxa
