/*
 * Declares the values that make up the profile page, from single rows up to
 * `PlayerProfileScreenModel`, along with the functions that turn them into raw text and JSON. Rows
 * are gathered in section models, the sections in `PlayerProfileHomeModel`, and that home is the
 * payload of a `PlayerProfilePresentationState` when there is a profile to show. The state is the
 * one guarded type here: it is built through its static functions, which tie each kind to the
 * right payload. The other models are open structs, so the rules noted at their members are up to
 * the code that fills them.
 */
#pragma once

#include "application/dashboard/DashboardFooterModel.h"
#include "application/dashboard/GameFormatScopePickerModel.h"
#include "application/presentation/PresentationIcon.h"
#include "application/presentation/UXHeadlineSegment.h"
#include "application/presentation/UXPresentationStateContent.h"
#include "domain/hand/GameFormat.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/profile/PlayerProfileVocabulary.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The ready-to-draw values of the player profile page. Plain values with final English texts;
// the views show them as they stand.
namespace oxa {

struct PlayerProfileHeroPillModel {
    std::string id; // "updated", "sample" or "revisions"
    std::string text;
    PlayerProfileTone tone = PlayerProfileTone::neutral;

    // Compares member by member, so a new member joins the comparison by itself. The same holds
    // for the other defaulted comparisons below.
    friend bool operator==(const PlayerProfileHeroPillModel&, const PlayerProfileHeroPillModel&) = default;
};

struct PlayerProfileHeroModel {
    std::vector<PlayerProfileHeroPillModel> pills;
    std::vector<UXHeadlineSegment> headlineSegments; // three, joined in order
    std::string body;
    std::optional<HelpTooltipContent> helpContent;

    friend bool operator==(const PlayerProfileHeroModel&, const PlayerProfileHeroModel&) = default;
};

// `points` carries numbers for drawing while the change itself is already text. Equality compares
// the doubles exactly, so two trends that differ by a rounding step count as different.
struct PlayerProfileStatisticTrendModel {
    std::string label;
    std::string changeText;
    std::vector<double> points; // each 0…1, oldest first
    std::string accessibilityText;

    friend bool operator==(const PlayerProfileStatisticTrendModel&, const PlayerProfileStatisticTrendModel&) = default;
};

struct PlayerProfileStatisticModel {
    std::string id;
    std::string title;
    std::string abbreviation;
    std::string valueText;
    std::string sampleText;
    // An absent fraction is not the same as 0: 0 is a real value at the low end, while none means
    // there is nothing to measure.
    std::optional<double> gaugeFraction; // absent exactly when the row has no value
    std::string scaleText;
    // Both this and `trendPendingText` may be absent. The two optionals are independent for the
    // compiler, so code that fills a row sets at most one.
    std::optional<PlayerProfileStatisticTrendModel> trend;
    std::optional<std::string> trendPendingText; // never together with `trend`

    friend bool operator==(const PlayerProfileStatisticModel&, const PlayerProfileStatisticModel&) = default;
};

struct PlayerProfileStatisticsModel {
    std::vector<PlayerProfileStatisticModel> rows;
    std::optional<HelpTooltipContent> helpContent;

    friend bool operator==(const PlayerProfileStatisticsModel&, const PlayerProfileStatisticsModel&) = default;
};

// Holds its gauge values flat beside the texts, so the JSON of a row has them at the same level as
// `title` and `verdict`.
struct PlayerProfileTraitRowModel {
    std::string id;
    std::string title;
    std::string verdict; // "strong", "weak" or "okay"
    PlayerProfileTone tone = PlayerProfileTone::neutral;
    double position = 0;
    double rangeLow = 0;
    double rangeHigh = 0;
    std::string rangeLabel;
    std::string gaugeDescription;
    std::string line;

    friend bool operator==(const PlayerProfileTraitRowModel&, const PlayerProfileTraitRowModel&) = default;
};

// Has neither verdict, tone nor gauge numbers, only a reason. Being a separate type, it cannot be
// mistaken for a rated trait at position 0.
struct PlayerProfileUnratedTraitRowModel {
    std::string id;
    std::string title;
    std::string reason;

    friend bool operator==(const PlayerProfileUnratedTraitRowModel&, const PlayerProfileUnratedTraitRowModel&) = default;
};

struct PlayerProfileTraitsBoardModel {
    PresentationIcon icon = PresentationIcon::activity;
    std::string title;
    std::optional<HelpTooltipContent> helpContent;
    // Rated and unrated traits stay in two lists, each with its own order; their order relative to
    // each other is not recorded.
    std::vector<PlayerProfileTraitRowModel> traits;
    std::vector<PlayerProfileUnratedTraitRowModel> unratedTraits;

