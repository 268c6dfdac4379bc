#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace oxa {

// The verdict of a preflight: whether the hand histories of a folder or file may be imported
// now, or which screen-name question stands in the way.
struct ImportPreflightStatus {
    // Nothing blocks the import.
    struct Ready {
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // The setup has no screen name for a site whose files need one.
    struct MissingHeroConfiguration {
        friend bool operator==(const MissingHeroConfiguration&, const MissingHeroConfiguration&) = default;
    };
    // The hands belong to another screen name than the committed one.
    struct DetectedDifferentHero {
        std::string detectedHero;
        std::string committedHero;
        friend bool operator==(const DetectedDifferentHero&, const DetectedDifferentHero&) = default;
    };
    // No hand belongs to the committed screen name: the names found, and the one to suggest.
    struct NoMatchingHero {
        std::vector<std::string> detectedHeroes;
        std::string committedHero;
        std::optional<std::string> suggestedHero;
        friend bool operator==(const NoMatchingHero&, const NoMatchingHero&) = default;
    };

    std::variant<Ready, MissingHeroConfiguration, DetectedDifferentHero, NoMatchingHero> value;

    static ImportPreflightStatus ready() { return {Ready{}}; }
    static ImportPreflightStatus missingHeroConfiguration() { return {MissingHeroConfiguration{}}; }
    static ImportPreflightStatus detectedDifferentHero(std::string detectedHero, std::string committedHero) {
        return {DetectedDifferentHero{std::move(detectedHero), std::move(committedHero)}};
    }
    static ImportPreflightStatus noMatchingHero(std::vector<std::string> detectedHeroes, std::string committedHero,
                                                std::optional<std::string> suggestedHero) {
        return {NoMatchingHero{std::move(detectedHeroes), std::move(committedHero), std::move(suggestedHero)}};
    }

    bool isReady() const { return std::holds_alternative<Ready>(value); }

    friend bool operator==(const ImportPreflightStatus&, const ImportPreflightStatus&) = default;
};

} // namespace oxa
