#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oxa {

// What started an automatic folder scan.
enum class HandHistoryAutoImportTrigger {
    launch,          // the scan when the account starts
    fileSystemEvent, // a scan after the folder changed
};

std::string_view rawValue(HandHistoryAutoImportTrigger trigger);
std::optional<HandHistoryAutoImportTrigger> handHistoryAutoImportTriggerFromRaw(std::string_view raw);

enum class HandHistoryAutoImportNoticeTone { info, success, warning, error };

std::string_view rawValue(HandHistoryAutoImportNoticeTone tone);
std::optional<HandHistoryAutoImportNoticeTone> handHistoryAutoImportNoticeToneFromRaw(std::string_view raw);

// The small report of an import nobody asked for.
struct HandHistoryAutoImportNotice {
    HandHistoryAutoImportNoticeTone tone = HandHistoryAutoImportNoticeTone::info;
    std::string title;
    std::string message;

    friend bool operator==(const HandHistoryAutoImportNotice&, const HandHistoryAutoImportNotice&) = default;
};

// Whether the folder stays watched after a scan, with what to tell the player.
struct HandHistoryAutoImportScanOutcome {
    enum class Kind { keepWatching, stopWatching };

    Kind kind = Kind::keepWatching;
    std::optional<HandHistoryAutoImportNotice> notice;

    static HandHistoryAutoImportScanOutcome keepWatching(std::optional<HandHistoryAutoImportNotice> notice) {
        return {Kind::keepWatching, std::move(notice)};
    }
    static HandHistoryAutoImportScanOutcome stopWatching(std::optional<HandHistoryAutoImportNotice> notice) {
        return {Kind::stopWatching, std::move(notice)};
    }

    friend bool operator==(const HandHistoryAutoImportScanOutcome&, const HandHistoryAutoImportScanOutcome&) = default;
};

// Why an automatic scan did not import.
struct HandHistoryAutoImportBlock {
    // No screen name for a site that needs one. `siteName` is the account's site display name,
    // or "poker site" for a folder without an account.
    struct MissingHeroConfiguration {
        std::string siteName;
        friend bool operator==(const MissingHeroConfiguration&, const MissingHeroConfiguration&) = default;
    };
    struct DetectedDifferentHero {
        std::string detectedHero;
        std::string committedHero;
        friend bool operator==(const DetectedDifferentHero&, const DetectedDifferentHero&) = default;
    };
    struct NoMatchingHero {
        std::vector<std::string> detectedHeroes;
        std::string committedHero;
        friend bool operator==(const NoMatchingHero&, const NoMatchingHero&) = default;
    };

    std::variant<MissingHeroConfiguration, DetectedDifferentHero, NoMatchingHero> value;

    friend bool operator==(const HandHistoryAutoImportBlock&, const HandHistoryAutoImportBlock&) = default;
};

} // namespace oxa
