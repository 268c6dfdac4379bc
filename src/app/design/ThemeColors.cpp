/*
 * Turns a compile-time table of token recipes into concrete colours and picks from them the colour
 * sets of poker action buttons and seat chips. A recipe is a hex literal, another token, white or
 * black, each with an opacity; themeColors resolves the table on its first call and keeps the
 * result. Lookup by name goes through themeColor, or through themeToken where a missing name has
 * to throw. The two choosers name tokens rather than colour values, so a change in the table
 * reaches buttons and chips as well. colorFromHex also parses text from outside the table, such as
 * an icon request.
 */
#include "app/design/ThemeColors.h"

#include "support/RawValues.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace oxa {

// Punctuation and spaces at either end are dropped first, so "#87E9A9" reads like "87E9A9". The
// remaining length picks the layout: 3 digits are RGB, 6 are RRGGBB, 8 are AARRGGBB. A text of
// another length, the empty text included, gives opaque black instead of an error.
QColor colorFromHex(std::string_view text) {
    // The cast matters: the character-class functions are undefined for negative char values,
    // which non-ASCII bytes can have.
    const auto isAlphanumeric = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && !isAlphanumeric(text.front())) text.remove_prefix(1);
    while (!text.empty() && !isAlphanumeric(text.back())) text.remove_suffix(1);

    uint64_t number = 0;
    for (const char c : text) {
        const int digit = std::isxdigit(static_cast<unsigned char>(c))
                              ? (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10))
                              : -1;
        // Reading stops at the first character that is not a hex digit, but the length examined
        // below is still that of the whole text: "12G456" leaves the number at 0x12 and, having 6
        // characters, gives red 0, green 0, blue 18.
        if (digit < 0) break;
        number = number * 16 + static_cast<uint64_t>(digit);
    }

    // The starting values are the answer for an unsupported length, and the opaque alpha is also
    // what 3 and 6 digits keep.
    int alpha = 255, red = 0, green = 0, blue = 0;
    switch (text.size()) {
    case 8:
        // Alpha sits in the top byte: "80FF0000" has alpha 0x80, or 128, then red 255. Falling
        // through reads the lower three bytes as for 6 digits.
        alpha = static_cast<int>(number >> 24 & 0xFF);
        [[fallthrough]];
    case 6:
        red = static_cast<int>(number >> 16 & 0xFF);
        green = static_cast<int>(number >> 8 & 0xFF);
        blue = static_cast<int>(number & 0xFF);
        break;
    case 3:
        // Multiplying by 17 doubles the digit: 0xA becomes 170, which is 0xAA, and 0xF becomes
        // 255.
        red = static_cast<int>((number >> 8 & 0xF) * 17);
        green = static_cast<int>((number >> 4 & 0xF) * 17);
        blue = static_cast<int>((number & 0xF) * 17);
        break;
    default: break;
    }
    return QColor::fromRgbF(static_cast<float>(red / 255.0), static_cast<float>(green / 255.0),
                            static_cast<float>(blue / 255.0), static_cast<float>(alpha / 255.0));
}

