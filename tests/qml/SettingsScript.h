#pragma once

// The Settings screen as its tests drive it, as "settingsScript".
//
// `screenModel(context, states)` is the screen model the presenter makes for a signed-in player
// (or, with `signedIn: false`, none) whose coach draft's shortcut lacks a modifier
// (`modifierWarning`) or whose local data is being deleted (`deleting`), with the coach elements
// of the switches' `states` ({liveModeEnabled, hotkeyEnabled, memoryLearningEnabled,
// crashReportingEnabled, usageAnalyticsEnabled, isClearingMemory}) and of the stored text size.
//
// `open(states)` makes a real screen body over a fresh account folder, stored with those
// states, whose memory holds one fact of the hero "Hero"; every command it hands to the command
// centre is recorded in `commands` as "name {arguments}" (the arguments as canonical JSON, as
// the registry fixture writes a press). `set(states)` stores other states. A deletion and a
// memory clear the body starts wait for `releaseDeletion()` and `releaseClear()`.

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/design/TextSize.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "app/settings/OxaMemoryViewModel.h"
#include "app/settings/SettingsScreenBody.h"
#include "app/settings/SettingsScreenController.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/command/AppCommand.h"
#include "application/command/PlainValue.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/settings/AppSettings.h"
#include "application/settings/SettingsScreenElements.h"
#include "application/settings/SettingsScreenPresenter.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#endif

#include <QCoro/QCoroSignal>
#include <QObject>
#include <QPointer>
#include <QSemaphore>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <filesystem>
#include <memory>

class SettingsScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* body READ body NOTIFY opened)
    Q_PROPERTY(QStringList commands MEMBER commands NOTIFY sent)

    // A deletion that ends when the test says so.
    class HeldDeletion final : public oxa::LocalDataDeleting {
    public:
        explicit HeldDeletion(SettingsScript& script) : script_(&script) {}
        QCoro::Task<void> deleteLocalData() override {
            co_await qCoro(script_.data(), &SettingsScript::deletionReleased);
        }

    private:
        QPointer<SettingsScript> script_;
    };

