#pragma once

#include "application/presentation/PresentationIcon.h"
#include "domain/hand/ActionType.h"
#include "domain/help/HelpSectionID.h"

#include <optional>
#include <string_view>

namespace oxa {

// Presenters choose icons by meaning through these roles; each maps to one icon.

enum class SettingsIconRole {
    account,
    signedInAs,
    sync,
    signOut,
    oxaDisplayName,
    handHistoryFolder,
    handHistoryFile,
    chooseFolderOrImportsGroup,
    scanFolder,
    importOneFile,
    openHelp,
    liveConversation,
    oxaCoach,
    microphone,
    hotkey,
    shortcut,
    selectControl,
    memory,
    memoryInsight,
    forgetMemory,
    retry,
    learnFromChats,
    skillAndExperience,
    playingTendencies,
    mindset,
    preferences,
    clearOrDeleteData,
    dataRules,
    crashReports,
    usageData,
    dataLocation,
    revealInFinder,
    privacyPolicy,
    termsOfService,
    checkForUpdates,
    sendFeedback,
};
PresentationIcon icon(SettingsIconRole role);

enum class HelpSectionIconRole { overview, dashboard, training, handReplay, settings, concepts, leakLibrary, liveTables };
PresentationIcon icon(HelpSectionIconRole role);
// Each section gives the role of the same name.
HelpSectionIconRole helpSectionIconRole(HelpSectionID section);

enum class GameFormatIconRole { cash, tournament };
PresentationIcon icon(GameFormatIconRole role);

// The tone of an icon tile as presenters choose it.
enum class PresentationIconTileTone { neutral, accent, warning, danger, information };
std::string_view rawValue(PresentationIconTileTone tone);
// Exact match of "neutral", "accent", "warning", "danger" or "information"; anything else is none.
std::optional<PresentationIconTileTone> presentationIconTileToneFromRaw(std::string_view raw);

enum class PlayOpponentIconRole { callingStation, rock, maniac };
PresentationIcon icon(PlayOpponentIconRole role);
PresentationIconTileTone tone(PlayOpponentIconRole role);

// The pictogram of a poker action button in its standard state; posts and `unknown` have none.
std::optional<PresentationIcon> pokerActionIcon(ActionType action);

namespace PresentationIconography {

inline constexpr std::string_view iconSetVersion = "1.31.0";

// The icon of a leak's rows; a leak identifier outside the table has none.
std::optional<PresentationIcon> leakIcon(std::string_view leakID);

} // namespace PresentationIconography

} // namespace oxa
