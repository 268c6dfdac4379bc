/*
 * Keeps one account's settings in memory and writes them back as one whole record through the
 * preferences store. The constructor loads that record, and configurePokerIdentities must then
 * supply the accounts before one can be selected, removed or given an import. A typical change
 * sets the fields, sends `changed` and saves; when the save fails, some methods put the old values
 * back and others keep the new ones and report or log the failure. The account, its sources,
 * format, hero name and folder belong together, so they are captured and restored as one state.
 */
#include "application/settings/AppSettings.h"

#include "application/service/ServiceErrorMessages.h"
#include "domain/identity/HeroNames.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "support/Log.h"

#include <algorithm>

namespace oxa {

namespace {

// Linux has no security-scoped folder grants: a stored bookmark never resolves, and none is
// made. Folders are found again by the import source's saved path, so bookmarks written by
// another platform are only carried along.
std::optional<std::filesystem::path> resolveDirectoryBookmark(const std::optional<std::string>&) {
    return std::nullopt;
}

std::optional<std::string> makeDirectoryBookmark(const std::optional<std::filesystem::path>&) { return std::nullopt; }

std::optional<std::filesystem::path> directoryURL(const PokerImportSource& source) {
    // An empty path counts as no folder, just like an absent one.
    if (!source.directoryPath || source.directoryPath->empty()) return std::nullopt;
    return std::filesystem::path(*source.directoryPath);
}

// Two spellings of one folder compare equal: "a/./b/", "a//b" and "a/b".
std::filesystem::path standardized(const std::filesystem::path& path) {
    // Works on the text alone: the disk is not read, links are not followed, and a folder that no
    // longer exists can still be compared.
    auto normal = path.lexically_normal();
    // A trailing separator leaves an empty file name, so "a/b/" is replaced by its parent "a/b". A
    // root such as "/" has no file name either and is kept as it is.
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

const auto& logger() {
    // Created on the first call and then shared; the language initialises a local static once even
    // when several threads arrive together.
    static const auto instance = log::category("AppSettings");
    return instance;
}

} // namespace

// An exception from load leaves the constructor, so no settings object exists that could later
// save defaults over a file that failed to read. The record holds only the active account's id, so
// activePokerIdentity gives none until configurePokerIdentities has fetched the accounts.
AppSettings::AppSettings(std::filesystem::path workspaceRoot, std::shared_ptr<AccountPreferencesStoring> preferencesStore)
    : workspaceRoot_(std::move(workspaceRoot)), preferencesStore_(std::move(preferencesStore)) {
    const AccountPreferences record = preferencesStore_->load();
    activePokerIdentityID_ = record.activePokerIdentityID;
    pokerImportSources_ = record.pokerImportSources;
    legacyDirectoryBookmark_ = record.handHistoryDirectoryBookmark;
    activeHeroUsername_ = record.activeHeroUsername;
    oxaMicrophoneSelection_ = record.oxaMicrophoneSelection;
    oxaQuickVoiceShortcut_ = record.oxaQuickVoiceShortcut;
    oxaLiveModeConsentAccepted_ = record.oxaLiveModeConsentAccepted;
    oxaLiveModeEnabled_ = record.oxaLiveModeEnabled;
    explicitAnalysisGameFormat_ = record.analysisGameFormat;
    hasCompletedOnboarding_ = record.hasCompletedOnboarding;
    onboardingIntent_ = record.onboardingIntent;
    statedPlayerProfile_ = record.statedPlayerProfile;
    oxaMemoryDreamingEnabled_ = record.oxaMemoryDreamingEnabled;
    oxaParticipationState_ = restingState(record.oxaParticipationState);
    oxaParticipationStateExplicitlyChosen_ = record.oxaParticipationStateExplicitlyChosen;
    seededOnboardingMemoryHeroes_ = record.seededOnboardingMemoryHeroes;
    hasSeededOnboardingMemoryFlag_ = record.hasSeededOnboardingMemory;
    lastAnalyzedHeroUsername_ = record.lastAnalyzedHeroUsername;
    leakThresholdOverridesJSONString_ = record.leakThresholdOverridesJSON;
    // This gives none on this platform; the folder is filled in from the account's import source
    // by syncActiveIdentityState.
    handHistoryDirectory_ = resolveDirectoryBookmark(legacyDirectoryBookmark_);
}

// --- saving

AccountPreferences AppSettings::makePreferences() const {
    // The store gets this record whole, so a preference loaded in the constructor but not copied
    // here would fall back to its default in the next save.
    AccountPreferences record;
    record.activePokerIdentityID = activePokerIdentityID_;
    record.pokerImportSources = pokerImportSources_;
    record.activeHeroUsername = activeHeroUsername_;
    record.lastAnalyzedHeroUsername = lastAnalyzedHeroUsername_;
    record.leakThresholdOverridesJSON = leakThresholdOverridesJSONString_;
    // The bookmark from before poker accounts leaves the file once an account is active.
    if (!activePokerIdentityID_) {
        auto bookmark = makeDirectoryBookmark(handHistoryDirectory_);
        // No new bookmark is made here, so the bytes that were loaded are written back unchanged.
        record.handHistoryDirectoryBookmark = bookmark ? bookmark : legacyDirectoryBookmark_;
    }
    record.hasCompletedOnboarding = hasCompletedOnboarding_;
    record.onboardingIntent = onboardingIntent_;
    record.analysisGameFormat = explicitAnalysisGameFormat_;
    record.oxaQuickVoiceShortcut = oxaQuickVoiceShortcut_;
    record.oxaLiveModeConsentAccepted = oxaLiveModeConsentAccepted_;
    record.oxaLiveModeEnabled = oxaLiveModeEnabled_;
    record.oxaMicrophoneSelection = oxaMicrophoneSelection_;
    record.statedPlayerProfile = statedPlayerProfile_;
    record.oxaMemoryDreamingEnabled = oxaMemoryDreamingEnabled_;
    record.oxaParticipationState = restingState(oxaParticipationState_);
    record.oxaParticipationStateExplicitlyChosen = oxaParticipationStateExplicitlyChosen_;
    record.seededOnboardingMemoryHeroes = seededOnboardingMemoryHeroes_;
    // The bare flag is stored, not the result of hasSeededOnboardingMemory(), which also counts
    // the hero names saved one line above.
    record.hasSeededOnboardingMemory = hasSeededOnboardingMemoryFlag_;
    return record;
}

// Reports a failed save as a message instead of an exception; none means the record was saved. It
// undoes nothing, so each caller decides whether the fields keep their new values.
std::optional<std::string> AppSettings::persistPreferences() {
    try {
        preferencesStore_->save(makePreferences());
        return std::nullopt;
    } catch (const std::exception& error) {
        std::string text = userFacingServiceErrorMessage(error);
        logger()->error("Failed to persist account preferences: {}", log::privateValue(text));
        return text;
    }
}

// Throws without restoring the fields, for a caller whose changes should stay in memory although
// they were not saved.
void AppSettings::persistOrThrow() {
    if (auto failure = persistPreferences()) throw AccountPreferencesError(std::move(*failure));
}

// For callers that have already changed fields and sent `changed`. On failure the undo runs first
// and the signal follows, so that listeners who read the new value now read the old one again;
// only then does the error leave.
void AppSettings::persistOrUndo(const std::function<void()>& undo) {
    if (auto failure = persistPreferences()) {
        undo();
        changed.send();
        throw AccountPreferencesError(std::move(*failure));
    }
}

// --- selection

AppSettings::SelectionState AppSettings::captureSelectionState() const {
    // The values go in by position, so their order has to match the members of SelectionState.
    return {activePokerIdentityID_,      pokerIdentities_,    pokerImportSources_,
            explicitAnalysisGameFormat_, activeHeroUsername_, handHistoryDirectory_};
}

void AppSettings::restoreSelectionState(const SelectionState& state) {
    pokerIdentities_ = state.pokerIdentities;
    pokerImportSources_ = state.pokerImportSources;
    explicitAnalysisGameFormat_ = state.explicitAnalysisGameFormat;
    activeHeroUsername_ = state.activeHeroUsername;
    handHistoryDirectory_ = state.handHistoryDirectory;
    // The id comes last because its setter may send activePokerIdentityIDChanged, and listeners
    // should then find the accounts, sources and folder already restored.
    setActivePokerIdentityID(state.activePokerIdentityID);
    changed.send();
}

void AppSettings::setActivePokerIdentityID(std::optional<PokerIdentityID> id) {
    // Must be compared before the assignment below. Choosing the active account again sends
    // `changed` but not activePokerIdentityIDChanged.
    const bool differs = id != activePokerIdentityID_;
    activePokerIdentityID_ = id;
    changed.send();
    if (differs) activePokerIdentityIDChanged.send();
}

// The pointer leads into pokerIdentities_ and dangles once that list is replaced, as every fetch
// does, so it must not be kept across one.
const PokerIdentity* AppSettings::identityWithID(const PokerIdentityID& id) const {
    const auto found = std::find_if(pokerIdentities_.begin(), pokerIdentities_.end(),
                                    [&](const PokerIdentity& identity) { return identity.id == id; });
    return found == pokerIdentities_.end() ? nullptr : &*found;
}

void AppSettings::removeSourcesOf(const PokerIdentityID& id) {
    // Removes every source of the account, so a caller that adds one afterwards leaves exactly
    // one.
    std::erase_if(pokerImportSources_, [&](const PokerImportSource& source) { return source.pokerIdentityID == id; });
}

std::optional<PokerIdentity> AppSettings::activePokerIdentity() const {
    // None has two meanings: no account is selected, or the selected id is not in the list.
    // Callers that need to tell them apart also look at activePokerIdentityID_.
    if (!activePokerIdentityID_) return std::nullopt;
    const PokerIdentity* identity = identityWithID(*activePokerIdentityID_);
    return identity ? std::optional(*identity) : std::nullopt;
}

void AppSettings::syncActiveIdentityState() {
    const auto identity = activePokerIdentity();
    // Without a resolved account the hero name and folder keep their values, which is why
    // removePokerIdentity clears them itself when no account is left.
    if (!identity) return;
    activeHeroUsername_ = identity->heroUsername();
    // The folder follows the account's first source, and a missing source or one without a path
    // clears it. Changes to the sources therefore have to come before this call.
    const auto source = std::find_if(pokerImportSources_.begin(), pokerImportSources_.end(),
                                     [&](const PokerImportSource& s) { return s.pokerIdentityID == identity->id; });
    handHistoryDirectory_ = source == pokerImportSources_.end() ? std::nullopt : directoryURL(*source);
    changed.send();
}

void AppSettings::configurePokerIdentities(std::shared_ptr<PokerIdentityRepository> repository) {
    identityRepository_ = std::move(repository);
    pokerIdentities_ = identityRepository_->fetchIdentities();
    changed.send();
    if (identityRepository_->countMigrationIssues() >= 1)
        identityMigrationMessage_ = "Some existing history could not be assigned to a poker account. It has been "
                                    "preserved. Contact support for help recovering its ownership.";

    // Carries settings from before poker accounts over to an account. It runs only while no
    // account is active and a hero name is stored.
    const auto legacyHero = nonEmptyTrimmed(activeHeroUsername_);
    if (!activePokerIdentityID_ && legacyHero) {
        std::vector<PokerIdentityID> matches;
        for (const PokerIdentity& identity : pokerIdentities_)
            if (identity.site == PokerSiteID::pokerStars && identity.knownExportedNickname == *legacyHero)
                matches.push_back(identity.id);
        // A single match is adopted. Several matches are left to the player, since picking one
        // could tie the old folder to the wrong account, and no match creates an account from the
        // name.
        if (matches.size() == 1) {
            setActivePokerIdentityID(matches.front());
        } else if (matches.size() > 1) {
            identityMigrationMessage_ =
                "Choose the poker account for your existing import settings. Your history has been preserved.";
        } else {
            const PokerIdentity created{PokerIdentityID::generate(), PokerSiteID::pokerStars, *legacyHero, *legacyHero};
            identityRepository_->createIdentity(created);
            // The list is fetched again so that it contains the new account; otherwise the check
            // below would report the saved account as not found.
            pokerIdentities_ = identityRepository_->fetchIdentities();
            setActivePokerIdentityID(created.id);
        }
    }

    // An id without an account ends the setup before the save, so the file keeps the id and
    // sources it had.
    if (activePokerIdentityID_ && !activePokerIdentity()) {
        identityMigrationMessage_ = "The saved poker account could not be found. Select an account to continue.";
        changed.send();
        return;
    }

    // An active account without a source gets one, which takes over the old bookmark. That has to
    // happen before the save, because makePreferences no longer writes the bookmark under its own
    // key once an account is active. It also has to precede the sync below, which replaces
    // handHistoryDirectory_ with the source's folder.
    if (activePokerIdentityID_ &&
        std::none_of(pokerImportSources_.begin(), pokerImportSources_.end(),
                     [&](const PokerImportSource& s) { return s.pokerIdentityID == *activePokerIdentityID_; })) {
        auto bookmark = makeDirectoryBookmark(handHistoryDirectory_);
        std::optional<std::string> path;
        if (handHistoryDirectory_) path = handHistoryDirectory_->string();
        pokerImportSources_.push_back({*activePokerIdentityID_, bookmark ? bookmark : legacyDirectoryBookmark_, path});
    }
    syncActiveIdentityState();
    changed.send();
    // A failure reaches the caller with the fields left as set up. An account created above stays
    // in the repository, and a later start would find it as the single match instead of creating a
    // second one.
    persistOrThrow();
}

std::optional<std::string> AppSettings::selectPokerIdentity(const PokerIdentityID& id) {
    // An unknown id is refused before a field changes or a signal goes out.
    if (!identityWithID(id)) return accountNotFoundText;
    const SelectionState before = captureSelectionState();
    setActivePokerIdentityID(id);
    syncActiveIdentityState();
    if (auto failure = persistPreferences()) {
        // Listeners have already heard of the new account, so the restore signals again, including
        // the id change when the id differed.
        restoreSelectionState(before);
        return failure;
    }
    return std::nullopt;
}

std::optional<std::string> AppSettings::removePokerIdentity(const PokerIdentityID& id) {
    if (!identityRepository_) return accountsUnavailableText;
    if (!identityWithID(id)) return accountNotFoundText;
    // Filled apart from the fields, so that an exception from either repository call leaves the
    // settings in memory untouched.
    std::vector<PokerIdentity> remaining;
    try {
        identityRepository_->deleteIdentity(id);
        remaining = identityRepository_->fetchIdentities();
    } catch (const std::exception& error) {
        const auto* typed = dynamic_cast<const UserFacingError*>(&error);
        return typed ? typed->description() : std::string(error.what());
    }
    pokerIdentities_ = std::move(remaining);
    removeSourcesOf(id);
    // At this point analysisSelection() is still taken with the removed account active, while the
    // list no longer holds it. The policy needs both, so the active id may change only afterwards.
    const AnalysisSelection next =
        AnalysisSelectionPolicy::selectionAfterRemovingIdentity(analysisSelection(), id, pokerIdentities_);
    setActivePokerIdentityID(next.pokerIdentityID);
    if (!activePokerIdentityID_) {
        // The leftovers must go too: with no account active, the next configurePokerIdentities
        // would create an account from the hero name again, and makePreferences would write the
        // old bookmark back.
        activeHeroUsername_.clear();
        handHistoryDirectory_.reset();
        legacyDirectoryBookmark_.reset();
    } else {
        syncActiveIdentityState();
    }
    changed.send();
    // Nothing is undone on failure: the account's rows are already gone.
    return persistPreferences();
}

std::optional<std::string> AppSettings::removeImportFolder(const PokerIdentityID& id) {
    if (!identityWithID(id)) return accountNotFoundText;
    // Only the sources and the folder change here, so these two copies are enough to undo a failed
    // save.
    const auto sourcesBefore = pokerImportSources_;
    const auto directoryBefore = handHistoryDirectory_;
    // A source without a folder stays, so that the next start does not attach the bookmark
    // from before poker accounts to this account again.
    removeSourcesOf(id);
    pokerImportSources_.push_back({id, std::nullopt, std::nullopt});
    // The field mirrors the active account's folder, so removing the folder of another account
    // leaves it alone.
    if (activePokerIdentityID_ == id) handHistoryDirectory_.reset();
    changed.send();
    if (auto failure = persistPreferences()) {
        pokerImportSources_ = sourcesBefore;
        handHistoryDirectory_ = directoryBefore;
        changed.send();
        return failure;
    }
    return std::nullopt;
}

void AppSettings::applyImportCommit(const ImportCommit& commit) {
    if (!identityRepository_) throw AccountPreferencesError(accountsUnavailableText);
    // Fetched afresh because the import may have added the account it names.
    pokerIdentities_ = identityRepository_->fetchIdentities();
    changed.send();
    if (!identityWithID(commit.identity.id))
        throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::missingIdentity);
    // Taken after the fetch, so a failed save brings back the old selection but keeps the fresh
    // account list.
    const SelectionState before = captureSelectionState();
    if (commit.directory) {
        const auto current = handHistoryDirectoryForIdentity(commit.identity.id);
        // The same folder in another spelling, such as "/hands/" for "/hands", keeps its source
        // and with it any bookmark stored there. Only a different or first folder replaces the
        // source.
        if (!current || standardized(*current) != standardized(*commit.directory)) {
            removeSourcesOf(commit.identity.id);
            pokerImportSources_.push_back(
                {commit.identity.id, makeDirectoryBookmark(commit.directory), commit.directory->string()});
        }
    }
    explicitAnalysisGameFormat_ = commit.selection.gameFormat;
    setActivePokerIdentityID(commit.selection.pokerIdentityID);
    // Reads the hero name and folder from the account and sources set above, so it has to follow
    // both.
    syncActiveIdentityState();
    if (auto failure = persistPreferences()) {
        restoreSelectionState(before);
        throw AccountPreferencesError(std::move(*failure));
    }
    // Sent only once the save has succeeded; a failed one has thrown before this.
    importSourcesSaved.send();
}

void AppSettings::setAnalysisGameFormat(GameFormat format) {
    // A format that was never chosen equals no value, so the first choice is stored whichever it
    // is.
    if (explicitAnalysisGameFormat_ == format) return;
    const auto before = explicitAnalysisGameFormat_;
    explicitAnalysisGameFormat_ = format;
    changed.send();
    // The earlier value is optional, so undoing a first choice returns to no format at all.
    persistOrUndo([&] { explicitAnalysisGameFormat_ = before; });
}

void AppSettings::setOxaMemoryDreamingEnabled(bool enabled) {
    if (oxaMemoryDreamingEnabled_ == enabled) return;
    oxaMemoryDreamingEnabled_ = enabled;
    changed.send();
    persistPreferences(); // the failure is logged there; the switch keeps the new value
}

std::optional<std::string> AppSettings::storeOxaParticipationState(OxaParticipationState state) {
    const OxaParticipationState stored = restingState(state);
    // Compared after restingState: asking for live while listen is stored changes nothing, sends
    // no signal and saves nothing.
    if (stored == oxaParticipationState_) return std::nullopt;
    oxaParticipationState_ = stored;
    changed.send();
    // On failure the new state stays in force and the message goes to the caller.
    return persistPreferences();
}

// Changes memory only; the value reaches the file with the next save that another change makes.
void AppSettings::setOxaLiveModeConsentAccepted(bool accepted) {
    oxaLiveModeConsentAccepted_ = accepted;
    changed.send();
}

std::optional<AnalysisScope> AppSettings::analysisScope() const {
    if (!explicitAnalysisGameFormat_) return std::nullopt;
    if (const auto identity = activePokerIdentity())
        return AnalysisScope::forIdentity(*identity, *explicitAnalysisGameFormat_);
    // The legacy scope applies only while no repository is set and no account id is stored. An id
    // whose account cannot be found gives no scope at all, rather than one built from the hero
    // name.
    if (!activePokerIdentityID_ && !identityRepository_)
        return AnalysisScope::legacy(activeHeroUsername_, *explicitAnalysisGameFormat_);
    return std::nullopt;
}

std::optional<std::filesystem::path> AppSettings::handHistoryDirectoryForIdentity(const PokerIdentityID& id) const {
    // The active account answers from the live field; the others answer from their saved sources.
    if (activePokerIdentityID_ == id) return handHistoryDirectory_;
    for (const ImportSetupContext& context : configuredImportContexts())
        if (context.pokerIdentityID() == id) return context.handHistoryDirectory;
    return std::nullopt;
}

std::vector<ImportSetupContext> AppSettings::configuredImportContexts() const {
    std::vector<ImportSetupContext> contexts;
    for (const PokerImportSource& source : pokerImportSources_) {
        const PokerIdentity* identity = identityWithID(source.pokerIdentityID);
        // Sources whose account is not in the list, and those without a folder, are passed over
        // but stay stored, so there can be fewer contexts than sources.
        if (!identity) continue;
        const auto folder = directoryURL(source);
        if (!folder) continue;
        contexts.push_back({identity->heroUsername(), folder, *identity, identity->site});
    }
    return contexts;
}

// --- drafts

ImportSetupDraft AppSettings::importSetupDraft() const {
    // Without an account the draft still carries the stored hero name and folder, with PokerStars
    // as the site.
    const auto identity = activePokerIdentity();
    return {activeHeroUsername_, handHistoryDirectory_, identity,
            identity ? identity->site : PokerSiteID::pokerStars};
}

OxaSettingsDraft AppSettings::oxaSettingsDraft() const {
    return {oxaMicrophoneSelection_, oxaQuickVoiceShortcut_, oxaLiveModeEnabled_};
}

std::optional<std::string> AppSettings::applyOxaSettings(const OxaSettingsDraft& draft) {
    oxaMicrophoneSelection_ = draft.microphoneSelection;
    oxaQuickVoiceShortcut_ = draft.quickVoiceShortcut;
    oxaLiveModeEnabled_ = draft.liveModeEnabled;
    changed.send();
    // The draft's values stay in force when the save fails; the caller gets the message and
    // nothing is put back.
    return persistPreferences();
}

// --- onboarding

bool AppSettings::hasSeededOnboardingMemory() const {
    // Either sign is enough: the flag, or at least one stored hero name with the flag still false.
    return hasSeededOnboardingMemoryFlag_ || !seededOnboardingMemoryHeroes_.empty();
}

OnboardingPreferences AppSettings::onboardingPreferences() const {
    return {hasCompletedOnboarding_, onboardingIntent_, statedPlayerProfile_, hasSeededOnboardingMemory()};
}

void AppSettings::saveStatedProfile(const StatedPlayerProfile& profile) {
    const StatedPlayerProfile before = statedPlayerProfile_;
    statedPlayerProfile_ = profile;
    changed.send();
    persistOrUndo([&] { statedPlayerProfile_ = before; });
}

void AppSettings::markOnboardingCompleted() {
    if (hasCompletedOnboarding_) return;
    hasCompletedOnboarding_ = true;
    changed.send();
    // The early return above proves the old value was false, so no copy is needed for the undo.
    persistOrUndo([&] { hasCompletedOnboarding_ = false; });
}

void AppSettings::markOnboardingMemorySeeded() {
    if (hasSeededOnboardingMemory()) return;
    hasSeededOnboardingMemoryFlag_ = true;
    changed.send();
    // The combined check above was false, so the flag itself was false too.
    persistOrUndo([&] { hasSeededOnboardingMemoryFlag_ = false; });
}

void AppSettings::completeOnboarding(const OnboardingCompletion& completion) {
    // These copies cover the fields outside the selection, which captureSelectionState does not
    // hold.
    const bool completedBefore = hasCompletedOnboarding_;
    const auto intentBefore = onboardingIntent_;
    const StatedPlayerProfile profileBefore = statedPlayerProfile_;
    const bool seededBefore = hasSeededOnboardingMemoryFlag_;
    const bool learningBefore = oxaMemoryDreamingEnabled_;

    const auto& scope = completion.selectedScope;
    if (scope && scope->pokerIdentityID && identityRepository_) {
        pokerIdentities_ = identityRepository_->fetchIdentities();
        changed.send();
    }
    // Taken after the fetch, so the undo keeps the fresh account list.
    const SelectionState selectionBefore = captureSelectionState();
    if (scope) {
        const AnalysisSelection selection(*scope, analysisSelection());
        // Checked before the selection or an onboarding field changes, so this error needs no
        // undo.
        if (selection.pokerIdentityID && !identityWithID(*selection.pokerIdentityID))
            throw AccountPreferencesError(accountNotFoundText);
        explicitAnalysisGameFormat_ = selection.gameFormat;
        setActivePokerIdentityID(selection.pokerIdentityID);
        syncActiveIdentityState();
    }

    hasCompletedOnboarding_ = true;
    onboardingIntent_ = completion.intent;
    statedPlayerProfile_ = completion.statedProfile;
    // Can only switch the flag on; a completion without seeding leaves an earlier true in place.
    if (completion.memorySeeded) hasSeededOnboardingMemoryFlag_ = true;
    // An absent choice keeps the current switch, while a stated false turns it off.
    if (completion.memoryLearningEnabled) oxaMemoryDreamingEnabled_ = *completion.memoryLearningEnabled;
    changed.send();

    persistOrUndo([&] {
        hasCompletedOnboarding_ = completedBefore;
        onboardingIntent_ = intentBefore;
        statedPlayerProfile_ = profileBefore;
        hasSeededOnboardingMemoryFlag_ = seededBefore;
        oxaMemoryDreamingEnabled_ = learningBefore;
        // Comes last because it sends signals, and listeners should find the onboarding fields
        // already back at their old values.
        restoreSelectionState(selectionBefore);
    });
}

} // namespace oxa
