#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The application's closed vocabulary of line icons. Each case's stored value is its icon
// name: the case name in lower-case words joined by hyphens, a run of digits or capitals
// counting as one word ("refresh-cw", "disc-3"). The views draw the icon file of that name.
enum class PresentationIcon {
    activity,
    archive,
    armchair,
    arrowRight,
    arrowUp,
    audioLines,
    award,
    batteryLow,
    batteryMedium,
    bookOpen,
    bookmark,
    bot,
    brain,
    brainCircuit,
    bug,
    calendar,
    chartNoAxesColumn,
    check,
    chevronDown,
    chevronLeft,
    chevronRight,
    chevronUp,
    chevronsRight,
    chevronsUpDown,
    circleDollarSign,
    circleHelp,
    circlePlay,
    circleX,
    clock,
    coins,
    compass,
    crosshair,
    disc3,
    doorClosed,
    doorOpen,
    eye,
    fileInput,
    fileText,
    flame,
    flameKindling,
    flaskConical,
    folder,
    folderOpen,
    folderSearch,
    footprints,
    galleryHorizontalEnd,
    gitBranch,
    graduationCap,
    hand,
    handCoins,
    hardDrive,
    history,
    hourglass,
    import_,
    info,
    layoutDashboard,
    lightbulb,
    list,
    lock,
    mail,
    mapPin,
    messageSquare,
    mic,
    pause,
    phoneCall,
    phoneIncoming,
    play,
    powerOff,
    ratio,
    refreshCW,
    repeat,
    repeat2,
    rotateCCW,
    rotateCW,
    route,
    scale,
    scanLine,
    scanSearch,
    search,
    searchCheck,
    shield,
    shieldHalf,
    shieldOff,
    shieldPlus,
    shieldX,
    slidersHorizontal,
    spade,
    sparkles,
    swords,
    tag,
    target,
    timer,
    trash2,
    trendingUp,
    triangleAlert,
    trophy,
    userRound,
    userRoundSearch,
    users,
    venetianMask,
    volume2,
    volumeX,
    walletCards,
    waves,
    x,
    zap,
};

inline constexpr std::size_t presentationIconCount = 106;

// Every case in declaration order.
const std::array<PresentationIcon, presentationIconCount>& allPresentationIcons();

std::string_view rawValue(PresentationIcon icon);
// An exact, case-sensitive match of one of the names; anything else is no icon.
std::optional<PresentationIcon> presentationIconFromRaw(std::string_view raw);
void to_json(Json& json, const PresentationIcon& icon);
void from_json(const Json& json, PresentationIcon& icon);

} // namespace oxa
