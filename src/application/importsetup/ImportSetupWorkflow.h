#pragma once

#include "application/import/ImportFeedback.h"
#include "application/import/ImportModel.h"
#include "application/import/ImportPreflightResult.h"
#include "application/importsetup/ImportCommit.h"
#include "application/importsetup/ImportSetupContext.h"
#include "application/importsetup/ImportSetupEnvironment.h"
#include "application/importsetup/ImportSetupSource.h"
#include "application/importsetup/ImportWorkflowResult.h"
#include "application/importsetup/PendingHeroSwitchConfirmation.h"
#include "application/importsetup/PendingNewAccount.h"
#include "application/leakanalysis/AnalysisSelection.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/identity/PokerSiteID.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace oxa {

// The state behind every screen and command that connects hand-history files to a poker
// account: adding an account from a folder or a file, scanning an account's folder, importing
// one file, and the three questions such a step can raise (which screen name is the
// player's, which stored account the hands belong to, what a new account is called).
//
// Used on the main thread only. The collaborators come with every operation in an
// ImportSetupEnvironment. Reading, parsing and storing run off the main thread and are
// awaited; the fields change only on the main thread.
//
// Every operation that starts work takes a new generation. When a newer operation has
// started meanwhile, an older one drops what it would publish once its awaited work returns
// and returns none, so a slow earlier import can never overwrite (or be committed in place
// of) the newer one's outcome; an import run that stored hands still reports its completion
// to the reporter. A workflow destroyed while an operation is suspended is never touched
// again by it.
class ImportSetupWorkflow {
public:
    // The question the screens show, with the site it is about.
    struct Question {
        enum class Kind { screenName, account, accountName };
        Kind kind = Kind::screenName;
        PokerSiteID site = PokerSiteID::pokerStars;

        friend bool operator==(const Question&, const Question&) = default;
    };

    // The outcome of adding an account.
    struct AddAccountOutcome {
        struct AwaitingName {
            PendingNewAccount pending;
            friend bool operator==(const AwaitingName&, const AwaitingName&) = default;
        };
        struct Scanned {
            std::optional<ImportWorkflowResult> result;
            friend bool operator==(const Scanned&, const Scanned&) = default;
        };
        struct SiteNotDetected {
            friend bool operator==(const SiteNotDetected&, const SiteNotDetected&) = default;
        };
        std::variant<AwaitingName, Scanned, SiteNotDetected> value;

        friend bool operator==(const AddAccountOutcome&, const AddAccountOutcome&) = default;
    };

    using Task = QCoro::Task<std::optional<ImportWorkflowResult>>;

    ImportSetupWorkflow();
    ImportSetupWorkflow(const ImportSetupWorkflow&) = delete;
    ImportSetupWorkflow& operator=(const ImportSetupWorkflow&) = delete;

    // Called on the main thread right after every assignment of a field the screens show,
    // also when the value did not change.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    bool isScanning() const { return isScanning_; }
    const std::optional<ImportFeedback>& feedback() const { return feedback_; }
    const std::optional<DirectoryScanSummary>& scanSummary() const { return scanSummary_; }
    const std::optional<PendingHeroSwitchConfirmation>& pendingHeroSwitch() const { return pendingHeroSwitch_; }
    const std::vector<PokerIdentity>& pendingDestinations() const { return pendingDestinations_; }
    const std::optional<PendingNewAccount>& pendingNewAccount() const { return pendingNewAccount_; }
    const std::optional<ImportSetupContext>& validatedDirectoryContext() const { return validatedDirectoryContext_; }
    const std::optional<ImportSetupContext>& requestedContext() const { return requestedContext_; }
    const std::optional<ImportWorkflowResult>& lastResult() const { return lastResult_; }
    const std::optional<ImportSetupSource>& pendingRequest() const { return pendingRequest_; }
    const std::optional<PokerSiteID>& screenNameSite() const { return screenNameSite_; }
    // The folder or file of the operation running, or of the last one: what `isScanning` and
    // `feedback` tell of. A folder's card speaks of them only when they are its own.
    const std::optional<ImportSetupSource>& workSource() const { return workSource_; }
    const std::optional<ImportSetupContext>& pendingDestinationContext() const { return pendingDestinationContext_; }

    // The one question to show: a new account's name, else the screen name, else the account.
    std::optional<Question> currentQuestion() const;
    // The requested context with the proposed screen name, while the screen-name question waits.
    std::optional<ImportSetupContext> heroSwitchContext() const;
    // Whether the context may be stored now: it names a screen name where the site needs one,
    // nothing runs or waits for an answer, and a folder was validated by a scan as it is.
    bool canCommit(const std::optional<ImportSetupContext>& context) const;
    // Stores the outcome of a successful import through `save`. None (and nothing saved) when
    // the result holds no commit. When the selection or the save fails, the validated folder
    // and the last result are dropped, the save-failed feedback is shown, and the error is
    // rethrown.
    std::optional<ImportCommit> makeCommit(const ImportWorkflowResult& result,
                                           const std::function<AnalysisSelection()>& currentSelection,
                                           const std::function<void(const ImportCommit&)>& save);
    void reset();
    // Drops every pending question; the feedback stays.
    void cancelPending();
    // Shows feedback that no import of the workflow gave: what an answer that changed nothing
    // did.
    void showFeedback(ImportFeedback feedback);

