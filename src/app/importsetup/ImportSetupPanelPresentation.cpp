/*
 * Reads loosely typed QML values into an ImportSetupPanelInput and keeps the panel model that the
 * presenter makes of it. Setters share assign, which ignores an equal value and otherwise stores
 * it, emits inputChanged and calls update. That rereads all inputs through input() and publishes a
 * whole new model. Values that cannot be read are dropped or replaced by a default, so half-bound
 * inputs still give a model.
 */
#include "app/importsetup/ImportSetupPanelPresentation.h"

#include "app/screenmodel/ScreenModelVariant.h"

namespace oxa {

namespace {

// Counts as absent both an invalid variant, which is how QML's undefined arrives, and a null one.
bool isPresent(const QVariant& value) { return value.isValid() && !value.isNull(); }

std::optional<PokerIdentity> identityOf(const QVariant& value) {
    if (!isPresent(value)) return std::nullopt;
    // The conversion throws on JSON of the wrong shape. Catching it here lets callers skip one bad
    // entry instead of losing the whole input.
    try {
        return jsonFromVariant(value).get<PokerIdentity>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::filesystem::path> pathOf(const QVariant& value) {
    if (!isPresent(value)) return std::nullopt;
    const QString text = value.toString();
    // An empty path would otherwise pass for a chosen folder.
    if (text.isEmpty()) return std::nullopt;
    return std::filesystem::path(text.toStdString());
}

} // namespace

// The first model has to be built here: a setter given the default, such as mode "onboarding",
// returns early and would build none.
ImportSetupPanelPresentation::ImportSetupPanelPresentation(QObject* parent) : QObject(parent) { update(); }

// inputChanged goes out before the model is rebuilt, so its handlers still read the old model;
// wait for modelChanged to read the new one. Setting three differing inputs in turn builds the
// model three times.
template <typename Value> void ImportSetupPanelPresentation::assign(Value& field, const Value& value) {
    if (field == value) return;
    field = value;
    Q_EMIT inputChanged();
    update();
}

void ImportSetupPanelPresentation::setMode(const QString& value) { assign(mode_, value); }
void ImportSetupPanelPresentation::setDraft(const QVariant& value) { assign(draft_, value); }
void ImportSetupPanelPresentation::setIsScanning(bool value) { assign(isScanning_, value); }
void ImportSetupPanelPresentation::setFeedback(const QVariant& value) { assign(feedback_, value); }
void ImportSetupPanelPresentation::setScanSummary(const QVariant& value) { assign(scanSummary_, value); }
void ImportSetupPanelPresentation::setWorkSource(const QVariant& value) { assign(workSource_, value); }
void ImportSetupPanelPresentation::setPendingHeroSwitch(const QVariant& value) { assign(pendingHeroSwitch_, value); }
void ImportSetupPanelPresentation::setPendingImportDestinations(const QVariantList& value) {
    assign(pendingImportDestinations_, value);
}
void ImportSetupPanelPresentation::setHasNotice(bool value) { assign(hasNotice_, value); }
void ImportSetupPanelPresentation::setAccounts(const QVariantList& value) { assign(accounts_, value); }
void ImportSetupPanelPresentation::setSelectedAccountID(const QString& value) { assign(selectedAccountID_, value); }
void ImportSetupPanelPresentation::setHasCheckForNewHands(bool value) { assign(hasCheckForNewHands_, value); }
void ImportSetupPanelPresentation::setRefusedFiles(const QStringList& value) { assign(refusedFiles_, value); }

ImportSetupPanelInput ImportSetupPanelPresentation::input() const {
    ImportSetupPanelInput input;
    input.mode = importSetupActionModeFromRaw(mode_.toStdString()).value_or(ImportSetupActionMode::onboarding);

    // A null draft becomes an empty map: the hero name reads as "", the folder and identity as
    // absent, and the site keeps the default of the input type.
    const QVariantMap draft = draft_.toMap();
    input.draft.heroUsername = draft.value(QStringLiteral("heroUsername")).toString().toStdString();
    input.draft.handHistoryDirectory = pathOf(draft.value(QStringLiteral("handHistoryDirectory")));
    input.draft.pokerIdentity = identityOf(draft.value(QStringLiteral("pokerIdentity")));
    if (const auto site = pokerSiteFromRaw(draft.value(QStringLiteral("site")).toString().toStdString()))
        input.draft.site = *site;

    input.isScanning = isScanning_;
    if (isPresent(feedback_)) {
        const QVariantMap feedback = feedback_.toMap();
        // An unknown tone reads as info. Without any feedback the tone is not set at all.
        input.feedbackTone = uxFeedbackToneFromRaw(feedback.value(QStringLiteral("tone")).toString().toStdString())
                                 .value_or(UXFeedbackTone::info);
        for (const QVariant& line : feedback.value(QStringLiteral("details")).toList())
            input.feedbackDetails.push_back(line.toString().toStdString());
    }
    if (isPresent(workSource_)) {
        const QVariantMap source = workSource_.toMap();
        // A source without a path is dropped, whatever its isSingleFile says.
        if (auto url = pathOf(source.value(QStringLiteral("url"))))
            input.workSource = source.value(QStringLiteral("isSingleFile")).toBool() ? ImportSetupSource::singleFile(*url)
                                                                                     : ImportSetupSource::directory(*url);
    }
    // Without a summary the count is left unset here, while a summary that lacks the key gives 0.
    if (isPresent(scanSummary_))
        input.handsImported = scanSummary_.toMap().value(QStringLiteral("handsImported")).toInt();
    // Only the presence of the question is passed on, not its contents.
    input.hasPendingHeroSwitch = isPresent(pendingHeroSwitch_);
    // Unreadable entries are left out: three destinations with one malformed give two, in their
    // order.
    for (const QVariant& destination : pendingImportDestinations_)
        if (auto identity = identityOf(destination)) input.pendingDestinations.push_back(std::move(*identity));
    input.hasNotice = hasNotice_;
    for (const QVariant& value : accounts_) {
        const QVariantMap account = value.toMap();
        // An account needs a readable identity to be kept, but not a folder; a null folder stays
        // as an absent path.
        if (auto identity = identityOf(account.value(QStringLiteral("identity"))))
            input.accounts.push_back({std::move(*identity), pathOf(account.value(QStringLiteral("folder")))});
    }
    if (const auto id = Uuid::parse(selectedAccountID_.toStdString())) input.selectedAccountID = PokerIdentityID{*id};
    input.hasCheckForNewHands = hasCheckForNewHands_;
    for (const QString& line : refusedFiles_) input.refusedFiles.push_back(line.toStdString());
    return input;
}

QVariant ImportSetupPanelPresentation::copy() const { return variantFromJson(ImportSetupPanelPresenter::copy()); }

// modelChanged is emitted even when the new model equals the old one.
void ImportSetupPanelPresentation::update() {
    model_ = screenModelVariant(ImportSetupPanelPresenter::present(input()));
    Q_EMIT modelChanged();
}

} // namespace oxa