namespace {

// How one token is made: a hex literal (at an opacity), another token (at an opacity), or
// plain white, black or clear at an opacity.
struct TokenRecipe {
    enum class Kind { hex, token, white, black } kind;
    // The hex digits or the other token's name, depending on the kind; empty for white and black.
    std::string_view source;
    // From 0 to 1, multiplied into the alpha the source already has.
    double opacity;
};

constexpr TokenRecipe hex(std::string_view digits) { return {TokenRecipe::Kind::hex, digits, 1}; }
constexpr TokenRecipe hexAt(std::string_view digits, double opacity) { return {TokenRecipe::Kind::hex, digits, opacity}; }
constexpr TokenRecipe alias(std::string_view token) { return {TokenRecipe::Kind::token, token, 1}; }
constexpr TokenRecipe tokenAt(std::string_view token, double opacity) { return {TokenRecipe::Kind::token, token, opacity}; }
constexpr TokenRecipe white(double opacity) { return {TokenRecipe::Kind::white, {}, opacity}; }
constexpr TokenRecipe black(double opacity) { return {TokenRecipe::Kind::black, {}, opacity}; }
// White under a zero alpha, whereas Qt::transparent, used for absent shadows below, is black under
// a zero alpha.
constexpr TokenRecipe clear() { return {TokenRecipe::Kind::white, {}, 0}; }

// Names have to be unique: lookups scan from the top and stop at the first match, so a later
// duplicate would not be found by name.
struct TokenDefinition {
    std::string_view name;
    TokenRecipe recipe;
};

// In declaration order; a token made from another names one declared before it or after it.
constexpr TokenDefinition tokenDefinitions[] = {
    {"background", hex("101214")},
    {"surface", hex("17191B")},
    {"surfaceElevated", hex("1C1F21")},
    {"surfaceRaised", hex("212529")},
    {"surfaceHover", hex("2B2F33")},
    {"border", hex("2A2E31")},
    {"borderStrong", hex("2E3336")},
    {"borderEmphasis", hex("3A4045")},
    {"textPrimary", hex("EDEFF0")},
    {"textSecondary", hex("C6CACC")},
    {"textTertiary", hex("A6ABAE")},
    {"textMuted", hex("8E9599")},
    // No colour at all: an unfilled shape, an edge with no line, a gradient's faded end.
    {"clear", clear()},
    {"tabSelectedText", hex("F5F6F7")},
    {"tabText", hex("92989C")},
    {"tabHoverText", alias("textSecondary")},
    {"oxaPillBackground", hex("16211C")},
    {"oxaPillBorder", tokenAt("accent", 0.28)},
    {"oxaPillDivider", tokenAt("borderStrong", 0.65)},
    {"oxaPillIdleIcon", alias("textSecondary")},
    {"oxaPillLiveStatus", alias("accent")},
    {"oxaPillText", alias("textPrimary")},
    {"accountAvatarBackground", hex("22262A")},
    {"accent", hex("87E9A9")},
    {"accentBright", hex("A6F0C0")},
    {"warningStrong", hex("E2872A")},
    {"warning", hex("E59A3F")},
    {"danger", hex("E2556F")},
    {"info", hex("7EB0F5")},
    {"pokerFoldFill", alias("surfaceHover")},
    {"pokerFoldHoverFill", hex("4A5055")},
    {"pokerFoldText", hex("E2E5E6")},
    {"pokerCheckFill", hex("4A6C96")},
    {"pokerCheckHoverFill", hex("5A7CAA")},
    {"pokerCheckText", hex("F5F7F8")},
    {"pokerCallFill", hex("1F6F4B")},
    {"pokerCallHoverFill", hex("287F59")},
    {"pokerCallText", hex("EAF6EF")},
    {"pokerBetFill", hex("E88A22")},
    {"pokerBetHoverFill", hex("F19A38")},
    {"pokerBetText", hex("16181A")},
    {"pokerAllInFill", hex("B0334C")},
    {"pokerAllInHoverFill", hex("C13D59")},
    {"pokerAllInText", hex("F7EAEE")},
    {"pokerActionBorder", white(0.12)},
    {"pokerInactiveFill", alias("surfaceElevated")},
    {"pokerInactiveText", alias("textMuted")},
    {"pokerCorrectFill", alias("accent")},
    {"pokerCorrectText", hex("071A13")},
    {"pokerIncorrectFill", alias("danger")},
    {"pokerIncorrectText", alias("textPrimary")},
    {"pokerCorrectShadow", tokenAt("accent", 0.24)},
    {"pokerIncorrectShadow", tokenAt("danger", 0.22)},
    {"pokerNeutralFill", alias("surfaceRaised")},
    {"pokerNeutralHoverFill", alias("surfaceHover")},
    {"pokerNeutralBorder", alias("borderEmphasis")},
    {"pokerNeutralText", alias("textPrimary")},
    {"accentBorder", tokenAt("accent", 0.45)},
    {"buttonSecondaryFill", tokenAt("accent", 0.12)},
    {"buttonSecondaryBorder", tokenAt("accent", 0.4)},
    {"buttonWarmFill", clear()},
    {"buttonWarmBorder", hex("B8752B")},
    {"buttonGhostBorder", alias("borderEmphasis")},
    {"focusRing", alias("accent")},
    {"buttonDangerFill", alias("danger")},
    {"buttonDangerSoftFill", tokenAt("danger", 0.16)},
    {"buttonPrimaryHoverFill", alias("accentBright")},
    {"buttonSecondaryHoverFill", tokenAt("accent", 0.18)},
    {"buttonWarmHoverFill", tokenAt("warningStrong", 0.2)},
    {"buttonGhostHoverFill", alias("surfaceHover")},
    {"buttonDangerHoverFill", tokenAt("danger", 0.86)},
    {"fullscreenGlow", tokenAt("accent", 0.16)},
    {"inlineFeedbackBackground", tokenAt("surfaceElevated", 0.94)},
    {"inlineFeedbackBorder", alias("borderStrong")},
    {"selectionBorder", alias("borderEmphasis")},
    {"selectionFill", tokenAt("accent", 0.12)},
    {"onboardingTrack", alias("borderStrong")},
    {"onboardingProgress", alias("accent")},
    {"onboardingRingOuter", tokenAt("accent", 0.26)},
    {"onboardingRingInner", tokenAt("accent", 0.52)},
    {"onboardingBadgeFill", tokenAt("accent", 0.1)},
    {"onboardingBadgeBackdrop", tokenAt("background", 0.9)},
    {"onboardingScrim", tokenAt("background", 0.24)},
    {"oxaAccent", alias("accent")},
    {"oxaAccentBright", alias("accentBright")},
    {"oxaWarning", alias("warning")},
    {"oxaSurface", alias("surfaceElevated")},
    {"oxaConversationBackground", hex("111415")},
    {"oxaMessageBackground", hex("1A1D1F")},
    {"oxaHighlightFill", tokenAt("accent", 0.1)},
    {"oxaHighlightBorder", tokenAt("accent", 0.25)},
    {"feedbackComposerBackground", hex("141719")},
    {"feedbackOptionFill", hex("1A1D1F")},
    {"feedbackOptionIdleFill", alias("surface")},
    {"feedbackOptionSelectedFill", tokenAt("accent", 0.1)},
    {"feedbackOptionSelectedBorder", tokenAt("accent", 0.45)},
    {"feedbackPlaceholderText", hex("B3B8BB")},
    {"feedbackSegmentSelectedFill", tokenAt("accent", 0.16)},
    // The dimmed app behind the help sheet.
    {"helpSheetScrim", black(0.55)},
    {"oxaIconButtonFill", white(0.025)},
    {"oxaIconButtonBorder", white(0.04)},
    {"oxaIconButtonHoverBorder", white(0.18)},
    {"oxaIconButtonPausedFill", tokenAt("warning", 0.16)},
    {"oxaPressShadow", black(0.35)},
    {"oxaPressHighlight", tokenAt("accent", 0.1)},
    {"oxaPressBackground", tokenAt("oxaSurface", 0.55)},
    {"oxaWaveformShade", black(1)},
    // The coach's surfaces: the glass under its panels, chips, bubbles and cards.
    {"oxaSurfaceShadow", alias("oxaPressShadow")},
    {"oxaGlassGlow", alias("oxaPressHighlight")},
    {"oxaGlassBase", hex("121415")},
    {"oxaGlassFill", alias("oxaPressBackground")},
    {"oxaTextSelection", tokenAt("accent", 0.35)},
    {"oxaFocusPulse", tokenAt("accent", 0.55)},
    {"oxaPlayerMessageFill", alias("oxaHighlightFill")},
    {"oxaPlayerMessageBorder", alias("oxaHighlightBorder")},
    {"oxaChipBorder", tokenAt("accent", 0.18)},
    {"oxaChipProminentFill", tokenAt("accent", 0.08)},
    {"oxaChipProminentHoverFill", tokenAt("accent", 0.16)},
    {"oxaChipProminentBorder", tokenAt("accent", 0.22)},
    {"oxaWarningCardFill", tokenAt("warning", 0.08)},
    {"oxaWarningCardBorder", tokenAt("warning", 0.6)},
    {"controlBackground", alias("surfaceRaised")},
    {"fieldBackground", alias("surfaceRaised")},
    {"fieldBorder", alias("borderEmphasis")},
    {"betMarkerBackground", hex("191D20")},
    {"chipGreen", hex("4FD08A")},
    {"chipBlue", hex("4A9FE0")},
    {"chipGreenFace", tokenAt("chipGreen", 0.95)},
    {"chipBlueFace", tokenAt("chipBlue", 0.95)},
    {"betMarkerBorder", hex("33383C")},
    {"betMarkerLabel", alias("textMuted")},
    {"betMarkerAccent", alias("accent")},
    {"chipCream", hex("FEF2E7")},
    {"chipOrange", hex("F6A85B")},
    {"chipLavender", hex("6090E0")},
    {"chipShadow", black(0.28)},
    {"seatBackground", alias("surfaceRaised")},
    {"seatBorder", alias("borderEmphasis")},
    {"seatStatusStrongText", white(1)},
    {"seatSecondaryText", alias("textSecondary")},
    {"seatFoldedText", hex("7B7B7B")},
    {"seatHeroBorder", hex("F6A85B")},
    {"seatHeroGlow", tokenAt("seatHeroBorder", 0.6)},
    {"seatFoldFill", hex("2C2F32")},
    {"seatCheckFill", hexAt("61ABFF", 0.2)},
    {"seatCheckBorder", hex("6090E0")},
    {"seatCheckText", hex("B6CCF1")},
    {"seatCallFill", hexAt("ABD5A8", 0.2)},
    {"seatCallBorder", hex("8BE0C1")},
    {"seatCallText", alias("accent")},
    {"seatAggressiveFill", hexAt("F27D0A", 0.2)},
    {"seatAggressiveBorder", hex("F27D0A")},
    {"seatAllInFill", hexAt("CE1137", 0.2)},
    {"seatAllInBorder", hex("CE1137")},
    {"seatBlindFill", hexAt("758EBB", 0.2)},
    {"seatBlindBorder", alias("seatCheckBorder")},
    {"seatBlindText", alias("seatCheckText")},
    {"unknownCardFill", white(0.05)},
    {"unknownCardMark", tokenAt("textMuted", 0.55)},
    {"cardFace", white(1)},
    {"cardShadow", black(0.3)},
    {"fullscreenScrim", black(0.34)},
    {"fullscreenGradientTop", black(0.12)},
    {"fullscreenGradientMiddle", tokenAt("background", 0.04)},
    {"fullscreenGradientBottom", black(0.16)},
    {"panelShadow", black(0.18)},
};

// Multiplies instead of replacing, so nested recipes compound: 0.5 at 0.6 gives 0.3.
QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// Searches the raw table rather than themeColors, since it runs while themeColors is still being
// built; calling that here would re-enter its static initialiser.
const TokenDefinition* definition(std::string_view name) {
    for (const auto& token : tokenDefinitions)
        if (token.name == name) return &token;
    return nullptr;
}

// Resolves a recipe recursively. oxaPressBackground is oxaSurface at 0.55, oxaSurface is an alias
// of surfaceElevated, and that is hex 1C1F21; the alpha is 1 times 1 times 0.55, so 0.55. The
// chain has to end in a hex, white or black recipe: tokens that name each other in a circle would
// recurse without end.
QColor build(const TokenDefinition& token) {
    const TokenRecipe& recipe = token.recipe;
    switch (recipe.kind) {
    case TokenRecipe::Kind::hex: return withOpacity(colorFromHex(recipe.source), recipe.opacity);
    case TokenRecipe::Kind::token: {
        const TokenDefinition* source = definition(recipe.source);
        // Since the table is built in one go, one wrong source name makes the first themeColors
        // call throw, whichever token was asked for.
        if (!source) throw std::logic_error("theme token " + std::string(recipe.source) + " is not declared");
        return withOpacity(build(*source), recipe.opacity);
    }
    case TokenRecipe::Kind::white: return withOpacity(QColor(255, 255, 255), recipe.opacity);
    case TokenRecipe::Kind::black: return withOpacity(QColor(0, 0, 0), recipe.opacity);
    }
    return {};
}

} // namespace

