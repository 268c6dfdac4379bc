#pragma once

#include "domain/hand/GameFormat.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The hand-history setup state the dashboard tab derives on every render.
class DashboardSetupState {
public:
    enum class Kind { analyticsFailed, ready, needsHero, needsImport };

    static DashboardSetupState analyticsFailed(std::string message) {
        return DashboardSetupState(Kind::analyticsFailed, std::move(message));
    }
    static DashboardSetupState ready() { return DashboardSetupState(Kind::ready, {}); }
    static DashboardSetupState needsHero() { return DashboardSetupState(Kind::needsHero, {}); }
    static DashboardSetupState needsImport() { return DashboardSetupState(Kind::needsImport, {}); }

    // The first rule that applies wins: any failure message (an empty one too), then a missing
    // or blank hero username, then no folder and no imported format; otherwise ready (a set
    // folder is ready before the first import).
    static DashboardSetupState resolve(const std::optional<std::string>& heroUsername,
                                       const std::optional<std::filesystem::path>& handHistoryFolder,
                                       const std::vector<GameFormat>& availableGameFormats,
                                       const std::optional<std::string>& analyticsFailureMessage);

    Kind kind() const { return kind_; }
    // The failure text of analyticsFailed; empty for the other cases.
    const std::string& message() const { return message_; }

    // Same case, and for analyticsFailed the same message.
    friend bool operator==(const DashboardSetupState&, const DashboardSetupState&) = default;

private:
    DashboardSetupState(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

    Kind kind_;
    std::string message_;
};

} // namespace oxa