    friend bool operator==(const PlayerProfileTraitsBoardModel&, const PlayerProfileTraitsBoardModel&) = default;
};

// Carries the same position, range and label as a trait row, but as a value of its own, with the
// text under `description` instead of `gaugeDescription`.
struct PlayerProfileGaugeModel {
    double position = 0;
    double rangeLow = 0;
    double rangeHigh = 0;
    std::string rangeLabel;
    std::string description;

    friend bool operator==(const PlayerProfileGaugeModel&, const PlayerProfileGaugeModel&) = default;
};

enum class PlayerProfileGrowthStageTone { past, current, future };
std::string_view rawValue(PlayerProfileGrowthStageTone tone);
void to_json(Json& json, const PlayerProfileGrowthStageTone& tone);

struct PlayerProfileGrowthStageModel {
    int64_t id = 0;
    std::string eyebrow;
    std::string label;
    std::string description;
    // `tone` and `isCurrent` are stored separately and neither is worked out from the other. A
    // default stage has the tone `current` with `isCurrent` false, so code that builds a stage
    // sets both.
    PlayerProfileGrowthStageTone tone = PlayerProfileGrowthStageTone::current;
    bool isCurrent = false;

    friend bool operator==(const PlayerProfileGrowthStageModel&, const PlayerProfileGrowthStageModel&) = default;
};

struct PlayerProfileGrowthArcModel {
    PresentationIcon icon = PresentationIcon::route;
    std::string title;
    std::vector<PlayerProfileGrowthStageModel> stages; // two or three, past to future

    friend bool operator==(const PlayerProfileGrowthArcModel&, const PlayerProfileGrowthArcModel&) = default;
};

struct PlayerProfileRecentChangeRowModel {
    std::string id;
    std::string title;
    std::string summary;
    PlayerProfileTone tone = PlayerProfileTone::neutral;
    std::string deltaText;

    friend bool operator==(const PlayerProfileRecentChangeRowModel&, const PlayerProfileRecentChangeRowModel&) = default;
};

// `emptyMessage` is a plain string beside `rows`, not an alternative to it, so it is encoded
// whether or not there are rows.
struct PlayerProfileRecentChangesModel {
    PresentationIcon icon = PresentationIcon::history;
    std::string title;
    std::vector<PlayerProfileRecentChangeRowModel> rows;
    std::string emptyMessage;

    friend bool operator==(const PlayerProfileRecentChangesModel&, const PlayerProfileRecentChangesModel&) = default;
};

enum class PlayerProfileNextMoveActionKind { train, review };
std::string_view rawValue(PlayerProfileNextMoveActionKind kind);
// `play` for train, `eye` for review.
PresentationIcon icon(PlayerProfileNextMoveActionKind kind);
void to_json(Json& json, const PlayerProfileNextMoveActionKind& kind);

struct PlayerProfileNextMoveActionModel {
    std::string title;
    std::string leakId;
    bool isEnabled = true;
    // The icon follows from this member alone, so changing the kind changes the icon too, with no
    // second member to update.
    PlayerProfileNextMoveActionKind kind = PlayerProfileNextMoveActionKind::review;

    // The `oxa::` is needed: inside the struct a bare `icon` would find this method, which takes
    // no argument, and the call would not compile. With the default kind, `review`, the result is
    // `eye`.
    PresentationIcon icon() const { return oxa::icon(kind); }
    friend bool operator==(const PlayerProfileNextMoveActionModel&, const PlayerProfileNextMoveActionModel&) = default;
};

// Only `body` and `action` may be absent. The leak to work on is named inside `action`, so a next
// move without an action names none.
struct PlayerProfileNextMoveModel {
    PresentationIcon icon = PresentationIcon::target;
    std::string title;
    std::vector<UXHeadlineSegment> headlineSegments;
    std::optional<std::string> body;
    std::optional<PlayerProfileNextMoveActionModel> action;

    friend bool operator==(const PlayerProfileNextMoveModel&, const PlayerProfileNextMoveModel&) = default;
};

// The populated page.
struct PlayerProfileHomeModel {
    // The growth arc is the only optional section. The others are present in each home, even if
    // their lists are empty.
    PlayerProfileHeroModel hero;
    PlayerProfileTraitsBoardModel traits;
    std::optional<PlayerProfileGrowthArcModel> growthArc; // absent below two stages
    PlayerProfileRecentChangesModel recentChanges;
    PlayerProfileNextMoveModel nextMove;
    DashboardFooterModel footer;
};

// The kinds fall into two groups by payload. A new kind needs a row in the raw value table and a
// static function on the state that fixes which payload it carries.
enum class PlayerProfilePresentationKind { empty, forming, mixed, complete, loading, error };
std::string_view rawValue(PlayerProfilePresentationKind kind);
// Exact raw values only: "Mixed" or "" give none.
std::optional<PlayerProfilePresentationKind> playerProfilePresentationKindFromRaw(std::string_view raw);

// What the body of the page shows: the home model while a profile exists (forming, mixed,
// complete), a state content otherwise (empty, loading, error).
class PlayerProfilePresentationState {
public:
    // These six functions are the way to make a state from its parts. The parameter type already
    // rules out a wrong pairing: `mixed` cannot be given a state content, nor `error` a home.
    static PlayerProfilePresentationState empty(UXPresentationStateContent content);
    static PlayerProfilePresentationState forming(PlayerProfileHomeModel home);
    static PlayerProfilePresentationState mixed(PlayerProfileHomeModel home);
    static PlayerProfilePresentationState complete(PlayerProfileHomeModel home);
    static PlayerProfilePresentationState loading(UXPresentationStateContent content);
    static PlayerProfilePresentationState error(UXPresentationStateContent content);

