#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/importsetup/ImportSetupPanelPresenter.h"
#endif

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// What the import setup panel shows, worked out from what the panel is given: its host's
// fields and the published state of its import setup view model, in the forms QML holds them.
// The panel binds its inputs here and draws `model`; it decides nothing itself.
class ImportSetupPanelPresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "onboarding" or "settings".
    Q_PROPERTY(QString mode MEMBER mode_ WRITE setMode NOTIFY inputChanged)
    // {heroUsername, handHistoryDirectory, pokerIdentity, site}; absent values null.
    Q_PROPERTY(QVariant draft MEMBER draft_ WRITE setDraft NOTIFY inputChanged)
    Q_PROPERTY(bool isScanning MEMBER isScanning_ WRITE setIsScanning NOTIFY inputChanged)
    // The view model's feedback ({tone, ...}) and scan summary ({handsImported, ...}), or null.
    Q_PROPERTY(QVariant feedback MEMBER feedback_ WRITE setFeedback NOTIFY inputChanged)
    Q_PROPERTY(QVariant scanSummary MEMBER scanSummary_ WRITE setScanSummary NOTIFY inputChanged)
    // The view model's work source ({url, isSingleFile}), or null.
    Q_PROPERTY(QVariant workSource MEMBER workSource_ WRITE setWorkSource NOTIFY inputChanged)
    Q_PROPERTY(QVariant pendingHeroSwitch MEMBER pendingHeroSwitch_ WRITE setPendingHeroSwitch NOTIFY inputChanged)
    // Poker identities, in their JSON form.
    Q_PROPERTY(QVariantList pendingImportDestinations MEMBER pendingImportDestinations_ WRITE
                   setPendingImportDestinations NOTIFY inputChanged)
    Q_PROPERTY(bool hasNotice MEMBER hasNotice_ WRITE setHasNotice NOTIFY inputChanged)
    // [{identity, folder}], the folder a path or null.
    Q_PROPERTY(QVariantList accounts MEMBER accounts_ WRITE setAccounts NOTIFY inputChanged)
    // The selected identity's id text, or "" for none.
    Q_PROPERTY(QString selectedAccountID MEMBER selectedAccountID_ WRITE setSelectedAccountID NOTIFY inputChanged)
    Q_PROPERTY(bool hasCheckForNewHands MEMBER hasCheckForNewHands_ WRITE setHasCheckForNewHands NOTIFY inputChanged)
    // Settings: the lines of the selected account's files that stand refused.
    Q_PROPERTY(QStringList refusedFiles MEMBER refusedFiles_ WRITE setRefusedFiles NOTIFY inputChanged)

    // The panel's screen model (see ImportSetupPanelModel).
    Q_PROPERTY(QVariant model READ model NOTIFY modelChanged)
    // The fixed texts of the panel, the account list and the add-account sheet.
    Q_PROPERTY(QVariant copy READ copy CONSTANT)

public:
    explicit ImportSetupPanelPresentation(QObject* parent = nullptr);

    QVariant model() const { return model_; }
    QVariant copy() const;

    void setMode(const QString& value);
    void setDraft(const QVariant& value);
    void setIsScanning(bool value);
    void setFeedback(const QVariant& value);
    void setScanSummary(const QVariant& value);
    void setWorkSource(const QVariant& value);
    void setPendingHeroSwitch(const QVariant& value);
    void setPendingImportDestinations(const QVariantList& value);
    void setHasNotice(bool value);
    void setAccounts(const QVariantList& value);
    void setSelectedAccountID(const QString& value);
    void setHasCheckForNewHands(bool value);
    void setRefusedFiles(const QStringList& value);

    // The presenter's input as read from the QML values; what cannot be read counts as absent.
    ImportSetupPanelInput input() const;

Q_SIGNALS:
    void inputChanged();
    void modelChanged();

private:
    template <typename Value> void assign(Value& field, const Value& value);
    void update();

    QString mode_ = QStringLiteral("onboarding");
    QVariant draft_;
    bool isScanning_ = false;
    QVariant feedback_;
    QVariant scanSummary_;
    QVariant workSource_;
    QVariant pendingHeroSwitch_;
    QVariantList pendingImportDestinations_;
    bool hasNotice_ = false;
    QVariantList accounts_;
    QString selectedAccountID_;
    bool hasCheckForNewHands_ = false;
    QStringList refusedFiles_;
    QVariant model_;
};

} // namespace oxa
