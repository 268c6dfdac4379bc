/*
 * Assembles a working Settings screen over a real database and preferences file in a temporary
 * folder. Control runs in dependency order: the database opens, the repositories take its writer,
 * poker identities are stored, and the settings are then pointed at one of them. Memories follow,
 * and last the services that tie these to the screen body. The body and the callbacks share one
 * settings object, so a change made on a page is visible to the memory view model's providers.
 */
#include "SettingsSample.h"

#include "app/design/AppFeedbackCenter.h"
#include "app/settings/SettingsScreenBody.h"
#include "application/importsetup/ImportCommit.h"
#include "application/telemetry/TelemetryReporting.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "support/Clock.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace {

using namespace oxa;

class SampleMicrophones final : public OxaMicrophoneCatalog {
public:
    std::vector<OxaMicrophoneChoices::Device> inputDevices() const override {
        // The first device id is the one the coach settings select below, so the two strings must
        // stay equal for the selection to match a listed device.
        return {{"alsa_input.usb-Blue_Yeti", "Blue Yeti USB Microphone"}, {"alsa_input.pci-analog", "Built-in Audio"}};
    }
};

// Everything the sample keeps alive for the engine's life.
class SettingsSampleHolder : public QObject {
public:
    explicit SettingsSampleHolder(QObject* parent) : QObject(parent) {}
    // QTemporaryDir deletes its directory when destroyed, so it is a member here and not a local
    // of the install function, where the database and preferences would lose their files on
    // return.
    QTemporaryDir folder;
    AppDatabase database;
    std::shared_ptr<AppSettings> settings;
    AppFeedbackCenter feedback;
};

// One date fills the created, updated and confirmed times, so a sample memory looks untouched
// since it was made.
UserMemory memory(MemoryOwnership ownership, std::optional<PokerIdentityID> identity, MemoryCategory category,
                  std::string content, MemoryProvenance::Source source, Date updated) {
    UserMemory value;
    value.id = Uuid::random();
    value.ownership = ownership;
    value.pokerIdentityID = identity;
    // Only a memory tied to a poker identity gets a game format; account-wide ones leave it unset.
    if (identity) value.gameFormat = GameFormat::cash;
    value.heroUsername = "PatTheShark";
    value.category = category;
    value.content = std::move(content);
    value.confidence = 0.9;
    value.provenance = MemoryProvenance{source, std::nullopt};
    value.createdAt = updated;
    value.updatedAt = updated;
    value.lastConfirmedAt = updated;
    return value;
}

} // namespace

void installSettingsSample(QQmlEngine& engine) {
    auto* holder = new SettingsSampleHolder(&engine);
    const std::filesystem::path root = holder->folder.path().toStdString();
    holder->database = AppDatabase::open(root / "db.sqlite");
    auto identities = std::make_shared<SQLitePokerIdentityRepository>(holder->database.writer);
    auto memories = std::make_shared<SQLiteUserMemoryRepository>(holder->database.writer);

    // This identity carries the username that the sample memories also use, while the second has
    // none, so both cases appear.
    PokerIdentity main{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", "PatTheShark"};
    PokerIdentity weekend{PokerIdentityID::generate(), PokerSiteID::ggPoker, "Weekend games", std::nullopt};
    identities->createIdentity(main);
    identities->createIdentity(weekend);

    holder->settings = std::make_shared<AppSettings>(
        root, std::make_shared<FileAccountPreferencesStore>(root / FileAccountPreferencesStore::fileName));
    auto& settings = *holder->settings;
    settings.configurePokerIdentities(identities);
    // Makes the first identity's cash games the current analysis selection, which the scoped
    // memory below matches in identity and format.
    settings.applyImportCommit(ImportCommit{main, root / "hand-histories", AnalysisSelection{main.id, GameFormat::cash}});
    // Starting from the current draft leaves the coach settings that are not edited here at their
    // existing values.
    auto coach = settings.oxaSettingsDraft();
    coach.liveModeEnabled = false;
    coach.microphoneSelection.deviceUID = "alsa_input.usb-Blue_Yeti";
    settings.applyOxaSettings(coach);

    const Date now = SystemClock().now();
    // Dates are counted back from the present, so the ages stay the same whenever the sample runs:
    // 3 days is 259200 seconds.
    const auto daysAgo = [&](double days) { return now.addingSeconds(-days * 86400); };
    using Source = MemoryProvenance::Source;
    memories->insertMemory(memory(MemoryOwnership::account, std::nullopt, MemoryCategory::skillLevel,
                                  "Has played online cash games for about two years", Source::onboarding, daysAgo(40)));
    memories->insertMemory(memory(MemoryOwnership::account, std::nullopt, MemoryCategory::goals,
                                  "Wants to move up from 25NL to 50NL this year", Source::userStated, daysAgo(3)));
    memories->insertMemory(memory(MemoryOwnership::scoped, main.id, MemoryCategory::tendencies,
                                  "Calls too wide from the big blind against button opens", Source::systemDerived,
                                  daysAgo(1)));
    memories->insertMemory(memory(MemoryOwnership::account, std::nullopt, MemoryCategory::mindset,
                                  "Gets frustrated after losing big pots and plays faster", Source::chatDreamed, daysAgo(8)));

    auto tabServices = SettingsTabServices{holder->settings, &holder->feedback,
                                           std::make_shared<TelemetrySettingChangeReporter>(nullptr), [] {}};
    auto* controller = new SettingsScreenController(std::move(tabServices), holder);

    SettingsScreenBodyServices services;
    services.screen = controller;
    services.settings = holder->settings;
    // Captures the time by value, since the callback outlives this function; it keeps reporting
    // two hours before installation, however late it is called.
    services.account = [now] { return SettingsAccountPresenterInput{"pat@example.com", now.addingSeconds(-2 * 3600)}; };
    services.microphones = std::make_shared<SampleMicrophones>();
    services.feedbackCenter = &holder->feedback;
    services.appVersion = "1.4.0";
    // Commands from the screen are dropped, as nothing here can carry them out.
    services.perform = [](const AppCommand&) {};
    const auto settingsHandle = holder->settings;
    // Each call builds a new view model under the caller's parent, while the captured shared
    // pointers keep the repositories and settings alive for later calls.
    services.makeMemoryViewModel = [memories, identities, settingsHandle](QObject* parent) {
        OxaMemoryViewModel::Dependencies dependencies;
        dependencies.repository = memories;
        dependencies.identityRepository = identities;
        // Username and scope are read from the settings when asked for, not fixed at creation.
        dependencies.heroUsernameProvider = [settingsHandle] { return std::optional<std::string>(settingsHandle->activeHeroUsername()); };
        dependencies.scopeProvider = [settingsHandle] { return settingsHandle->analysisScope(); };
        dependencies.now = [] { return SystemClock().now(); };
        return new OxaMemoryViewModel(std::move(dependencies), parent);
    };
    auto* body = new SettingsScreenBody(std::move(services), holder);
    engine.rootContext()->setContextProperty(QStringLiteral("settingsSample"), body);
}
