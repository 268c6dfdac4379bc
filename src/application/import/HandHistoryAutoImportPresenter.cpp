/*
 * Words the notices shown for automatic hand-history imports: finished scans, blocked scans,
 * failed scans and unavailable imports. The functions keep no state and build each notice from
 * their arguments alone. The trigger selects the wording, and for finished scans also whether
 * there is anything to say. A finished scan reports errors before warnings, warnings before a
 * success, and hands already stored last.
 */
#include "application/import/HandHistoryAutoImportPresenter.h"

#include "support/NumberText.h"

#include <fmt/format.h>

namespace oxa::HandHistoryAutoImportPresenter {

namespace {

using Tone = HandHistoryAutoImportNoticeTone;

// Puts a comma between names but not at the ends: "a" and "b" give "a, b", one name stands alone
// and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (size_t index = 0; index < names.size(); ++index) {
        if (index > 0) text += ", ";
        text += names[index];
    }
    return text;
}

// Nothing new, but hands already stored came again (a copy of an imported file): said, so
// that a scan which found hands is not taken for one that found none.
std::optional<HandHistoryAutoImportNotice> duplicatesNotice(const DirectoryScanSummary& summary,
                                                            HandHistoryAutoImportTrigger trigger) {
    // Silent when the scan stored something new, and also when it found nothing at all. With no
    // new hands and one duplicate the message reads "No new hands: 1 hand already imported."
    if (summary.handsImported > 0 || summary.duplicatesSkipped <= 0) return std::nullopt;
    const int count = summary.duplicatesSkipped;
    return HandHistoryAutoImportNotice{
        Tone::info, trigger == HandHistoryAutoImportTrigger::launch ? "Launch scan complete" : "Auto-import complete",
        "No new hands: " + number::grouped(count, 0, 0) + (count == 1 ? " hand" : " hands") + " already imported."};
}

} // namespace

std::optional<HandHistoryAutoImportNotice> notice(const DirectoryScanSummary& summary,
                                                  HandHistoryAutoImportTrigger trigger,
                                                  std::string_view heroUsername) {
    // The first warning leads whenever there is one, also under an errors title.
    const std::vector<std::string> messages = summary.allMessages();
    const bool hasErrors = !summary.errors.empty();

    if (trigger == HandHistoryAutoImportTrigger::launch) {
        // A launch scan that imported hands without any message gives no notice, because
        // duplicatesNotice() returns none once handsImported is above zero. The success text
        // further down belongs to folder changes only.
        if (messages.empty()) return duplicatesNotice(summary, trigger);
        if (hasErrors) return HandHistoryAutoImportNotice{Tone::error, "Launch scan completed with errors", messages.front()};
        // Messages exist but none of them is an error, so the tone drops to warning.
        return HandHistoryAutoImportNotice{Tone::warning, "Launch scan completed with issues", messages.front()};
    }

    // Taking the front needs allMessages() to hold at least one entry whenever errors or warnings
    // does; unlike the launch branch, nothing here tests the list itself.
    if (hasErrors) return HandHistoryAutoImportNotice{Tone::error, "Auto-import completed with errors", messages.front()};
    if (!summary.warnings.empty())
        return HandHistoryAutoImportNotice{Tone::warning, "Auto-import completed with issues", messages.front()};
    // Reached only without errors and warnings: 12 new hands with one warning show the warning,
    // not the count. A single hand reads "Imported 1 new hand for", followed by the screen name.
    if (summary.handsImported > 0) {
        // Grouped as the coach's "Done importing" card beside it writes the same count.
        return HandHistoryAutoImportNotice{
            Tone::success, "Auto-import complete",
            fmt::format("Imported {} new {} for {} from the saved hand-history folder.",
                        number::grouped(summary.handsImported, 0, 0), summary.handsImported == 1 ? "hand" : "hands",
                        heroUsername)};
    }
    return duplicatesNotice(summary, trigger);
}

// A missing screen name is an error, since the player has to enter one first. The two cases where
// the folder's hands belong to someone else are warnings.
HandHistoryAutoImportNotice blockedNotice(const HandHistoryAutoImportBlock& block, HandHistoryAutoImportTrigger trigger) {
    const bool launch = trigger == HandHistoryAutoImportTrigger::launch;
    if (const auto* missing = std::get_if<HandHistoryAutoImportBlock::MissingHeroConfiguration>(&block.value)) {
        if (launch)
            return {Tone::error, "Launch scan blocked",
                    "Enter your " + missing->siteName +
                        " screen name before OXAPoker can automatically scan the saved hand-history folder."};
        return {Tone::error, "Auto-import paused",
                "Enter your " + missing->siteName +
                    " screen name before OXAPoker can automatically import new hands from the saved hand-history folder."};
    }
    if (const auto* different = std::get_if<HandHistoryAutoImportBlock::DetectedDifferentHero>(&block.value)) {
        // The opening is shared by both triggers and ends in a space, so the sentences that follow
        // can be appended directly.
        const std::string opening = "The saved hand-history folder belongs to " + different->detectedHero +
                                    ", but OXAPoker is set to " + different->committedHero + ". ";
        if (launch)
            return {Tone::warning, "Launch scan skipped",
                    opening + "OXAPoker skipped the automatic launch scan. Update the folder or switch the screen name "
                              "before importing."};
        return {Tone::warning, "Auto-import paused",
                opening + "OXAPoker paused automatic imports for this folder. Update the folder or switch the screen "
                          "name before importing."};
    }
    // The last alternative is fetched without a test. A new kind of block needs its own branch
    // above, or std::get throws here.
    const auto& noMatch = std::get<HandHistoryAutoImportBlock::NoMatchingHero>(block.value);
    const std::string opening = "OXAPoker could not find hands for " + noMatch.committedHero +
                                " in the saved folder. It found " + joined(noMatch.detectedHeroes) + ". ";
    if (launch)
        return {Tone::warning, "Launch scan skipped", opening + "Check the screen name or choose a different folder."};
    return {Tone::warning, "Auto-import paused",
            opening + "Automatic imports are paused until you fix the screen name or folder."};
}

// After a launch scan the error text stands alone; after a folder change a sentence saying what
// failed goes before it.
HandHistoryAutoImportNotice failureNotice(std::string_view errorText, HandHistoryAutoImportTrigger trigger) {
    if (trigger == HandHistoryAutoImportTrigger::launch)
        return {Tone::error, "Launch scan failed", std::string(errorText)};
    return {Tone::error, "Auto-import paused",
            "OXAPoker couldn't scan the saved hand-history folder. " + std::string(errorText)};
}

// Takes no trigger, so the wording is the same however the import was started.
HandHistoryAutoImportNotice unavailableNotice(std::string_view errorText) {
    return {Tone::error, "Auto-import unavailable", std::string(errorText)};
}

} // namespace oxa::HandHistoryAutoImportPresenter