    // For a given kind one of the two getters below returns a pointer and the other null. The
    // pointer leads into this object, so it must not be used after the state is destroyed or
    // assigned anew.
    PlayerProfilePresentationKind kind() const { return kind_; }
    // The payload of forming, mixed and complete.
    const PlayerProfileHomeModel* homeModel() const { return std::get_if<PlayerProfileHomeModel>(&payload_); }
    // The payload of empty, loading and error.
    const UXPresentationStateContent* content() const { return std::get_if<UXPresentationStateContent>(&payload_); }

private:
    // Private because it would accept any kind with either payload. Keeping it out of reach is
    // what lets readers rely on the kind and the payload agreeing.
    PlayerProfilePresentationState(PlayerProfilePresentationKind kind,
                                   std::variant<UXPresentationStateContent, PlayerProfileHomeModel> payload)
        : kind_(kind), payload_(std::move(payload)) {}

    PlayerProfilePresentationKind kind_;
    std::variant<UXPresentationStateContent, PlayerProfileHomeModel> payload_;
};

// The state has no default constructor, so a screen cannot be made without choosing one.
// `statistics` stands outside the state and does not depend on its kind. Unlike the section
// models, this struct has no equality operator, and neither have the home and the state.
struct PlayerProfileScreenModel {
    GameFormatScopePickerModel scopePicker;
    std::optional<HelpTooltipContent> helpContent;
    PlayerProfilePresentationState state;
    std::optional<PlayerProfileStatisticsModel> statistics;
};

// The page's fixed texts.
namespace PlayerProfileCopy {
inline constexpr std::string_view screenTitle = "My Profile";
inline constexpr std::string_view backToDashboard = "Back to Dashboard";
inline constexpr std::string_view summaryElementLabel = "My Profile summary";
inline constexpr std::string_view statisticsTitle = "Poker statistics";
inline constexpr std::string_view nextMoveTitle = "Your next move";
inline constexpr std::string_view currentStageBadge = "YOU ARE HERE";
// The apostrophe is the typographic one, so comparing this text with one typed with a plain '
// fails.
inline constexpr std::string_view errorTitle = "Couldn’t build this profile";
// "Building your cash profile" or "Building your tournament profile".
std::string loadingTitle(GameFormat format);
} // namespace PlayerProfileCopy

// These overloads stand in the namespace of their types, where argument-dependent lookup finds
// them. With all of them declared here, the encoders can be defined in any order, even though a
// screen contains a state and a state contains a home.
void to_json(Json& json, const PlayerProfileHeroPillModel& model);
void to_json(Json& json, const PlayerProfileHeroModel& model);
void to_json(Json& json, const PlayerProfileStatisticTrendModel& model);
void to_json(Json& json, const PlayerProfileStatisticModel& model);
void to_json(Json& json, const PlayerProfileStatisticsModel& model);
void to_json(Json& json, const PlayerProfileTraitRowModel& model);
void to_json(Json& json, const PlayerProfileUnratedTraitRowModel& model);
void to_json(Json& json, const PlayerProfileTraitsBoardModel& model);
void to_json(Json& json, const PlayerProfileGaugeModel& model);
void to_json(Json& json, const PlayerProfileGrowthStageModel& model);
void to_json(Json& json, const PlayerProfileGrowthArcModel& model);
void to_json(Json& json, const PlayerProfileRecentChangeRowModel& model);
void to_json(Json& json, const PlayerProfileRecentChangesModel& model);
void to_json(Json& json, const PlayerProfileNextMoveActionModel& model);
void to_json(Json& json, const PlayerProfileNextMoveModel& model);
void to_json(Json& json, const PlayerProfileHomeModel& model);
// {"kind", and "home" or "content"}.
void to_json(Json& json, const PlayerProfilePresentationState& state);
void to_json(Json& json, const PlayerProfileScreenModel& model);

} // namespace oxa
