/*
 * Predicts what a scan would do with a folder or a single file, without storing any hands, and
 * gathers the hero names found in the texts. A path becomes an entry with its size and times, the
 * entry becomes an outcome, and outcomes are added up into the counts that go with the hero-name
 * verdict. To judge an entry, the code takes what the text holds from a recorded read or a fresh
 * one, checks the site first, then the names, then the stored import status. A folder is handled
 * in a fixed order: walk, bulk lookups, parallel judging, and counting on the calling thread.
 * Problems with one file turn into a skipped outcome, while a folder with nothing to import but
 * files of another site ends in an exception.
 */
#include "application/import/ImportPreflight.h"

#include "application/import/HeroNameDetection.h"
#include "domain/identity/HandHistoryImportValidationError.h"
#include "domain/identity/HeroNames.h"
#include "domain/identity/PokerSiteID.h"
#include "support/ParallelPieces.h"
#include "support/Text.h"

#include <chrono>
#include <cmath>
#include <system_error>
#include <variant>

namespace oxa {

namespace {

// No account counts as a hero site too, so a preflight without one goes by hero names just as a
// PokerStars account does.
bool isHeroSite(const std::optional<PokerIdentity>& identity) {
    return !identity || identity->site == PokerSiteID::pokerStars;
}

// Accounts whose exports do not name the player have no hero name, whatever was passed.
std::optional<std::string> heroNameInEffect(const std::optional<std::string>& heroName,
                                            const std::optional<PokerIdentity>& identity) {
    if (!isHeroSite(identity)) return std::nullopt;
    return nonEmptyTrimmed(heroName);
}

// Only the last extension counts: "HANDS.TXT" passes, "hands.txt.bak" does not, and neither does a
// file named just ".txt", which has no extension for std::filesystem.
bool isTextFile(const std::filesystem::path& path) {
    return text::lowercased(path.extension().string()) == ".txt";
}

// A file matches when a scan would import its hands for the hero name in effect.
bool fileMatches(const ImportPreflightFileOutcome& outcome, const std::optional<std::string>& heroName,
                 bool heroSite) {
    // Such an account has no names to compare, since preflightEntry clears them, so its readable
    // files all match.
    if (!heroSite) return true;
    // Reached when the caller asks for all detected heroes without naming one: the file is then
    // counted as skipped, though its names still go into the verdict.
    if (!heroName) return false;
    return heroNamesInclude(outcome.heroNames, *heroName);
}

ImportPreflightResult::RefusedFile refusedFile(const std::filesystem::path& path, const std::string& refusal) {
    return {path.filename().string(), refusal};
}

} // namespace

ImportPreflightEntry ImportPreflightEntry::read(const std::filesystem::path& path) {
    // The entry handed back by each early return below. The filesystem calls report through the
    // error code instead of throwing, which matters to preflightFile, as it calls this outside any
    // try block.
    ImportPreflightEntry entry{path, false, std::nullopt, std::nullopt};
    std::error_code error;
    // The entry itself: a symbolic link is no regular file, as in a scan.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) return entry;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return entry;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return entry;
    // The epoch of file_clock is left to the implementation; converting to the system clock first
    // makes the count below start at the Unix epoch.
    const auto sinceEpoch = std::chrono::file_clock::to_sys(modified).time_since_epoch();
    entry.isRegularFile = true;
    entry.fileSize = static_cast<int64_t>(size);
    entry.modifiedAt = Date::fromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
    // Kept as an integer beside the date: a double holding about 1.7 billion seconds resolves only
    // some 240 nanoseconds, too coarse to match a recorded read to the nanosecond.
    entry.modifiedNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    return entry;
}

// An empty result is the only one that means "same site", so callers use the presence of a label
// as the mismatch test. A missing hint therefore counts as a mismatch.
std::optional<std::string> siteMismatchLabel(const std::optional<std::string>& siteHint, PokerSiteID accountSite) {
    if (!siteHint) return std::string("Unknown");
    const std::optional<PokerSiteID> site = pokerSite::parse(*siteHint);
    if (!site) return *siteHint;
    if (*site != accountSite) return std::string(displayName(*site));
    return std::nullopt;
}

ImportPreflight::ImportPreflight(const HandHistoryTextLoading& textLoader,
                                 const HandHistoryFileClassifying& fileClassifier,
                                 const CanonicalHandSourceAdapter& sourceAdapter,
                                 ImportFileRepository& importFileRepository, HandHistoryFileReads* fileReads)
    : textLoader_(textLoader), fileClassifier_(fileClassifier), sourceAdapter_(sourceAdapter),
      importFileRepository_(importFileRepository), fileReads_(fileReads) {}

std::optional<ImportPreflightResult> ImportPreflight::resultWithoutReading(
    const std::optional<std::string>& heroName, bool includeAllDetectedHeroes,
    const std::optional<PokerIdentity>& identity) {
    // The name is checked as it is in effect, not as it was passed. The counts are all zero
    // because no file has been looked at.
    if (isHeroSite(identity) && !heroNameInEffect(heroName, identity) && !includeAllDetectedHeroes)
        return ImportPreflightResult{0, 0, 0, 0, {}, ImportPreflightStatus::missingHeroConfiguration()};
    return std::nullopt;
}

ImportPreflightFileOutcome ImportPreflight::preflightEntry(const ImportPreflightEntry& entry,
                                                           const std::optional<PokerIdentity>& identity) const {
    // With nothing prefetched, the record and the status are looked up for this file alone.
    return preflightEntry(entry, identity, Prefetched{});
}

ImportPreflightFileOutcome ImportPreflight::preflightEntry(const ImportPreflightEntry& entry,
                                                           const std::optional<PokerIdentity>& identity,
                                                           const Prefetched& prefetched) const {
    using Kind = ImportPreflightFileOutcome::Kind;
    const ImportPreflightFileOutcome skipped{Kind::skipped, {}, {}};
    if (!entry.isRegularFile) return skipped;
    const int64_t size = entry.fileSize.value_or(0);
    // An entry without a time gets one far from any real import time, so it does not pass for
    // unchanged against an ordinary stored status.
    const Date modifiedAt = entry.modifiedAt.value_or(Date::distantPast());

    try {
        std::optional<std::string> refusal;
        HandHistoryFileRead::WholeText whole = wholeText(entry, identity, prefetched, refusal);
        // The refusal is set only for a hand history of a known site that is turned down; for any
        // other unsupported text it stays empty and the file is skipped without a reason.
        if (!whole.supported) return {Kind::skipped, {}, {}, std::move(refusal)};

        if (identity) {
            // This has to come before the check for names: a file of another site is left
            // unparsed, so it would otherwise end as a plain skip and lose its label.
            if (std::optional<std::string> label = siteMismatchLabel(whole.siteHint, identity->site))
                return {Kind::siteMismatch, {}, std::move(*label)};
        }

        if (whole.parseFailed || !whole.heroNames) return skipped;
        std::vector<std::string> names = std::move(*whole.heroNames);
        if (identity && identity->site != PokerSiteID::pokerStars) names.clear();

        const std::string path = entry.path.string();
        // A prefetched pointer that is set but leads to an empty optional means "looked up, no
        // status", and causes no second query. Only a null pointer does. With an account, the
        // status is the one stored for that account, so a file imported into another can still be
        // eligible here.
        const std::optional<ImportedFileStatus> previous =
            prefetched.status ? *prefetched.status
            : identity        ? importFileRepository_.fetchFileStatusForIdentity(path, identity->id)
                              : importFileRepository_.fetchFileStatus(path);

        // The size must be equal and the times less than one second apart: a stored time of 100.0
        // against 100.4 is unchanged, against 101.0 it is eligible. A file whose last import
        // failed is never unchanged, so it counts as eligible again.
        const bool unchanged = previous && previous->status != ImportedFileStatusType::failed &&
                               previous->fileSize == size &&
                               std::abs(modifiedAt.secondsSince(previous->modifiedAt)) < 1.0;
        return {unchanged ? Kind::unchanged : Kind::eligible, std::move(names), {}};
    } catch (const std::exception&) {
        // A file the preflight cannot read is one a scan would pass over or report itself.
        return skipped;
    }
}

HandHistoryFileRead::WholeText ImportPreflight::wholeText(const ImportPreflightEntry& entry,
                                                          const std::optional<PokerIdentity>& identity,
                                                          const Prefetched& prefetched,
                                                          std::optional<std::string>& refusal) const {
    using WholeText = HandHistoryFileRead::WholeText;
    // Whether what was found answers this preflight: a site mismatch needs no hero names.
    const auto answers = [&identity](const WholeText& whole) {
        // Example: a file checked for an account of another site is recorded with its hint but no
        // names. That record answers the same account again, but not an account of the file's own
        // site, for which the text is read and parsed.
        if (!whole.supported || whole.parseFailed || whole.heroNames) return true;
        return identity && siteMismatchLabel(whole.siteHint, identity->site).has_value();
    };
    const std::string path = entry.path.string();
    const int64_t size = entry.fileSize.value_or(0);
    if (fileReads_) {
        const std::optional<HandHistoryFileRead> recorded = prefetched.read ? *prefetched.read : fileReads_->fetch(path);
        // A record that is out of date or does not answer falls through to a fresh read, whose
        // result is recorded below.
        if (recorded && recorded->isOf(size, entry.modifiedNanoseconds) && recorded->wholeText &&
            answers(*recorded->wholeText))
            return *recorded->wholeText;
    }

    WholeText whole;
    const std::string text = textLoader_.loadText(entry.path);
    const HandHistoryFileKind kind = fileClassifier_.classify(text);
    if (const auto* supported = std::get_if<HandHistoryFileKind::Supported>(&kind.value)) {
        whole.supported = true;
        whole.siteHint = supported->siteHint;
        // The parse waits for the site check: a file of another site is not parsed.
        if (answers(whole) == false) {
            try {
                whole.heroNames = heroNamesInBundle(sourceAdapter_.makeBundle(text, supported->siteHint));
            } catch (const std::exception&) {
                // Kept as a finding rather than thrown, so that it is recorded and the same
                // unchanged text is not parsed again just to fail.
                whole.parseFailed = true;
            }
        }
    } else if (const auto* unsupported = std::get_if<HandHistoryFileKind::Unsupported>(&kind.value);
               unsupported && unsupported->siteHint) {
        refusal = unsupported->message;
        return whole;
    }
    // Supported files and texts without a site hint get here. When the loader throws, this line is
    // not reached, so the next preflight tries the file again.
    if (fileReads_) fileReads_->record(path, HandHistoryFileRead{size, entry.modifiedNanoseconds, whole, std::nullopt});
    return whole;
}

ImportPreflightResult ImportPreflight::preflightDirectory(const std::optional<std::string>& heroName,
                                                          bool includeAllDetectedHeroes,
                                                          const std::optional<PokerIdentity>& identity,
                                                          const FolderWalk& walk) const {
    if (auto early = resultWithoutReading(heroName, includeAllDetectedHeroes, identity)) return *early;
    const std::optional<std::string> hero = heroNameInEffect(heroName, identity);
    const bool heroSite = isHeroSite(identity);

    // The whole walk first, so that its errors reach the caller before any file is read; then
    // the files are read and parsed on every core, one file to a piece, and counted in walk
    // order, which keeps the names' order and the first mismatch those of a pass in order.
    std::vector<ImportPreflightEntry> entries;
    // Only the name is tested here. A folder or symbolic link called "old.txt" stays in the list,
    // counts as scanned and comes out as skipped.
    walk([&entries](const ImportPreflightEntry& entry) {
        if (isTextFile(entry.path)) entries.push_back(entry);
    });
    // The records and statuses of the files are read at once: looked up file by file, they took
    // longer than everything else the preflight of an unchanged folder does.
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const ImportPreflightEntry& entry : entries) paths.push_back(entry.path.string());
    std::vector<std::optional<HandHistoryFileRead>> reads;
    if (fileReads_) reads = fileReads_->fetchEach(paths);
    std::vector<std::optional<ImportedFileStatus>> statuses;
    try {
        statuses = identity ? importFileRepository_.fetchFileStatusesForIdentity(paths, identity->id)
                            : importFileRepository_.fetchFileStatuses(paths);
    } catch (const std::exception&) {
        // Each file asks again for its own, and is passed over when that fails too.
        statuses.clear();
    }
    // Sized before the threads start, so that each piece writes only its own slot and needs no
    // lock.
    std::vector<ImportPreflightFileOutcome> outcomes(entries.size());
    forEachPiece(entries.size(), [&](size_t index) {
        // One index ties together entries, reads, statuses and outcomes. A list of another length,
        // such as the empty one left by a failed query, cannot be matched up, so its pointer stays
        // null and preflightEntry looks the value up itself. The pointers lead into both vectors,
        // which must not change while the pieces run.
        const Prefetched prefetched{reads.size() == entries.size() ? &reads[index] : nullptr,
                                    statuses.size() == entries.size() ? &statuses[index] : nullptr};
        outcomes[index] = preflightEntry(entries[index], identity, prefetched);
    });