const std::vector<std::pair<std::string_view, QColor>>& themeColors() {
    // Initialised once, even when threads race to the first call. If building throws, the static
    // stays uninitialised and the next call tries again.
    static const std::vector<std::pair<std::string_view, QColor>> colors = [] {
        std::vector<std::pair<std::string_view, QColor>> built;
        built.reserve(std::size(tokenDefinitions));
        // Table order is kept, and AppTheme::tokenNames hands it on. The names are views of string
        // literals, so they stay valid for the life of the process.
        for (const auto& token : tokenDefinitions) built.emplace_back(token.name, build(token));
        return built;
    }();
    return colors;
}

std::optional<QColor> themeColor(std::string_view name) {
    for (const auto& [tokenName, color] : themeColors())
        if (tokenName == name) return color;
    return std::nullopt;
}

// Used below with token names written in the code, so a misspelt one throws as soon as its branch
// runs instead of drawing a wrong colour.
QColor themeToken(std::string_view name) {
    if (auto color = themeColor(name)) return *color;
    throw std::logic_error("no theme token " + std::string(name));
}

namespace {
// These texts are what AppTheme matches strings from QML against, so changing one breaks QML that
// still passes the old text. A new enumerator needs a row and a higher count.
constexpr raw::Table<PokerActionTreatment, 2> treatmentTable{{
    {PokerActionTreatment::semantic, "semantic"},
    {PokerActionTreatment::neutral, "neutral"},
}};
constexpr raw::Table<UXPokerActionState, 4> themeColorsStateTable{{
    {UXPokerActionState::standard, "standard"},
    {UXPokerActionState::correct, "correct"},
    {UXPokerActionState::incorrect, "incorrect"},
    {UXPokerActionState::inactive, "inactive"},
}};

// The five parameters share one type, so swapped arguments would still compile; the order is fill,
// hover fill, border, foreground, shadow. The secondary foreground has no token: it is the
// foreground at 0.72, so opaque text gives alpha 0.72. An empty shadow name means no shadow and
// becomes transparent without a lookup.
ActionColors actionColors(std::string_view fill, std::string_view hoverFill, std::string_view border,
                          std::string_view foreground, std::string_view shadow) {
    const QColor text = themeToken(foreground);
    return {themeToken(fill),
            themeToken(hoverFill),
            themeToken(border),
            text,
            withOpacity(text, 0.72),
            shadow.empty() ? QColor(Qt::transparent) : themeToken(shadow)};
}
} // namespace