public:
    ~SettingsScript() override { close(); }

    QObject* body() const { return body_.get(); }

    Q_INVOKABLE QVariant screenModel(const QVariantMap& context, const QVariantMap& states) const {
        oxa::SettingsScreenPresenterContext presented;
        if (context.value(QStringLiteral("signedIn"), true).toBool()) presented.account.email = "pat@example.com";
        if (context.value(QStringLiteral("modifierWarning")).toBool()) {
            presented.quickVoiceShortcut.isEnabled = true;
            presented.quickVoiceShortcut.usesControl = false;
            presented.quickVoiceShortcut.usesOption = false;
            presented.quickVoiceShortcut.usesCommand = false;
            presented.quickVoiceShortcut.usesShift = false;
        }
        presented.dataDirectoryURL = std::filesystem::path("/home/pat/.local/share/OXAPoker/accounts/u1");
        presented.isDeletingLocalData = context.value(QStringLiteral("deleting")).toBool();
        presented.appVersion = "1.4.0";
        return oxa::variantFromJson(
            oxa::settingsScreenJson(oxa::SettingsScreenPresenter::makeModel(presented), statesOf(states)));
    }

    Q_INVOKABLE void open(const QVariantMap& states) {
        close();
        folder_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path root(folder_->path().toStdString());
        settings_ = std::make_shared<oxa::AppSettings>(
            root, std::make_shared<oxa::FileAccountPreferencesStore>(root / "preferences.json"));
        privacy_ = std::make_shared<oxa::PrivacyPreferencesStore>(root / "privacy-preferences.json");
        database_ = std::make_unique<oxa::AppDatabase>(oxa::AppDatabase::open(root / "db.sqlite"));
        memories_ = std::make_shared<oxa::SQLiteUserMemoryRepository>(database_->writer);
        oxa::UserMemory fact;
        fact.id = oxa::Uuid::random();
        fact.heroUsername = "Hero";
        fact.category = oxa::MemoryCategory::goals;
        fact.content = "Wants to move up to 50NL";
        fact.provenance.source = oxa::MemoryProvenance::Source::userStated;
        fact.createdAt = fact.updatedAt = fact.lastConfirmedAt = oxa::Date{800'000'000};
        memories_->insertMemory(fact);
        controller_ = std::make_unique<oxa::SettingsScreenController>(oxa::SettingsTabServices{settings_, nullptr, nullptr, [] {}});
        set(states);
        commands.clear();

        oxa::SettingsScreenBodyServices services;
        services.screen = controller_.get();
        services.settings = settings_;
        services.account = [] { return oxa::SettingsAccountPresenterInput{"pat@example.com", std::nullopt}; };
        services.privacy = privacy_;
        services.localDataDeletion = std::make_shared<HeldDeletion>(*this);
        // The legacy way, by the hero's name: a clear runs the extras first, held until released.
        services.makeMemoryViewModel = [repository = memories_, clearHold = clearHold_](QObject* parent) {
            oxa::OxaMemoryViewModel::Dependencies dependencies;
            dependencies.repository = repository;
            dependencies.heroUsernameProvider = [] { return std::optional<std::string>("Hero"); };
            dependencies.onClearExtras = [clearHold](const std::string&) { clearHold->acquire(); };
            dependencies.now = [] { return oxa::Date{800'086'400}; };
            return new oxa::OxaMemoryViewModel(std::move(dependencies), parent);
        };
        services.perform = [this](const oxa::AppCommand& command) {
            const oxa::OxaJSONValue arguments = oxa::OxaJSONValue::fromEncodedJSON(oxa::toJson(command.argumentValues()));
            commands.append(QString::fromStdString(std::string(command.name()) + " " +
                                                   oxa::OxaCanonicalJSON::string(arguments)));
            Q_EMIT sent();
        };
        services.appVersion = "1.4.0";
        body_ = std::make_unique<oxa::SettingsScreenBody>(std::move(services));
        Q_EMIT opened();
    }

    Q_INVOKABLE void set(const QVariantMap& states) {
        const oxa::SettingsControlStates wanted = statesOf(states);
        oxa::OxaSettingsDraft draft = settings_->oxaSettingsDraft();
        draft.liveModeEnabled = wanted.liveModeEnabled;
        draft.quickVoiceShortcut.isEnabled = wanted.hotkeyEnabled;
        settings_->applyOxaSettings(draft);
        settings_->setOxaMemoryDreamingEnabled(wanted.memoryLearningEnabled);
        privacy_->setCrashReportingEnabled(wanted.crashReportingEnabled);
        privacy_->setUsageAnalyticsEnabled(wanted.usageAnalyticsEnabled);
        controller_->viewModel().reloadDrafts();
    }

    Q_INVOKABLE void releaseDeletion() { Q_EMIT deletionReleased(); }
    Q_INVOKABLE void releaseClear() { clearHold_->release(); }

    QStringList commands;

Q_SIGNALS:
    void opened();
    void sent();
    void deletionReleased();

private:
    static oxa::SettingsControlStates statesOf(const QVariantMap& states) {
        const auto flag = [&](const char* name) { return states.value(QLatin1String(name)).toBool(); };
        return oxa::SettingsControlStates{flag("liveModeEnabled"),       flag("hotkeyEnabled"),
                                          flag("memoryLearningEnabled"), flag("crashReportingEnabled"),
                                          flag("usageAnalyticsEnabled"), oxa::TextSize::stored(),
                                          flag("isClearingMemory")};
    }

    // A clear still held is let go, so no worker waits on a closed screen.
    void close() {
        body_.reset();
        clearHold_->release();
        clearHold_ = std::make_shared<QSemaphore>();
        controller_.reset();
        memories_.reset();
        database_.reset();
        privacy_.reset();
        settings_.reset();
        folder_.reset();
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::shared_ptr<oxa::AppSettings> settings_;
    std::shared_ptr<oxa::PrivacyPreferencesStore> privacy_;
    std::unique_ptr<oxa::AppDatabase> database_;
    std::shared_ptr<oxa::SQLiteUserMemoryRepository> memories_;
    std::unique_ptr<oxa::SettingsScreenController> controller_;
    std::unique_ptr<oxa::SettingsScreenBody> body_;
    std::shared_ptr<QSemaphore> clearHold_ = std::make_shared<QSemaphore>();
};