    ImportPreflightResult result;
    result.scannedFiles = static_cast<int>(entries.size());
    std::vector<std::string> allNames;
    std::optional<std::string> firstMismatchLabel;
    for (size_t index = 0; index < outcomes.size(); ++index) {
        const ImportPreflightFileOutcome& outcome = outcomes[index];
        // Names are merged before the hero is compared, so the verdict also sees those from files
        // that do not match.
        mergeHeroNames(allNames, outcome.heroNames);
        // A refused file is listed here and also counted as skipped below.
        if (outcome.refusal) result.refusedFiles.push_back(refusedFile(entries[index].path, *outcome.refusal));
        switch (outcome.kind) {
        case ImportPreflightFileOutcome::Kind::eligible:
        case ImportPreflightFileOutcome::Kind::unchanged:
            // The hero test comes before the unchanged one: a file imported before but without the
            // hero's name counts as skipped, not unchanged.
            if (!fileMatches(outcome, hero, heroSite))
                ++result.skippedFiles;
            else if (outcome.kind == ImportPreflightFileOutcome::Kind::eligible)
                ++result.eligibleFiles;
            else
                ++result.unchangedFiles;
            break;
        case ImportPreflightFileOutcome::Kind::skipped:
            ++result.skippedFiles;
            break;
        case ImportPreflightFileOutcome::Kind::siteMismatch:
            ++result.skippedFiles;
            // Keeps the smallest label in the order of text::unicodeLess, so the one reported does
            // not depend on the walk: "Beta" followed by "Alpha" leaves "Alpha".
            if (!firstMismatchLabel || text::unicodeLess(outcome.siteLabel, *firstMismatchLabel))
                firstMismatchLabel = outcome.siteLabel;
            break;
        }
    }