    // Scans the context's folder. Returns none when it stopped early; the reason is then in
    // `feedback` or a pending question.
    Task scan(ImportSetupContext context, bool detectScreenName, std::optional<GameFormat> gameFormat,
              ImportSetupEnvironment environment);
    // Imports one file.
    Task importFile(std::filesystem::path file, ImportSetupContext context, bool detectScreenName,
                    std::optional<GameFormat> gameFormat, ImportSetupEnvironment environment);
    // Adds an account from a folder or a file: detects the site, then scans (PokerStars) or asks
    // for the new account's name (sites whose exports do not name the player).
    QCoro::Task<AddAccountOutcome> addAccount(ImportSetupSource source, std::optional<GameFormat> gameFormat,
                                              ImportSetupEnvironment environment);
    // Answers the account-name question and imports into the new, not yet stored, account.
    Task nameNewAccount(std::string name, std::optional<GameFormat> gameFormat, ImportSetupEnvironment environment);
    // Accepts the screen-name question (or resumes the waiting source) with the given context.
    Task prepareIdentityAndImport(ImportSetupContext context, std::optional<GameFormat> gameFormat,
                                  ImportSetupEnvironment environment);
    // Answers the account question with one of the offered accounts.
    Task runImport(PokerIdentity destination, std::optional<GameFormat> gameFormat, ImportSetupEnvironment environment);

    // Moves the screen-name question's proposal to another offered name (exact text).
    void selectDetectedHero(const std::string& name);
    // The stored account that accepting the screen-name question would import into, when the
    // question came without one (a source added as a new account) and the proposed name is
    // the screen name of exactly one stored account of the site; else none. Its folder is then
    // the one a folder import would replace.
    std::optional<PokerIdentity> storedAccountOfAnswer(const ImportSetupEnvironment& environment) const;

    // The checks between a preflight and its import. False means the reason is published and
    // the caller only ends its operation. Synchronous; never throw.
    bool checkStoredAccount(const ImportPreflightResult& preflight, const ImportSetupContext& context,
                            const ImportSetupEnvironment& environment);
    bool evaluatePreflight(const ImportPreflightResult& preflight, const ImportSetupSource& source, PokerSiteID site,
                           bool askScreenName, const std::optional<std::string>& committedScreenName,
                           const ImportSetupEnvironment& environment);

private:
    struct PreparedIdentity {
        PokerIdentity identity;
        bool isNew = false;
    };

    // What an awaiting operation checks before it touches the workflow again.
    struct Ticket {
        std::weak_ptr<int> alive;
        uint64_t generation = 0;
    };
    Ticket beginOperation();
    bool isCurrent(const Ticket& ticket) const { return ticket.generation == generation_; }
    static bool isAlive(const Ticket& ticket) { return !ticket.alive.expired(); }

    QCoro::Task<std::optional<ImportSetupContext>> resolveSite(ImportSetupContext context, ImportSetupSource source,
                                                               ImportSetupEnvironment environment, Ticket ticket);
    // Site detection, preflight, the two checks and the import run of a scan or file import.
    Task importFrom(ImportSetupSource source, ImportSetupContext context, bool detectScreenName,
                    std::optional<GameFormat> gameFormat, ImportSetupEnvironment environment, Ticket ticket);
    Task runFileImport(std::filesystem::path file, ImportSetupContext context, std::optional<GameFormat> gameFormat,
                       ImportSetupEnvironment environment, Ticket ticket);
    // The import run of a folder or a file: prepares the account, imports, reads the
    // dashboard and publishes the result.
    Task runImportOf(ImportSetupSource source, ImportSetupContext context, std::optional<GameFormat> gameFormat,
                     ImportSetupEnvironment environment, Ticket ticket);
    static PreparedIdentity prepareIdentity(const ImportSetupContext& context, const ImportSetupEnvironment& environment);
    // The stored accounts of the site whose screen name is `name`, ignoring letter case. Throws
    // the repository's errors.
    static std::vector<PokerIdentity> accountsOfScreenName(const std::string& name, PokerSiteID site,
                                                           const ImportSetupEnvironment& environment);

    template <class T, class U>
    void assign(T& field, U&& value) {
        field = std::forward<U>(value);
        if (onChange_) onChange_();
    }

    bool isScanning_ = false;
    std::optional<ImportFeedback> feedback_;
    std::optional<DirectoryScanSummary> scanSummary_;
    std::optional<PendingHeroSwitchConfirmation> pendingHeroSwitch_;
    std::vector<PokerIdentity> pendingDestinations_;
    std::optional<PendingNewAccount> pendingNewAccount_;
    std::optional<ImportSetupContext> validatedDirectoryContext_;
    std::optional<ImportSetupContext> requestedContext_;
    std::optional<ImportWorkflowResult> lastResult_;
    std::function<void()> onChange_;
    std::optional<ImportSetupSource> pendingRequest_;
    std::optional<ImportSetupSource> workSource_;
    std::optional<PokerSiteID> screenNameSite_;
    std::optional<ImportSetupContext> pendingDestinationContext_;

    uint64_t generation_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace oxa
