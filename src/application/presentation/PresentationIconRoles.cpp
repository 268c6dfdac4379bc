/*
 * Turns meanings into pictures: each role, poker action or leak identifier is translated by a
 * fixed lookup without any state. Enum inputs go through a switch or a single test, while leak
 * identifiers are searched for in a constant table. Help sections take two steps, first from
 * section to role, then from role to icon. Lookups that return a plain icon or tone have a
 * fallback for a value outside the enum; those for actions and leaks return nothing when there is
 * no icon, and the caller has to handle that.
 */
#include "application/presentation/PresentationIconRoles.h"

#include "support/RawValues.h"

#include <array>
#include <utility>

namespace oxa {

// Several roles share an icon, so a role can't be recovered from the result: `sync`, `retry` and
// `checkForUpdates` all give `refreshCW`, and `shortcut` and `preferences` both give
// `slidersHorizontal`.
PresentationIcon icon(SettingsIconRole role) {
    using R = SettingsIconRole;
    using I = PresentationIcon;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a role is added.
    switch (role) {
    case R::account: return I::userRound;
    case R::signedInAs: return I::mail;
    case R::sync: return I::refreshCW;
    case R::signOut: return I::doorOpen;
    case R::oxaDisplayName: return I::tag;
    case R::handHistoryFolder: return I::folder;
    case R::handHistoryFile: return I::fileText;
    case R::chooseFolderOrImportsGroup: return I::folderOpen;
    case R::scanFolder: return I::scanSearch;
    case R::importOneFile: return I::fileInput;
    case R::openHelp: return I::circleHelp;
    case R::liveConversation: return I::audioLines;
    case R::oxaCoach: return I::bot;
    case R::microphone: return I::mic;
    case R::hotkey: return I::zap;
    case R::shortcut: return I::slidersHorizontal;
    case R::selectControl: return I::chevronsUpDown;
    case R::memory: return I::brain;
    case R::memoryInsight: return I::lightbulb;
    case R::forgetMemory: return I::x;
    case R::retry: return I::refreshCW;
    case R::learnFromChats: return I::sparkles;
    case R::skillAndExperience: return I::award;
    case R::playingTendencies: return I::activity;
    case R::mindset: return I::brainCircuit;
    case R::preferences: return I::slidersHorizontal;
    case R::clearOrDeleteData: return I::trash2;
    case R::dataRules: return I::shield;
    case R::crashReports: return I::bug;
    case R::usageData: return I::chartNoAxesColumn;
    case R::dataLocation: return I::hardDrive;
    case R::revealInFinder: return I::folderSearch;
    case R::privacyPolicy: return I::lock;
    case R::termsOfService: return I::fileText;
    case R::checkForUpdates: return I::refreshCW;
    case R::sendFeedback: return I::messageSquare;
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum; without
    // this return the function would run off its end, which is undefined behaviour.
    return I::info;
}

PresentationIcon icon(HelpSectionIconRole role) {
    using R = HelpSectionIconRole;
    using I = PresentationIcon;
    switch (role) {
    case R::overview: return I::compass;
    case R::dashboard: return I::layoutDashboard;
    case R::training: return I::graduationCap;
    case R::handReplay: return I::circlePlay;
    case R::settings: return I::slidersHorizontal;
    case R::concepts: return I::bookOpen;
    case R::leakLibrary: return I::searchCheck;
    case R::liveTables: return I::scanLine;
    }
    // The same icon as `overview`, so a role outside the enum looks like the overview section.
    return I::compass;
}

// Feeds the overload above: `icon(helpSectionIconRole(HelpSectionID::liveTables))` goes through
// `R::liveTables` to `scanLine`. A new section needs a case here and, if it brings a new role, one
// there too.
HelpSectionIconRole helpSectionIconRole(HelpSectionID section) {
    using S = HelpSectionID;
    using R = HelpSectionIconRole;
    switch (section) {
    case S::overview: return R::overview;
    case S::dashboard: return R::dashboard;
    case S::liveTables: return R::liveTables;
    case S::training: return R::training;
    case S::handReplay: return R::handReplay;
    case S::settings: return R::settings;
    case S::concepts: return R::concepts;
    case S::leakLibrary: return R::leakLibrary;
    }
    // Together with the role's own icon, an unmatched section ends up as `compass`.
    return R::overview;
}

PresentationIcon icon(GameFormatIconRole role) {
    // Only `cash` is tested, so every other value gets the trophy. A third format would take it
    // too, without a compiler warning.
    return role == GameFormatIconRole::cash ? PresentationIcon::circleDollarSign : PresentationIcon::trophy;
}

namespace {
// Both directions of the conversion read this one table, so a string changed here changes what is
// written and what is accepted together. The size in the type has to follow the number of rows.
constexpr raw::Table<PresentationIconTileTone, 5> tileToneTable{{
    {PresentationIconTileTone::neutral, "neutral"},
    {PresentationIconTileTone::accent, "accent"},
    {PresentationIconTileTone::warning, "warning"},
    {PresentationIconTileTone::danger, "danger"},
    {PresentationIconTileTone::information, "information"},
}};
} // namespace

std::string_view rawValue(PresentationIconTileTone tone) { return raw::valueOf(tileToneTable, tone); }
std::optional<PresentationIconTileTone> presentationIconTileToneFromRaw(std::string_view raw) {
    return raw::caseOf(tileToneTable, raw);
}

// Meant to be paired with `tone` below, which takes the same role: `maniac` gives `zap` here and
// `warning` there. A new role needs a case in both.
PresentationIcon icon(PlayOpponentIconRole role) {
    switch (role) {
    case PlayOpponentIconRole::callingStation: return PresentationIcon::phoneCall;
    case PlayOpponentIconRole::rock: return PresentationIcon::shield;
    case PlayOpponentIconRole::maniac: return PresentationIcon::zap;
    }
    // Shares its icon with `rock`; the tones still differ, since an unmatched role is `neutral`
    // and `rock` is `information`.
    return PresentationIcon::shield;
}

PresentationIconTileTone tone(PlayOpponentIconRole role) {
    switch (role) {
    case PlayOpponentIconRole::callingStation: return PresentationIconTileTone::accent;
    case PlayOpponentIconRole::rock: return PresentationIconTileTone::information;
    case PlayOpponentIconRole::maniac: return PresentationIconTileTone::warning;
    }
    // None of the named roles uses `neutral`, so this tone marks a value outside the enum.
    return PresentationIconTileTone::neutral;
}

std::optional<PresentationIcon> pokerActionIcon(ActionType action) {
    switch (action) {
    case ActionType::fold: return PresentationIcon::x;
    case ActionType::check: return PresentationIcon::hand;
    case ActionType::call: return PresentationIcon::handCoins;
    case ActionType::bet: return PresentationIcon::coins;
    case ActionType::raise: return PresentationIcon::trendingUp;
    case ActionType::allIn: return PresentationIcon::flame;
    // Listed by name rather than left to the final return, so that an action added to the enum can
    // still be noticed as unhandled.
    case ActionType::postSmallBlind:
    case ActionType::postBigBlind:
    case ActionType::postAnte:
    case ActionType::unknown: return std::nullopt;
    }
    return std::nullopt;
}

namespace PresentationIconography {

namespace {
using I = PresentationIcon;
// Keys are complete identifiers, with the group before the dot. The array size must equal the
// number of rows: too small fails to compile, and too large adds entries with an empty identifier,
// which an empty `leakID` would then match. Icons may repeat, as `footprints` does for
// `preflop.limping_preflop` and `mtt.deep_stack_open_limping`.
constexpr std::array<std::pair<std::string_view, PresentationIcon>, 33> leakIcons{{
    {"preflop.passive_preflop_gap", I::handCoins},
    {"preflop.limping_preflop", I::footprints},
    {"cbet.cbet_too_often", I::flame},
    {"cbet.cbet_too_rarely", I::flameKindling},
    {"cbet.multiway_overcbet", I::users},
    {"postflop.overfolding_flop", I::galleryHorizontalEnd},
    {"postflop.overfolding_turn", I::rotateCW},
    {"postflop.overfolding_river", I::waves},
    {"postflop.overcalling_river", I::phoneCall},
    {"postflop.overcalling_turn", I::phoneIncoming},
    {"postflop.fold_to_aggression_too_much", I::shieldHalf},
    {"postflop.fold_to_aggression_too_little", I::shieldOff},
    {"position.too_passive_ip", I::compass},
    {"position.too_loose_oop", I::scanLine},
    {"preflop.ep_open_too_wide", I::doorOpen},
    {"preflop.btn_open_too_tight", I::doorClosed},
    {"preflop.bb_defend_vs_btn_overfold", I::shieldX},
    {"preflop.call_3bet_too_often", I::repeat2},
    {"position.btn_underexploited", I::disc3},
    {"position.sb_overdefend", I::shieldPlus},
    {"postflop.one_and_done_barrel", I::powerOff},
    {"cbet.turn_barrel_underuse", I::chevronsRight},
    {"mtt.short_stack_open_folding", I::batteryLow},
    {"mtt.first_in_limping", I::trophy},
    {"mtt.short_stack_flat_calls", I::batteryMedium},
    {"mtt.short_stack_calloff_ranges", I::scale},
    {"mtt.bb_defend_by_stack_depth", I::shield},
    {"mtt.btn_sb_steal_underuse", I::crosshair},
    {"mtt.three_bet_shove_fold", I::zap},
    {"mtt.deep_stack_open_limping", I::footprints},
    {"mtt.missed_flop_value", I::flameKindling},
    {"mtt.missed_turn_value", I::chevronsRight},
    {"mtt.flop_strong_hand_folds", I::shieldHalf},
}};
} // namespace

// Compares the whole identifier, case included: "cbet.cbet_too_often" gives `flame`, but
// "cbet_too_often" without its group gives nothing.
std::optional<PresentationIcon> leakIcon(std::string_view leakID) {
    // A linear scan in table order, so the first row would win if an identifier were entered
    // twice. Inside the loop `icon` is the row's icon and hides the functions of that name.
    for (const auto& [id, icon] : leakIcons)
        if (id == leakID) return icon;
    return std::nullopt;
}

} // namespace PresentationIconography

} // namespace oxa
