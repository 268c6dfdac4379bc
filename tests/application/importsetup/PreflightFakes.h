/*
 * Lets a preflight run on tiny text files. The loader reads the text, the classifier turns its
 * three-character prefix into a kind and a site hint, and the adapter skips those three characters
 * and makes one hand of each name that follows. The status table answers what is known about a
 * path, from maps that a test fills or from a saved status.
 */
#pragma once

// Small stand-ins for the collaborators of a preflight: files hold one line such as
// "PS:Alice,Bob" (a PokerStars text whose hands name Alice and Bob), "GG:Hero", "??:x" (a
// supported text without a site hint), "junk" (unsupported) or nothing (empty).

#include "application/import/CanonicalHandSourceAdapter.h"
#include "application/import/HandHistoryFileClassifying.h"
#include "application/import/HandHistoryTextLoading.h"
#include "application/repositories/ImportFileRepository.h"
#include "support/Files.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa::testing {

struct FileTextLoader final : HandHistoryTextLoading {
    std::string loadText(const std::filesystem::path& file) const override { return readWholeFile(file); }
};

struct PrefixClassifier final : HandHistoryFileClassifying {
    // The empty text is tested first, since it would otherwise fall through to unsupported. A file
    // holding just a line break is not empty and counts as unsupported.
    HandHistoryFileKind classify(std::string_view text) const override {
        if (text.empty()) return HandHistoryFileKind::empty();
        if (text.starts_with("PS:")) return HandHistoryFileKind::supported("PokerStars");
        if (text.starts_with("GG:")) return HandHistoryFileKind::supported("GGPoker");
        if (text.starts_with("CP:")) return HandHistoryFileKind::supported("CoinPoker");
        if (text.starts_with("WP:")) return HandHistoryFileKind::supported("WinningPoker");
        if (text.starts_with("??:")) return HandHistoryFileKind::supported(std::nullopt);
        return HandHistoryFileKind::unsupported("Not a hand history.");
    }
};

// One hand per listed name; a text without names parses no hand and throws, as a parser does.
struct NameListAdapter final : CanonicalHandSourceAdapter {
    // For "PS:Alice,Bob" and a line break, the trimmed list is "Alice,Bob", 9 characters long. The
    // first round takes 0 to 5, Alice, as hand 1. The second starts at 6, finds no comma, ends at
    // 9 and gives Bob as hand 2. The start then becomes 10 and the loop ends.
    CanonicalHandBundle makeBundle(std::string_view text, const std::optional<std::string>& siteHint) const override {
        CanonicalHandBundle bundle;
        // The site comes from the hint and not from the prefix, so "GG:Hero" without a hint is
        // parsed as PokerStars.
        bundle.site = siteHint.value_or("PokerStars");
        // substr throws std::out_of_range for a text shorter than three characters, so the text
        // must come with its prefix.
        std::string names(text.substr(3));
        while (!names.empty() && (names.back() == '\n' || names.back() == '\r')) names.pop_back();
        size_t start = 0;
        int number = 0;
        while (start < names.size()) {
            size_t end = names.find(',', start);
            if (end == std::string::npos) end = names.size();
            ParsedHand hand;
            hand.site = bundle.site;
            hand.handNumber = std::to_string(++number);
            hand.heroUsername = names.substr(start, end - start);
            bundle.hands.push_back(hand);
            // Stepping past the comma means that one comma after the last name adds no hand, while
            // two commas in a row add a hand with an empty name.
            start = end + 1;
        }
        if (bundle.hands.empty()) throw std::runtime_error("No hands could be parsed.");
        return bundle;
    }
    std::string completeHandText(std::string_view text, const std::optional<std::string>&) const override {
        return std::string(text);
    }
};

struct StatusTable final : ImportFileRepository {
    std::map<std::string, ImportedFileStatus> byPath; // legacy statuses
    // Kept apart from byPath: saveFileStatus writes byPath alone, so a saved status is not found
    // by the identity lookup until a test puts it here.
    std::map<std::string, ImportedFileStatus> byIdentityPath;
    std::set<std::string> failingPaths;

    void saveFileStatus(const ImportedFileStatus& status) override { byPath[status.path] = status; }
    std::optional<ImportedFileStatus> fetchFileStatus(const std::string& path) override {
        if (failingPaths.contains(path)) throw std::runtime_error("database is locked");
        auto found = byPath.find(path);
        if (found == byPath.end()) return std::nullopt;
        return found->second;
    }
    // The identity argument is ignored: a status in byIdentityPath is returned whichever identity
    // is asked for.
    std::optional<ImportedFileStatus> fetchFileStatusForIdentity(const std::string& path,
                                                                 const std::optional<PokerIdentityID>&) override {
        if (failingPaths.contains(path)) throw std::runtime_error("database is locked");
        auto found = byIdentityPath.find(path);
        if (found == byIdentityPath.end()) return std::nullopt;
        return found->second;
    }
    // The lists, counts and dates from here on are fixed and stay empty or zero even after a
    // status was saved.
    std::vector<ImportedFileStatus> fetchAllFileStatuses() override { return {}; }
    std::vector<ImportedFileStatus> fetchRecentFileStatuses(int) override { return {}; }
    int countFileStatuses() override { return 0; }
    std::optional<Date> lastScanDate() override { return std::nullopt; }
    int countFileStatusesForIdentity(const PokerIdentityID&) override { return 0; }
    std::optional<Date> lastScanDateForIdentity(const PokerIdentityID&) override { return std::nullopt; }
    std::vector<ImportedFileStatus> fetchRecentFileStatusesForIdentity(const PokerIdentityID&, int) override { return {}; }
    std::vector<ImportedFileStatus> fetchLastScanFileStatusesForIdentity(const PokerIdentityID&) override { return {}; }
};

} // namespace oxa::testing
