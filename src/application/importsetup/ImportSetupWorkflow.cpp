/*
 * Runs an import from a chosen folder or file to the published result: detect the site, preflight
 * the source, settle the account, import, then publish feedback and result. Each run takes a
 * ticket, and after waiting for background work or the import it checks that ticket before it
 * touches state, so a newer run takes over cleanly. When the player must answer something, the run
 * ends without a result and leaves a pending question; prepareIdentityAndImport, runImport or
 * nameNewAccount resumes from it. Site detection and the preflight run in the background.
 */
#include "application/importsetup/ImportSetupWorkflow.h"

#include "application/import/ImportFeedbackPresenter.h"
#include "application/import/ImportPreflightPrompt.h"
#include "application/importsetup/AddPokerAccountPresentation.h"
#include "application/importsetup/ImportWorkflowPresenter.h"
#include "application/importsetup/MixedPokerSitesError.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "domain/identity/HeroNames.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "support/Log.h"
#include "support/Text.h"

#include <algorithm>
#include <set>

namespace oxa {

namespace {

ImportOperation operationOf(const ImportSetupSource& source) {
    return source.isSingleFile() ? ImportOperation::singleFileImport : ImportOperation::directoryScan;
}

bool isBlank(const std::optional<std::string>& text) {
    return !nonEmptyTrimmed(text);
}

// The dashboard after an import, read for the scope the import filled. Everything it needs is
// a copy: it runs inside the import, after the operation that started it may have ended.
QCoro::Task<std::optional<DashboardSnapshot>> loadSnapshot(bool isNew, AnalysisScopeResolver scopeResolver,
                                                           std::optional<PokerIdentity> identity,
                                                           std::optional<std::string> heroUsername,
                                                           std::optional<GameFormat> gameFormat,
                                                           ImportSetupEnvironment::DashboardReader readDashboard,
                                                           DirectoryScanSummary summary) {
    // A new account that received no hands is discarded by runImportOf, so there is no dashboard
    // to read for it.
    if (isNew && summary.handsImported <= 0) co_return std::nullopt;
    // Without an identity the hero name decides the scope. With one, a given format is taken as it
    // is; otherwise the first entry of allGameFormats that has a candidate scope for the identity
    // wins, and cash is the fallback when none has.
    auto resolveScope = [=]() -> std::optional<AnalysisScope> {
        if (!identity) return scopeResolver.resolveScope(heroUsername);
        if (gameFormat) return AnalysisScope::forIdentity(*identity, *gameFormat);
        for (const GameFormat format : allGameFormats) {
            if (!scopeResolver.identityCandidateScopes(*identity, {format}).empty())
                return AnalysisScope::forIdentity(*identity, format);
        }
        return AnalysisScope::forIdentity(*identity, GameFormat::cash);
    };
    auto resolving = runInBackground(std::move(resolveScope));
    std::optional<AnalysisScope> scope = co_await std::move(resolving);
    auto reading = readDashboard(std::move(scope), std::move(summary));
    co_return co_await std::move(reading);
}

} // namespace

ImportSetupWorkflow::ImportSetupWorkflow() = default;

// Raising the counter makes earlier tickets stale: a run still suspended sees on resuming that it
// is no longer current and leaves the state to the newer one. alive_ goes into the ticket so that
// a resumed run can also tell that the workflow itself is gone.
ImportSetupWorkflow::Ticket ImportSetupWorkflow::beginOperation() {
    return Ticket{alive_, ++generation_};
}

// One question at a time, in this order: the name of a new account, the screen name, the choice
// between accounts. The first pending account can supply the site for the last one because
// resolveSite collects accounts of a single site.
std::optional<ImportSetupWorkflow::Question> ImportSetupWorkflow::currentQuestion() const {
    if (pendingNewAccount_) return Question{Question::Kind::accountName, pendingNewAccount_->site};
    if (pendingHeroSwitch_ && screenNameSite_) return Question{Question::Kind::screenName, *screenNameSite_};
    if (!pendingDestinations_.empty()) return Question{Question::Kind::account, pendingDestinations_.front().site};
    return std::nullopt;
}

// The player's current answer as a context: the last requested context with the chosen name in
// place of its hero. A call to selectDetectedHero therefore changes what this returns.
std::optional<ImportSetupContext> ImportSetupWorkflow::heroSwitchContext() const {
    if (!pendingHeroSwitch_ || !requestedContext_) return std::nullopt;
    return requestedContext_->withHeroUsername(pendingHeroSwitch_->detectedHero);
}

// A context can be committed when no scan is running, no question is open and, on PokerStars, a
// hero name is present. Whether a folder was checked is decided last.
bool ImportSetupWorkflow::canCommit(const std::optional<ImportSetupContext>& context) const {
    if (!context) return false;
    if (context->site == PokerSiteID::pokerStars && isBlank(context->heroUsername)) return false;
    if (isScanning_ || pendingHeroSwitch_ || !pendingDestinations_.empty() || pendingNewAccount_) return false;
    // Without a folder there is nothing to validate. With one, the context must equal the
    // validated one, so a hero or folder changed since the scan is refused until a new scan
    // accepts it.
    if (!context->handHistoryDirectory) return true;
    return validatedDirectoryContext_ && *validatedDirectoryContext_ == *context;
}

// Builds a commit from the result and the current selection and saves it. Null means that there
// was nothing to commit, and save is then not called. An exception from any of these steps is
// passed on to the caller after the state has been corrected.
std::optional<ImportCommit> ImportSetupWorkflow::makeCommit(const ImportWorkflowResult& result,
                                                            const std::function<AnalysisSelection()>& currentSelection,
                                                            const std::function<void(const ImportCommit&)>& save) {
    try {
        const AnalysisSelection selection = currentSelection();
        std::optional<ImportCommit> commit = ImportCommit::make(result, selection);
        if (!commit) return std::nullopt;
        save(*commit);
        return commit;
    } catch (...) {
        // Without the validated context canCommit refuses the folder until another scan, so a
        // result that could not be saved does not go on looking accepted.
        assign(validatedDirectoryContext_, std::nullopt);
        assign(lastResult_, std::nullopt);
        assign(feedback_, ImportWorkflowPresenter::saveFailedFeedback(result.source && result.source->isSingleFile()));
        throw;
    }
}

// Clears what is shown and what is pending but takes no ticket, so by itself it does not make a
// suspended run stale; addAccount calls beginOperation first for that. The requested and validated
// contexts are kept.
void ImportSetupWorkflow::reset() {
    assign(scanSummary_, std::nullopt);
    assign(feedback_, std::nullopt);
    assign(isScanning_, false);
    assign(lastResult_, std::nullopt);
    assign(workSource_, std::nullopt);
    cancelPending();
}

// Drops the pending questions together with what is needed to resume them. An answer that arrives
// afterwards finds no request, no offered account or no new account, and ends without a result.
void ImportSetupWorkflow::cancelPending() {
    pendingRequest_.reset();
    assign(pendingHeroSwitch_, std::nullopt);
    assign(pendingDestinations_, std::vector<PokerIdentity>{});
    pendingDestinationContext_.reset();
    assign(pendingNewAccount_, std::nullopt);
}

void ImportSetupWorkflow::showFeedback(ImportFeedback feedback) { assign(feedback_, std::move(feedback)); }

// Accepts only a name from the offered list, compared exactly and with its case. Any other name,
// or a call with no open question, leaves the state as it is.
void ImportSetupWorkflow::selectDetectedHero(const std::string& name) {
    if (!pendingHeroSwitch_) return;
    const auto& offered = pendingHeroSwitch_->availableHeroes;
    if (std::find(offered.begin(), offered.end(), name) == offered.end()) return;
    PendingHeroSwitchConfirmation switched = *pendingHeroSwitch_;
    switched.detectedHero = name;
    assign(pendingHeroSwitch_, std::move(switched));
}

// Stops early when the context names a stored PokerStars account and the preflight is not ready
// for it. False means that the feedback is already set and the caller must end the run.
bool ImportSetupWorkflow::checkStoredAccount(const ImportPreflightResult& preflight, const ImportSetupContext& context,
                                             const ImportSetupEnvironment& environment) {
    if (!context.pokerIdentity) return true;
    std::optional<PokerIdentity> stored;
    try {
        stored = environment.identities->fetchIdentity(context.pokerIdentity->id);
    } catch (const std::exception& error) {
        // The import's own ownership checks still guard the hands; the lookup only decides
        // whether to stop early.
        log::category("ImportSetup")->warn("The poker account could not be looked up: {}", error.what());
        return true;
    }
    // An account that resolveSite or nameNewAccount has just generated is not stored yet, so there
    // is nothing to hold the preflight against.
    if (!stored) return true;
    if (context.site == PokerSiteID::pokerStars && !preflight.status.isReady()) {
        assign(feedback_, ImportWorkflowPresenter::heroMismatchFeedback());
        return false;
    }
    return true;
}

// Decides whether the import may go on at once. True also clears an open screen-name question.
// False means the caller must stop: either a question is now pending or the feedback says why the
// source was refused.
bool ImportSetupWorkflow::evaluatePreflight(const ImportPreflightResult& preflight, const ImportSetupSource& source,
                                            PokerSiteID site, bool askScreenName,
                                            const std::optional<std::string>& committedScreenName,
                                            const ImportSetupEnvironment& environment) {
    // currentQuestion asks for the screen name only when this site is set, so it is recorded
    // before a switch can become pending.
    screenNameSite_ = site;

    // When the screen name is to be asked this branch returns false in each case: even a single
    // detected name is put to the player and not taken silently.
    if (askScreenName) {
        assign(scanSummary_, std::nullopt);
        // The result of preferredHero is dereferenced below, so that step must stay limited to a
        // list with at least one name.
        if (!preflight.detectedHeroes.empty()) {
            // prepareIdentityAndImport takes the source from here once the player has answered;
            // without it the answer would have no effect.
            pendingRequest_ = source;
            const std::string committed = committedScreenName.value_or(std::string());
            assign(pendingHeroSwitch_,
                   PendingHeroSwitchConfirmation{
                       *ImportWorkflowPresenter::preferredHero(preflight.detectedHeroes, committedScreenName),
                       preflight.detectedHeroes, committed, std::string(ImportWorkflowPresenter::screenNameScopeNote)});
            assign(feedback_, std::nullopt);
        } else {
            pendingRequest_.reset();
            assign(pendingHeroSwitch_, std::nullopt);
            // Files refused for their format hold no names to read; they are not said to lack
            // "Dealt to" lines.
            assign(feedback_, preflight.refusedFiles.empty()
                                  ? ImportWorkflowPresenter::noScreenNamesFeedback()
                                  : ImportWorkflowPresenter::refusedFilesFeedback(source.isSingleFile(),
                                                                                  preflight.refusedFiles));
        }
        return false;
    }

    // No prompt means the status does not stand in the way of the import.
    const std::optional<ImportPreflightPrompt> blocked = prompt(preflight.status);
    if (!blocked) {
        pendingRequest_.reset();
        assign(pendingHeroSwitch_, std::nullopt);
        return true;
    }
    environment.reporter->preflightBlocked(operationOf(source), blocked->telemetryReason);
    // A prompt that proposes another hero keeps the source, so that the answer can resume the
    // import. One without a proposal leaves nothing to resume, and the player has to start again.
    // Only the proposed name is offered here, unlike the full list of detected names above.
    if (blocked->switchHero) {
        pendingRequest_ = source;
        assign(pendingHeroSwitch_,
               PendingHeroSwitchConfirmation::make(*blocked->switchHero, blocked->committedHero,
                                                   std::vector<std::string>{*blocked->switchHero},
                                                   blocked->confirmationMessage));
    } else {
        pendingRequest_.reset();
        assign(pendingHeroSwitch_, std::nullopt);
    }
    assign(feedback_, blocked->feedback);
    return false;
}

// Finds the site of the source and returns the context with the account and hero that belong to
// it. Null tells the caller to stop: the ticket is stale, the feedback is set, or the player must
// choose an account. Errors from the inspector and MixedPokerSitesError go through to importFrom,
// which turns them into feedback.
QCoro::Task<std::optional<ImportSetupContext>> ImportSetupWorkflow::resolveSite(ImportSetupContext context,
                                                                                ImportSetupSource source,
                                                                                ImportSetupEnvironment environment,
                                                                                Ticket ticket) {
    const std::optional<PokerSiteID> preferred =
        context.pokerIdentity ? std::optional<PokerSiteID>(context.pokerIdentity->site) : std::nullopt;
    // The background lambdas capture these copies and not the workflow, so their work does not
    // depend on it staying alive.
    const std::shared_ptr<HandHistorySourceInspecting> inspector = environment.inspector;
    const std::filesystem::path url = source.url();

    std::optional<PokerSiteID> site;
    if (source.isSingleFile()) {
        auto detecting = runInBackground([inspector, url] { return inspector->detectFileSite(url); });
        site = co_await std::move(detecting);
    } else {
        auto detecting = runInBackground([inspector, url] { return inspector->detectDirectorySites(url); });
        const std::set<PokerSiteID> sites = co_await std::move(detecting);
        if (!isAlive(ticket) || !isCurrent(ticket)) co_return std::nullopt;
        // For a folder with sites A and B, an account of A settles on A, while an account of C or
        // no account at all gives MixedPokerSitesError. For a folder with only B and an account of
        // A, B is taken here and refused further down as a different site.
        if (preferred && sites.contains(*preferred))
            site = preferred;
        else if (sites.size() > 1)
            throw MixedPokerSitesError();
        else if (sites.size() == 1)
            site = *sites.begin();
    }
    if (!isAlive(ticket) || !isCurrent(ticket)) co_return std::nullopt;
    // A source whose site is not recognised is not refused here: the context goes on unchanged and
    // the preflight judges it.
    if (!site) co_return context;

    if (!context.pokerIdentity) {
        // PokerStars accounts are recognised by screen name, so the context stays without an
        // account and prepareIdentity finds or creates it later.
        if (*site == PokerSiteID::pokerStars)
            co_return ImportSetupContext{context.heroUsername, context.handHistoryDirectory, std::nullopt,
                                         PokerSiteID::pokerStars};
        std::vector<PokerIdentity> accounts;
        for (PokerIdentity& identity : environment.identities->fetchIdentities())
            if (identity.site == *site) accounts.push_back(std::move(identity));
        // Several accounts of the site leave the choice to the player. The source and the context
        // are put aside together, because runImport needs the context and prepareIdentityAndImport
        // the source.
        if (accounts.size() > 1) {
            pendingRequest_ = source;
            pendingDestinationContext_ = context;
            assign(pendingDestinations_, std::move(accounts));
            assign(feedback_, std::nullopt);
            co_return std::nullopt;
        }
        // Stored only with the first hands the import stores for it.
        PokerIdentity account = accounts.size() == 1
                                    ? accounts.front()
                                    : PokerIdentity{PokerIdentityID::generate(), *site,
                                                    std::string(displayName(*site)), std::nullopt};
        // Hero and account come from the one stored account or the newly generated one; only the
        // folder is kept from the incoming context.
        co_return ImportSetupContext{account.heroUsername(), context.handHistoryDirectory, account, *site};
    }

    const PokerIdentity& account = *context.pokerIdentity;
    // An account the caller chose is not exchanged for one of the detected site; the run stops
    // with feedback.
    if (account.site != *site) {
        assign(feedback_, ImportWorkflowPresenter::differentSiteFeedback(*site));
        co_return std::nullopt;
    }
    // On PokerStars the account's known nickname takes precedence over the name in the context,
    // which serves only when the account has none.
    std::optional<std::string> hero;
    if (*site == PokerSiteID::pokerStars)
        hero = account.knownExportedNickname ? account.knownExportedNickname : context.heroUsername;
    else
        hero = account.heroUsername();
    co_return ImportSetupContext{std::move(hero), context.handHistoryDirectory, account, *site};
}

// Starts a folder import. The earlier validation is dropped first, so canCommit cannot accept a
// folder whose new scan has not passed its preflight.
ImportSetupWorkflow::Task ImportSetupWorkflow::scan(ImportSetupContext context, bool detectScreenName,
                                                    std::optional<GameFormat> gameFormat,
                                                    ImportSetupEnvironment environment) {
    const Ticket ticket = beginOperation();
    assign(validatedDirectoryContext_, std::nullopt);
    assign(lastResult_, std::nullopt);
    cancelPending();
    assign(requestedContext_, context);
    assign(workSource_, context.handHistoryDirectory
                            ? std::optional(ImportSetupSource::directory(*context.handHistoryDirectory))
                            : std::nullopt);
    assign(isScanning_, true);
    assign(feedback_, ImportWorkflowPresenter::scanningFeedback());

    // A scan without a folder ends here, but it has already made older runs stale and dropped
    // their questions.
    if (!context.handHistoryDirectory) {
        environment.reporter->preflightBlocked(ImportOperation::directoryScan, "directory_required");
        assign(feedback_, ImportWorkflowPresenter::folderRequiredFeedback());
        assign(isScanning_, false);
        co_return std::nullopt;
    }
    // Built in a statement of its own because context is moved in the call below: the order in
    // which arguments are evaluated is not fixed, so its folder must be read before.
    ImportSetupSource folder = ImportSetupSource::directory(*context.handHistoryDirectory);
    auto importing =
        importFrom(std::move(folder), std::move(context), detectScreenName, gameFormat, std::move(environment), ticket);
    co_return co_await std::move(importing);
}

// Starts the import of one file. Unlike scan it leaves the validated folder context alone, so a
// folder accepted earlier can still be committed afterwards.
ImportSetupWorkflow::Task ImportSetupWorkflow::importFile(std::filesystem::path file, ImportSetupContext context,
                                                          bool detectScreenName, std::optional<GameFormat> gameFormat,
                                                          ImportSetupEnvironment environment) {
    const Ticket ticket = beginOperation();
    cancelPending();
    assign(lastResult_, std::nullopt);
    assign(requestedContext_, context);
    assign(workSource_, ImportSetupSource::singleFile(file));
    assign(isScanning_, true);

    auto importing = importFrom(ImportSetupSource::singleFile(std::move(file)), std::move(context), detectScreenName,
                                gameFormat, std::move(environment), ticket);
    co_return co_await std::move(importing);
}

// The common path of scan and importFile: resolve the site, preflight, decide, import. The caller
// has set isScanning_; a current run clears it on each way out, while a stale one leaves it to the
// operation that replaced it.
ImportSetupWorkflow::Task ImportSetupWorkflow::importFrom(ImportSetupSource source, ImportSetupContext context,
                                                          bool detectScreenName, std::optional<GameFormat> gameFormat,
                                                          ImportSetupEnvironment environment, Ticket ticket) {
    const std::filesystem::path url = source.url();
    const bool isFolder = !source.isSingleFile();

    std::optional<ImportSetupContext> resolved;
    ImportPreflightResult preflight;
    bool detect = false;
    // The exception is kept and handled after the try block, so that the ticket is checked before
    // any feedback is set, on failure just as on success.
    std::exception_ptr failure;
    try {
        auto resolving = resolveSite(context, source, environment, ticket);
        resolved = co_await std::move(resolving);
        if (isAlive(ticket) && isCurrent(ticket) && resolved) {
            // A PokerStars context with a blank hero turns detection on even when the caller
            // passed false, since there is no name to check the hands against.
            detect = detectScreenName || (resolved->site == PokerSiteID::pokerStars && isBlank(resolved->heroUsername));
            auto checking = runInBackground([inspector = environment.inspector, url, isFolder,
                                             hero = resolved->heroUsername, detect, identity = resolved->pokerIdentity] {
                return isFolder ? inspector->preflightDirectory(url, hero, detect, identity)
                                : inspector->preflightFile(url, hero, detect, identity);
            });
            preflight = co_await std::move(checking);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // isAlive is asked before isCurrent, because the workflow may have been destroyed while the
    // background work ran.
    if (!isAlive(ticket) || !isCurrent(ticket)) co_return std::nullopt;
    if (failure) {
        const std::string_view title =
            isFolder ? ImportWorkflowPresenter::folderScanFailedTitle : ImportWorkflowPresenter::fileImportFailedTitle;
        assign(feedback_, environment.errorFeedback(std::string(title), failure));
        assign(isScanning_, false);
        co_return std::nullopt;
    }
    // resolveSite has already set its feedback or its question, so only the scanning flag is left
    // to clear.
    if (!resolved) {
        assign(isScanning_, false);
        co_return std::nullopt;
    }

    // Detection alone does not lead to a question. nameNewAccount, for example, also passes true,
    // but its site is not PokerStars and the preflight status is evaluated as usual.
    const bool askScreenName = detect && resolved->site == PokerSiteID::pokerStars;
    // The order counts: when checkStoredAccount refuses, evaluatePreflight is skipped, so the
    // mismatch feedback is not overwritten, no question is opened and no blocked import is
    // reported.
    if (!checkStoredAccount(preflight, *resolved, environment) ||
        !evaluatePreflight(preflight, source, resolved->site, askScreenName, resolved->heroUsername, environment)) {
        assign(isScanning_, false);
        co_return std::nullopt;
    }

    // The preflight has accepted the folder under this context. After a successful import
    // runImportOf replaces it with a context built from the account that was used.
    if (isFolder) assign(validatedDirectoryContext_, *resolved);
    auto running = runImportOf(source, *resolved, gameFormat, environment, ticket);
    std::optional<ImportWorkflowResult> result = co_await std::move(running);
    if (!isAlive(ticket) || !isCurrent(ticket)) co_return std::nullopt;
    assign(isScanning_, false);
    co_return result;
}

// Adds an account from a source whose site is still unknown. PokerStars goes straight on to an
// import that asks for the screen name; any other site waits for a name through nameNewAccount.
// SiteNotDetected comes with feedback already set, for a failed detection as well as for no site
// or several.
QCoro::Task<ImportSetupWorkflow::AddAccountOutcome> ImportSetupWorkflow::addAccount(ImportSetupSource source,
                                                                                    std::optional<GameFormat> gameFormat,
                                                                                    ImportSetupEnvironment environment) {
    const Ticket ticket = beginOperation();
    reset();
    assign(workSource_, source);
    assign(isScanning_, true);

    std::set<PokerSiteID> sites;
    std::exception_ptr failure;
    try {
        const std::shared_ptr<HandHistorySourceInspecting> inspector = environment.inspector;
        const std::filesystem::path url = source.url();
        if (source.isSingleFile()) {
            auto detecting = runInBackground([inspector, url] { return inspector->detectFileSite(url); });
            const std::optional<PokerSiteID> site = co_await std::move(detecting);
            if (site) sites.insert(*site);
        } else {
            auto detecting = runInBackground([inspector, url] { return inspector->detectDirectorySites(url); });
            sites = co_await std::move(detecting);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer operation owns the state now; this one published nothing.
    if (!isAlive(ticket) || !isCurrent(ticket)) co_return AddAccountOutcome{AddAccountOutcome::Scanned{}};
    // Only the detection has ended; scan and importFile set the flag again for their own work.
    assign(isScanning_, false);

    if (failure) {
        assign(feedback_, environment.errorFeedback(std::string(ImportWorkflowPresenter::siteNotDetectedTitle), failure));
        co_return AddAccountOutcome{AddAccountOutcome::SiteNotDetected{}};
    }
    // There is no account that could give one site preference, as in resolveSite, so a folder with
    // two sites is refused just like one with none. Only the message differs.
    if (sites.size() != 1) {
        assign(feedback_, ImportWorkflowPresenter::failureFeedback(
                              std::string(ImportWorkflowPresenter::siteNotDetectedTitle),
                              sites.empty() ? ImportWorkflowPresenter::chooseSourceMessage()
                                            : std::string(ImportWorkflowPresenter::mixedSitesMessage)));
        co_return AddAccountOutcome{AddAccountOutcome::SiteNotDetected{}};
    }

    const PokerSiteID site = *sites.begin();
    if (site == PokerSiteID::pokerStars) {
        // The calls below take tickets of their own, so the one taken above is stale from then on
        // and must not be used for further state changes. With detection on they normally stop at
        // the screen-name question, and the outcome then carries no result.
        std::optional<ImportWorkflowResult> result;
        if (source.isSingleFile()) {
            auto importing = importFile(source.url(), ImportSetupContext{std::string(), std::nullopt, std::nullopt, site},
                                        true, gameFormat, environment);
            result = co_await std::move(importing);
        } else {
            auto scanning = scan(ImportSetupContext{std::string(), source.url(), std::nullopt, site}, true, gameFormat,
                                 environment);
            result = co_await std::move(scanning);
        }
        co_return AddAccountOutcome{AddAccountOutcome::Scanned{std::move(result)}};
    }

    // The site and the source are what nameNewAccount needs to start the import once a name is
    // given.
    PendingNewAccount pending{site, source};
    assign(pendingNewAccount_, pending);
    co_return AddAccountOutcome{AddAccountOutcome::AwaitingName{std::move(pending)}};
}

// Answers the question for a new account's name. A rejected name sets feedback but keeps the
// pending account, so the player can try again; an accepted one uses it up and starts the import.
ImportSetupWorkflow::Task ImportSetupWorkflow::nameNewAccount(std::string name, std::optional<GameFormat> gameFormat,
                                                              ImportSetupEnvironment environment) {
    if (!pendingNewAccount_) co_return std::nullopt;
    // A copy is needed because the member is cleared below, before its site and source have been
    // used.
    const PendingNewAccount pending = *pendingNewAccount_;

    std::vector<std::string> labels;
    try {
        for (const PokerIdentity& identity : environment.identities->fetchIdentities())
            if (identity.site == pending.site) labels.push_back(identity.label);
    } catch (const std::exception& error) {
        log::category("ImportSetup")->warn("The poker accounts could not be listed: {}", error.what());
        // The name is then judged as if the site had no accounts; a failed listing does not hold
        // up the new account.
        labels.clear();
    }

    const AddPokerAccountPresentation presentation = AddPokerAccountPresentation::make(pending.site, name, labels);
    if (!presentation.normalizedName) {
        assign(feedback_, ImportWorkflowPresenter::failureFeedback(
                              presentation.title, presentation.validationMessage.value_or(presentation.placeholder)));
        co_return std::nullopt;
    }

    assign(pendingNewAccount_, std::nullopt);
    // Stored only with the first hands the import stores for it.
    const PokerIdentity account{PokerIdentityID::generate(), pending.site, *presentation.normalizedName, std::nullopt};
    const std::string hero = account.heroUsername();
    if (pending.source.isSingleFile()) {
        auto importing = importFile(pending.source.url(), ImportSetupContext{hero, std::nullopt, account, pending.site},
                                    true, gameFormat, std::move(environment));
        co_return co_await std::move(importing);
    }
    // The import detects the site again, now with the account given, so a source that no longer
    // matches it is refused there.
    auto scanning = scan(ImportSetupContext{hero, pending.source.url(), account, pending.site}, true, gameFormat,
                         std::move(environment));
    co_return co_await std::move(scanning);
}

// Resumes the import that stopped at a question, with the answer in the context. The request is
// used up first, so a second answer does nothing.
ImportSetupWorkflow::Task ImportSetupWorkflow::prepareIdentityAndImport(ImportSetupContext context,
                                                                        std::optional<GameFormat> gameFormat,
                                                                        ImportSetupEnvironment environment) {
    if (!pendingRequest_) co_return std::nullopt;
    const ImportSetupSource source = *pendingRequest_;
    pendingRequest_.reset();
    assign(pendingHeroSwitch_, std::nullopt);

    // A file goes directly to the import, without another site detection or preflight.
    if (source.isSingleFile()) {
        const Ticket ticket = beginOperation();
        assign(requestedContext_, context);
        assign(workSource_, source);
        auto running = runFileImport(source.url(), std::move(context), gameFormat, std::move(environment), ticket);
        co_return co_await std::move(running);
    }
    // A folder is scanned again from the start, because its validation must hold for the context
    // with the answer in it. Detection is off so that the name just given is not asked for again.
    auto scanning = scan(std::move(context), false, gameFormat, std::move(environment));
    co_return co_await std::move(scanning);
}

// Answers the choice between accounts. The destination must match an offered account by its id;
// anything else is ignored and the question stays open.
ImportSetupWorkflow::Task ImportSetupWorkflow::runImport(PokerIdentity destination, std::optional<GameFormat> gameFormat,
                                                         ImportSetupEnvironment environment) {
    const bool offered = std::any_of(pendingDestinations_.begin(), pendingDestinations_.end(),
                                     [&](const PokerIdentity& identity) { return identity.id == destination.id; });
    if (!offered || !pendingDestinationContext_) co_return std::nullopt;
    const ImportSetupContext pending = *pendingDestinationContext_;
    assign(pendingDestinations_, std::vector<PokerIdentity>{});
    pendingDestinationContext_.reset();

    // Hero and site come from the chosen account, and only the folder from the saved context. The
    // source itself is still in pendingRequest_, which resolveSite set together with the list.
    ImportSetupContext context{destination.heroUsername(), pending.handHistoryDirectory, destination, destination.site};
    auto resuming = prepareIdentityAndImport(std::move(context), gameFormat, std::move(environment));
    co_return co_await std::move(resuming);
}

// Finds the site's accounts by their known nickname, ignoring case: "Hero1" and "hero1" count as
// one name. An account without a nickname does not match. The list can hold several accounts, so
// callers must look at its size before they take one.
std::vector<PokerIdentity> ImportSetupWorkflow::accountsOfScreenName(const std::string& name, PokerSiteID site,
                                                                   const ImportSetupEnvironment& environment) {
    std::vector<PokerIdentity> matching;
    for (PokerIdentity& identity : environment.identities->fetchIdentities()) {
        if (identity.site == site && identity.knownExportedNickname &&
            text::equalsIgnoringCase(*identity.knownExportedNickname, name))
            matching.push_back(std::move(identity));
    }
    return matching;
}

// Looks ahead to the account prepareIdentity would find for the name chosen at the moment, without
// changing anything. Null when no question is open, the context already has an account, the site
// is not PokerStars, the name is blank, or no account or more than one matches.
std::optional<PokerIdentity> ImportSetupWorkflow::storedAccountOfAnswer(const ImportSetupEnvironment& environment) const {
    if (!pendingHeroSwitch_ || !requestedContext_ || requestedContext_->pokerIdentity) return std::nullopt;
    const std::optional<std::string> name = nonEmptyTrimmed(pendingHeroSwitch_->detectedHero);
    if (!name || requestedContext_->site != PokerSiteID::pokerStars) return std::nullopt;
    try {
        std::vector<PokerIdentity> matching = accountsOfScreenName(*name, requestedContext_->site, environment);
        if (matching.size() == 1) return std::move(matching.front());
    } catch (const std::exception& error) {
        // The import looks the accounts up again and fails there with its own message.
        log::category("ImportSetup")->warn("The poker accounts could not be listed: {}", error.what());
    }
    return std::nullopt;
}

// Settles which account the hands go to. It does not store a new account but returns it marked as
// new, which lets runImportOf discard it if no hands arrive. Failures are thrown, and runImportOf
// turns them into feedback.
ImportSetupWorkflow::PreparedIdentity ImportSetupWorkflow::prepareIdentity(const ImportSetupContext& context,
                                                                           const ImportSetupEnvironment& environment) {
    const std::optional<std::string> name = nonEmptyTrimmed(context.heroUsername);
    PokerIdentity account;
    if (context.pokerIdentity) {
        account = *context.pokerIdentity;
    } else {
        // Only PokerStars accounts can be found by name here; for any other site the destination
        // must be given.
        if (context.site != PokerSiteID::pokerStars)
            throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::destinationRequired);
        if (!name) throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::missingIdentity);
        std::vector<PokerIdentity> matching = accountsOfScreenName(*name, context.site, environment);
        // One match is used as it is, and none leads to a new account. Two matches fail, because
        // nothing tells which of them should receive the hands.
        if (matching.size() == 1) return {matching.front(), false};
        if (matching.size() > 1) throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::missingIdentity);
        account = PokerIdentity{PokerIdentityID::generate(), PokerSiteID::pokerStars, *name, *name};
    }

    // The stored account replaces the copy in the context, whose label or nickname may differ by
    // now.
    if (std::optional<PokerIdentity> stored = environment.identities->fetchIdentity(account.id))
        return {std::move(*stored), false};
    // A new PokerStars account takes both label and nickname from the screen name, over whatever
    // the context's account held. The nickname is what accountsOfScreenName compares, so once
    // stored the account is found again under that name.
    if (account.site == PokerSiteID::pokerStars) {
        if (!name) throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::missingIdentity);
        account.label = *name;
        account.knownExportedNickname = *name;
    }
    return {std::move(account), true};
}

// Not a coroutine itself: it hands back the task of runImportOf. The arguments are moved into that
// coroutine's own parameters, so they outlast this call.
ImportSetupWorkflow::Task ImportSetupWorkflow::runFileImport(std::filesystem::path file, ImportSetupContext context,
                                                             std::optional<GameFormat> gameFormat,
                                                             ImportSetupEnvironment environment, Ticket ticket) {
    return runImportOf(ImportSetupSource::singleFile(std::move(file)), std::move(context), gameFormat,
                       std::move(environment), ticket);
}

// The import proper, reached after an accepted preflight or, for a file, directly from an answered
// question. It settles the account, imports the hands, then publishes feedback, summary and
// result. Null means that the preparation or the import failed, or that a newer run has taken
// over.
ImportSetupWorkflow::Task ImportSetupWorkflow::runImportOf(ImportSetupSource source, ImportSetupContext context,
                                                           std::optional<GameFormat> gameFormat,
                                                           ImportSetupEnvironment environment, Ticket ticket) {
    const bool isFolder = !source.isSingleFile();
    const ImportOperation operation = operationOf(source);

    pendingRequest_.reset();
    assign(pendingHeroSwitch_, std::nullopt);
    assign(isScanning_, true);
    assign(feedback_, isFolder ? ImportWorkflowPresenter::importingFeedback()
                               : ImportWorkflowPresenter::importingFileFeedback());
    // Reported before the account is prepared, so a folder scan that fails in the preparation
    // still has its start on record.
    environment.reporter->scanStarted(operation);

    PreparedIdentity prepared;
    try {
        prepared = prepareIdentity(context, environment);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (isFolder) {
            assign(feedback_,
                   environment.errorFeedback(std::string(ImportWorkflowPresenter::folderScanFailedTitle), error));
            assign(isScanning_, false);
            environment.reporter->scanFailed(error, ImportOperation::directoryScan, context.site);
        } else {
            assign(feedback_, environment.errorFeedback(
                                  std::string(ImportWorkflowPresenter::accountPreparationFailedTitle), error));
            assign(isScanning_, false);
        }
        co_return std::nullopt;
    }

    // The lambda passes its captures by value to loadSnapshot, whose coroutine keeps its own
    // copies. The task it returns therefore does not depend on the lambda still existing.
    ImportWorkflow<DashboardSnapshot>::SnapshotReader reader =
        [isNew = prepared.isNew, scopeResolver = environment.scopeResolver, identity = prepared.identity,
         hero = context.heroUsername, gameFormat,
         readDashboard = environment.readDashboard](DirectoryScanSummary summary) {
            return loadSnapshot(isNew, scopeResolver, identity, hero, gameFormat, readDashboard, std::move(summary));
        };

    const std::shared_ptr<ImportWorkflow<DashboardSnapshot>> importWorkflow = environment.importWorkflow;
    // After the try block either output or failure is set. The code below relies on this when it
    // dereferences output once failure is ruled out.
    std::optional<ImportWorkflowOutput<DashboardSnapshot>> output;
    std::exception_ptr failure;
    try {
        if (isFolder) {
            auto importing = importWorkflow->importDirectory(source.url(), true, context.heroUsername, prepared.identity,
                                                             std::move(reader));
            output = co_await std::move(importing);
        } else {
            auto importing =
                importWorkflow->importFile(source.url(), context.heroUsername, prepared.identity, std::move(reader));
            output = co_await std::move(importing);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isAlive(ticket) || !isCurrent(ticket)) {
        // The screens belong to the newer operation (or are gone), so nothing is published.
        // A run that stored hands still reports its completion, with its summary and the
        // analysis it ran: the hands are in the database whoever asked last. Only a run that
        // stored nothing is dropped without a word.
        if (!failure && output->summary.handsImported > 0) environment.reporter->scanCompleted(output->summary, operation);
        co_return std::nullopt;
    }
    if (failure) {
        // Only a folder import fails; a file import records its failures in its summary.
        assign(feedback_, environment.errorFeedback(std::string(isFolder ? ImportWorkflowPresenter::folderScanFailedTitle
                                                                         : ImportWorkflowPresenter::fileImportFailedTitle),
                                                    failure));
        assign(isScanning_, false);
        if (isFolder) environment.reporter->scanFailed(failure, ImportOperation::directoryScan, context.site);
        co_return std::nullopt;
    }

    // Refers into output, which must therefore stay in place; only its snapshot is moved out
    // below.
    DirectoryScanSummary& summary = output->summary;
    // If a file brings only duplicates, with 0 hands imported, a new account is discarded and the
    // result carries neither account nor dashboard. The same 0 for a stored account is an ordinary
    // result that keeps its account.
    const bool discarded = prepared.isNew && summary.handsImported == 0;
    ImportWorkflowResult result;
    if (discarded) {
        result = ImportWorkflowResult{summary, std::nullopt, std::nullopt, true, source,
                                      ImportFeedbackPresenter::newAccountFeedback(summary, prepared.identity.site, operation)};
    } else {
        const bool dashboardRefreshed = output->snapshot.has_value();
        result = ImportWorkflowResult{summary, std::move(output->snapshot), prepared.identity, false, source,
                                      ImportFeedbackPresenter::feedback(summary, operation, dashboardRefreshed)};
    }

    assign(feedback_, result.feedback);
    if (isFolder) {
        // The context a later commit is compared with. Normally it is rebuilt from the account
        // that was used, so a request with only a screen name gains its account here. After a
        // discard the account is left out, and the hero is kept only for PokerStars, where it is
        // the player's screen name; elsewhere it would belong to the dropped account.
        ImportSetupContext validated =
            discarded ? ImportSetupContext{context.site == PokerSiteID::pokerStars ? context.heroUsername : std::nullopt,
                                           context.handHistoryDirectory, std::nullopt, context.site}
                      : ImportSetupContext{prepared.identity.heroUsername(), context.handHistoryDirectory,
                                           prepared.identity, prepared.identity.site};
        assign(validatedDirectoryContext_, validated);
        // Takes the same value as the validated context, so that the two compare equal in
        // canCommit.
        assign(requestedContext_, validated);
    }
    assign(scanSummary_, summary);
    assign(lastResult_, result);
    // Cleared after feedback, summary and result are in place, so the end of the scan does not
    // show before its outcome.
    assign(isScanning_, false);

    environment.reporter->scanCompleted(summary, operation);
    // Failures inside a file do not arrive as exceptions but in the summary. With failedFiles 1
    // and importedFiles 0 the error reporter is told as well, in addition to the completion
    // reported above.
    if (!isFolder && !discarded && summary.failedFiles > 0 && summary.importedFiles == 0)
        environment.reporter->singleFileImportFailed(summary, context.site);
    co_return result;
}

} // namespace oxa