std::string_view rawValue(PokerActionTreatment treatment) { return raw::valueOf(treatmentTable, treatment); }
std::optional<PokerActionTreatment> pokerActionTreatmentFromRaw(std::string_view raw) {
    return raw::caseOf(treatmentTable, raw);
}
std::string_view rawValue(UXPokerActionState state) { return raw::valueOf(themeColorsStateTable, state); }
std::optional<UXPokerActionState> uxPokerActionStateFromRaw(std::string_view raw) { return raw::caseOf(themeColorsStateTable, raw); }

// Three decisions in order of precedence: a state other than standard settles the colours, then
// the neutral treatment does, and the action counts when neither applied. A correct raise in the
// neutral treatment therefore gets pokerCorrectFill, a standard one pokerNeutralFill, and a
// standard semantic raise pokerBetFill.
ActionColors pokerActionColors(ActionType action, UXPokerActionState state, PokerActionTreatment treatment) {
    switch (state) {
    case UXPokerActionState::correct:
        // The fill is passed as the hover fill too, here and in the next two cases, so these
        // buttons keep their colour under the pointer.
        return actionColors("pokerCorrectFill", "pokerCorrectFill", "pokerActionBorder", "pokerCorrectText",
                            "pokerCorrectShadow");
    case UXPokerActionState::incorrect:
        return actionColors("pokerIncorrectFill", "pokerIncorrectFill", "pokerActionBorder", "pokerIncorrectText",
                            "pokerIncorrectShadow");
    case UXPokerActionState::inactive:
        return actionColors("pokerInactiveFill", "pokerInactiveFill", "pokerActionBorder", "pokerInactiveText", {});
    case UXPokerActionState::standard: break;
    }
    if (treatment == PokerActionTreatment::neutral)
        return actionColors("pokerNeutralFill", "pokerNeutralHoverFill", "pokerNeutralBorder", "pokerNeutralText", {});
    switch (action) {
    case ActionType::check:
        return actionColors("pokerCheckFill", "pokerCheckHoverFill", "pokerActionBorder", "pokerCheckText", {});
    case ActionType::call:
        return actionColors("pokerCallFill", "pokerCallHoverFill", "pokerActionBorder", "pokerCallText", {});
    case ActionType::bet:
    case ActionType::raise:
        return actionColors("pokerBetFill", "pokerBetHoverFill", "pokerActionBorder", "pokerBetText", {});
    case ActionType::allIn:
        return actionColors("pokerAllInFill", "pokerAllInHoverFill", "pokerActionBorder", "pokerAllInText", {});
    // Fold, the forced posts and unknown share the fold colours. AppTheme maps an unrecognised
    // action to unknown, so that ends up here as well.
    case ActionType::fold:
    case ActionType::postSmallBlind:
    case ActionType::postBigBlind:
    case ActionType::postAnte:
    case ActionType::unknown: break;
    }
    return actionColors("pokerFoldFill", "pokerFoldHoverFill", "pokerActionBorder", "pokerFoldText", {});
}