    // One eligible or unchanged file is enough for a normal result: three mismatches and one
    // unchanged file give three skipped and one unchanged. Without that file the same three throw.
    if (identity && result.eligibleFiles + result.unchangedFiles == 0 && firstMismatchLabel)
        throw HandHistoryImportValidationError::siteMismatch(std::string(displayName(identity->site)),
                                                             *firstMismatchLabel);

    HeroNameVerdict verdict = heroNameVerdict(allNames, hero, heroSite, includeAllDetectedHeroes);
    result.detectedHeroes = std::move(verdict.detectedHeroes);
    result.status = std::move(verdict.status);
    return result;
}

ImportPreflightResult ImportPreflight::preflightFile(const std::filesystem::path& file,
                                                     const std::optional<std::string>& heroName,
                                                     bool includeAllDetectedHeroes,
                                                     const std::optional<PokerIdentity>& identity) const {
    if (auto early = resultWithoutReading(heroName, includeAllDetectedHeroes, identity)) return *early;
    const std::optional<std::string> hero = heroNameInEffect(heroName, identity);

    ImportPreflightResult result;
    result.scannedFiles = 1;
    // The outcome is counted by its kind alone; the hero name does not move it to skipped as in a
    // folder, and only the verdict below takes it into account.
    const ImportPreflightFileOutcome outcome = preflightEntry(ImportPreflightEntry::read(file), identity);
    switch (outcome.kind) {
    case ImportPreflightFileOutcome::Kind::eligible: result.eligibleFiles = 1; break;
    case ImportPreflightFileOutcome::Kind::unchanged: result.unchangedFiles = 1; break;
    case ImportPreflightFileOutcome::Kind::skipped:
    // A mismatch is just a skip here: nothing is thrown and the site label is not passed on.
    case ImportPreflightFileOutcome::Kind::siteMismatch: result.skippedFiles = 1; break;
    }
    if (outcome.refusal) result.refusedFiles.push_back(refusedFile(file, *outcome.refusal));
    HeroNameVerdict verdict = heroNameVerdict(outcome.heroNames, hero, isHeroSite(identity), includeAllDetectedHeroes);
    result.detectedHeroes = std::move(verdict.detectedHeroes);
    result.status = std::move(verdict.status);
    return result;
}

} // namespace oxa