// Chips have no hover or secondary shade: the background and the text each fill two fields of the
// shared record, unlike buttons, whose secondary text is dimmed to 0.72.
ActionColors seatStatusColors(TableSeatStatusTone tone) {
    const auto chip = [](std::string_view fill, std::string_view border, std::string_view foreground) {
        const QColor text = themeToken(foreground);
        const QColor background = themeToken(fill);
        return ActionColors{background, background, themeToken(border), text, text, QColor(Qt::transparent)};
    };
    switch (tone) {
    // The blind border and text are aliases of the check ones, so the two chips differ in fill
    // alone.
    case TableSeatStatusTone::blind: return chip("seatBlindFill", "seatBlindBorder", "seatBlindText");
    case TableSeatStatusTone::fold: return chip("seatFoldFill", "seatBorder", "seatFoldedText");
    case TableSeatStatusTone::check: return chip("seatCheckFill", "seatCheckBorder", "seatCheckText");
    case TableSeatStatusTone::call: return chip("seatCallFill", "seatCallBorder", "seatCallText");
    case TableSeatStatusTone::aggressive: return chip("seatAggressiveFill", "seatAggressiveBorder", "seatStatusStrongText");
    case TableSeatStatusTone::allIn: return chip("seatAllInFill", "seatAllInBorder", "seatStatusStrongText");
    }
    // A value outside the enumerators looks like a fold, which is also AppTheme's choice for an
    // unknown text.
    return chip("seatFoldFill", "seatBorder", "seatFoldedText");
}

} // namespace oxa
