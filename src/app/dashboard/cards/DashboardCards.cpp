/*
 * Reads screen models as loosely shaped JSON and derives from them the coach elements, labels,
 * colour tokens and numbers of the cards. Reading goes through member, stringMember and
 * integerMember, which answer a missing or wrongly typed field with null, an empty string or 0.
 * stateKind then decides how much of a model counts, because a state's value is used only when the
 * kind is populated. The element builders join an id, label, role, command and facts in an
 * OxaElementJson and return its JSON, or null where the control does not belong on screen.
 */
#include "app/dashboard/cards/DashboardCards.h"

#include "app/dashboard/DashboardHomePageContent.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"

#include "application/dashboard/DashboardHomeCopy.h"
#include "application/practice/PlayPersona.h"
#include "application/presentation/PresentationIconRoles.h"
#include "domain/leak/LeakLifecycle.h"
#include "support/JsonFields.h"

#include <cmath>

namespace oxa {

namespace DashboardCards {

namespace {

// The member of an object, or null for anything else; models reach the cards from QML, where
// a field may be missing.
const Json& member(const Json& object, std::string_view key) {
    // Static so that the reference returned for a missing member stays valid after the call. A
    // found member is returned by reference into the given object, which must therefore outlive
    // the result.
    static const Json null;
    if (!object.is_object()) return null;
    const auto found = object.find(key);
    return found == object.end() ? null : *found;
}

// A value of another type counts as missing: a number 5 under the key gives "" and not "5".
std::string stringMember(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Reads through double, so 4 and 4.0 both give 4, and a fraction is cut towards zero: 3.9 gives 3.
int64_t integerMember(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    return value.is_number() ? static_cast<int64_t>(value.get<double>()) : 0;
}

// The one place where an unknown raw status becomes new_; the status word and its token both go
// through it and so cannot disagree.
LeakDisplayStatus displayStatus(std::string_view raw) {
    return leakDisplayStatusFromRaw(raw).value_or(LeakDisplayStatus::new_);
}

// Compares the checked kind from stateKind, so a state without a readable kind counts as empty and
// its value is ignored.
bool isPopulated(const Json& state) { return stateKind(state) == "populated"; }

// The coach facts of the cards, each under its own key.
struct LeakRowFacts {
    std::string leakID;
    int64_t rank = 0;
    std::string name;
    std::string category;
    std::string sample;
    std::string status;
    std::string progress;
};
// The encoder names its fields one by one, so a field added to the struct must be listed here as
// well to reach the facts.
OXA_JSON_ENCODER(LeakRowFacts, leakID, rank, name, category, sample, status, progress)

// A card's state, with what it shows once populated.
struct AcademyCardFacts {
    // The optional fields stay unset unless the state is populated, which keeps "no card content"
    // apart from content that is an empty text.
    std::string state;
    std::optional<std::string> title;
    std::optional<std::string> lessonDetail;
    std::optional<std::string> action;
};
OXA_JSON_ENCODER(AcademyCardFacts, state, title, lessonDetail, action)

struct PlayCardFacts {
    // personas is an optional list so that a populated card with no personas, an empty list,
    // differs from a card that is not populated, no list.
    std::string state;
    std::optional<std::string> title;
    std::optional<std::vector<std::string>> personas;
    std::optional<std::string> focusLeak;
    std::optional<bool> focusIsTopPriority;
};
OXA_JSON_ENCODER(PlayCardFacts, state, title, personas, focusLeak, focusIsTopPriority)

} // namespace

// The threshold itself counts as wide enough: with a minimum of 320, a width of 320 is inline and
// 319.5 is stacked. The test against 0 keeps an unmeasured row stacked even when the minimum is 0.
bool leakRowIsInline(double measuredWidth, double minimumInlineWidth) {
    return std::isfinite(measuredWidth) && measuredWidth > 0 && measuredWidth >= minimumInlineWidth;
}

std::string leakRowIcon(std::string_view leakID) {
    const auto icon = PresentationIconography::leakIcon(leakID);
    return std::string(rawValue(icon.value_or(PresentationIcon::searchCheck)));
}

std::string leakStatusText(std::string_view status) { return std::string(displayName(displayStatus(status))); }

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// status. The return after it covers a value outside the listed ones.
std::string_view leakStatusToken(std::string_view status) {
    switch (displayStatus(status)) {
    case LeakDisplayStatus::new_: return "info";
    case LeakDisplayStatus::recurring: return "warning";
    case LeakDisplayStatus::training: return "accent";
    case LeakDisplayStatus::awaitingRetest: return "textSecondary";
    case LeakDisplayStatus::improving: return "accent";
    case LeakDisplayStatus::resolved: return "textMuted";
    }
    return "info";
}

// A row with a progress object reports that object's badge and change texts. Without one, the
// status falls back to the word for the workflow's display status, and the change text is empty.
Json leakRowFacts(const Json& row) {
    const Json& progress = member(row, "progress");
    const bool hasProgress = progress.is_object();
    return LeakRowFacts{stringMember(member(row, "leak"), "leakId"),
                        integerMember(row, "rank"),
                        stringMember(row, "title"),
                        stringMember(row, "categoryLabel"),
                        stringMember(row, "sampleText"),
                        hasProgress ? stringMember(progress, "badgeText")
                                    : leakStatusText(stringMember(member(row, "workflow"), "displayStatus")),
                        hasProgress ? stringMember(progress, "changeText") : std::string()};
}

std::string_view leakProgressToneToken(std::string_view tone) {
    if (tone == "positive") return "accent";
    if (tone == "negative") return "danger";
    if (tone == "neutral") return "textSecondary";
    return "info";
}

// A marker of 10 on a track of 110 can move its centre from 5 to 105, so it stays within both
// ends; a value of 0.5 gives 5 + 0.5 × 100 = 55. NaN and both infinities go to the start, so
// positive infinity does not end up at the far end.
double leakProgressTrackPosition(double value, double marker, double width) {
    const double share = value <= 0 || !std::isfinite(value) ? 0.0 : (value > 1 ? 1.0 : value);
    return marker / 2 + share * (width - marker);
}

std::string_view progressToneToken(std::string_view tone) {
    if (tone == "positive") return "accent";
    if (tone == "warning") return "warning";
    if (tone == "negative") return "danger";
    if (tone == "information") return "info";
    return "textMuted";
}

// With 7 bars there are 6 steps, so index 3 gives 0.55 + 0.45 × 3 / 6 = 0.775 and index 6 gives
// 1.0. The fixed single step for small counts prevents a division by zero when there is one bar.
// The index is not clamped, so callers keep it from 0 to count − 1.
double streakBarOpacity(int64_t index, int64_t count) {
    const double steps = count >= 3 ? static_cast<double>(count - 1) : 1.0;
    return 0.55 + 0.45 * static_cast<double>(index) / steps;
}

// The size is cast to a signed type for the comparison and the index to an unsigned one only after
// the range check, so a negative index cannot wrap into a large position.
std::string streakDayLabel(const Json& dayLabels, int64_t index) {
    if (!dayLabels.is_array() || index < 0 || index >= static_cast<int64_t>(dayLabels.size())) return {};
    const Json& label = dayLabels[static_cast<std::size_t>(index)];
    return label.is_string() ? label.get<std::string>() : std::string();
}

std::string streakDaySpokenLabel(const Json& dayLabels, int64_t index, bool isComplete) {
    return DashboardHomeCopy::streakDayAccessibilityLabel(streakDayLabel(dayLabels, index), index, isComplete);
}

// An unknown persona takes the callingStation icon, so QML has an icon to draw for it.
std::string playPersonaIcon(std::string_view persona) {
    switch (playPersonaFromRaw(persona).value_or(PlayPersona::callingStation)) {
    case PlayPersona::callingStation: return std::string(rawValue(icon(PlayOpponentIconRole::callingStation)));
    case PlayPersona::rock: return std::string(rawValue(icon(PlayOpponentIconRole::rock)));
    case PlayPersona::maniac: return std::string(rawValue(icon(PlayOpponentIconRole::maniac)));
    }
    return {};
}

// A name is passed through only if uxPresentationStateKindFromName knows it. The builders below
// compare the result as text, so they can rely on a known name or "empty".
std::string stateKind(const Json& state) {
    const std::string kind = stringMember(state, "kind");
    return uxPresentationStateKindFromName(kind) ? kind : std::string("empty");
}

Json stateFacts(const Json& state) { return Json{{"state", stateKind(state)}}; }

Json otherLeaksFacts(const Json& state) {
    const Json& list = member(state, "value");
    const bool populated = isPopulated(state);
    const int64_t count = populated ? integerMember(list, "totalCount") : 0;
    std::string summary;
    if (populated) {
        // Only the total is filled in, so the summary is worked out from the count alone and the
        // rows in the JSON play no part.
        DashboardLeakListModel model;
        model.totalCount = count;
        summary = DashboardHomeCopy::otherLeaksSummary(UXPresentationState<DashboardLeakListModel>::populated(model));
    } else {
        // Each kind other than populated takes this path, loading and failed ones included. They
        // are handed on as an empty state that carries their own title and message, and the
        // message is set only if the JSON has it as text.
        const Json& content = member(state, "content");
        UXPresentationStateContent stateContent;
        stateContent.title = stringMember(content, "title");
        if (member(content, "message").is_string()) stateContent.message = stringMember(content, "message");
        summary = DashboardHomeCopy::otherLeaksSummary(UXPresentationState<DashboardLeakListModel>::empty(stateContent));
    }
    return Json{{"activeCount", count}, {"summary", summary}};
}

Json academyCardFacts(const Json& state) {
    AcademyCardFacts facts;
    facts.state = stateKind(state);
    // Returning here leaves title, lessonDetail and action unset. Past this point a missing field
    // becomes an empty text instead.
    if (!isPopulated(state)) return facts;
    const Json& card = member(state, "value");
    facts.title = stringMember(card, "title");
    facts.lessonDetail = stringMember(card, "lessonDetail");
    facts.action = stringMember(card, "actionTitle");
    return facts;
}

Json playCardFacts(const Json& state) {
    PlayCardFacts facts;
    facts.state = stateKind(state);
    if (!isPopulated(state)) return facts;
    const Json& card = member(state, "value");
    facts.title = stringMember(card, "title");
    // The list must exist before the loop appends to it, and it stays empty when "personas" is
    // missing or not an array.
    facts.personas.emplace();
    if (const Json& list = member(card, "personas"); list.is_array())
        for (const Json& persona : list) facts.personas->push_back(stringMember(persona, "title"));
    if (const Json& focus = member(card, "focus"); focus.is_object()) {
        // Both focus facts are set together or not at all. Only a JSON true marks the top
        // priority; a missing flag or a text such as "true" counts as false.
        facts.focusLeak = stringMember(focus, "displayName");
        facts.focusIsTopPriority =
            member(focus, "isTopPriority").is_boolean() && member(focus, "isTopPriority").get<bool>();
    }
    return facts;
}

// A card of this form has no command of its own, hence the nullopt, and is marked available in
// each state; the kind in the facts tells the states apart.
Json summaryCardElement(std::string_view id, std::string_view label, const Json& state) {
    return OxaElementJson{id, std::string(label), OxaElementRole::card, std::nullopt, OxaElementPolicy::oxaAllowed,
                          true, stateFacts(state)}
        .json();
}

Json styleViewProfileElement(const Json& state, const Json& viewProfile) {
    if (!isPopulated(state)) return nullptr;
    return OxaElementJson{DashboardOxaElementID::styleViewProfile, std::string(DashboardHomeCopy::viewFullProfileAction),
                          OxaElementRole::button, dashboardCommandFromJson(viewProfile)}
        .json();
}

Json academyCardElement(const Json& state) {
    return OxaElementJson{DashboardOxaElementID::academyCard, std::string(DashboardHomeCopy::academySectionTitle),
                          OxaElementRole::card, std::nullopt, OxaElementPolicy::oxaAllowed, true,
                          academyCardFacts(state)}
        .json();
}

// Only loading hides the button. A populated card uses its own action title as the label, the
// other kinds use the fixed caption, and the command is OpenNextLesson in both cases.
Json academyOpenElement(const Json& state) {
    const std::string kind = stateKind(state);
    if (kind == "loading") return nullptr;
    const std::string label = kind == "populated" ? stringMember(member(state, "value"), "actionTitle")
                                                  : std::string(DashboardHomeCopy::openAcademyAction);
    return OxaElementJson{DashboardOxaElementID::academyOpen, label, OxaElementRole::button,
                          AppCommand::OpenNextLesson{}}
        .json();
}

Json playCardElement(const Json& state) {
    return OxaElementJson{DashboardOxaElementID::playCard, std::string(DashboardHomeCopy::playSectionTitle),
                          OxaElementRole::card, std::nullopt, OxaElementPolicy::oxaAllowed, true, playCardFacts(state)}
        .json();
}

// Runs the same command as playAgainstOxaElement but under its own id and label, so the two
// buttons stay distinct to the coach.
Json playOpenElement(const Json& state) {
    if (!isPopulated(state)) return nullptr;
    return OxaElementJson{DashboardOxaElementID::playOpen, std::string(DashboardHomeCopy::openPlayAction),
                          OxaElementRole::button, AppCommand::OpenRoute{AppTab::play}}
        .json();
}

Json otherLeaksCardElement(const Json& state) {
    return OxaElementJson{DashboardOxaElementID::otherLeaksCard,
                          std::string(DashboardHomeCopy::otherLeaksAccessibilityTitle), OxaElementRole::card,
                          std::nullopt, OxaElementPolicy::oxaAllowed, true, otherLeaksFacts(state)}
        .json();
}

Json importHandsElement() {
    return OxaElementJson{DashboardOxaElementID::import, std::string(DashboardHomeCopy::importHandsAction),
                          OxaElementRole::button, AppCommand::OpenImportSetup{}}
        .json();
}

// Retrying is a new sync: the element carries the same SyncNow command that
// DashboardCardCommands::syncNow issues.
Json retryElement() {
    return OxaElementJson{DashboardOxaElementID::retry, std::string(DashboardHomeCopy::retryAction),
                          OxaElementRole::button, AppCommand::SyncNow{}}
        .json();
}

Json playAgainstOxaElement() {
    return OxaElementJson{DashboardOxaElementID::play, std::string(DashboardHomeCopy::playSectionTitle),
                          OxaElementRole::button, AppCommand::OpenRoute{AppTab::play}}
        .json();
}

Json leakRowElement(const Json& row) {
    const std::string leakID = stringMember(member(row, "leak"), "leakId");
    // A row is made before the list hands it its leak: nothing to tell the coach yet.
    if (leakID.empty() || stringMember(row, "title").empty()) return nullptr;
    // The id is built from the leak's id and not from the rank, so a row keeps its id when its
    // place in the list changes.
    return OxaElementJson{DashboardOxaElementID::leakRow(leakID),
                          DashboardHomeCopy::leakRowAccessibilityLabel(integerMember(row, "rank"),
                                                                       stringMember(row, "title")),
                          OxaElementRole::card, AppCommand::OpenLeak{leakID}, OxaElementPolicy::oxaAllowed, true,
                          leakRowFacts(row)}
        .json();
}

Json leakRowTrainElement(const Json& row) {
    const Json& workflow = member(row, "workflow");
    const std::string leakID = stringMember(member(row, "leak"), "leakId");
    // The button's element exists only if training is the primary action and the row has both a
    // leak id and a title; otherwise there is no button to describe.
    if (stringMember(workflow, "primaryAction") != rawValue(LeakPrimaryAction::train) || leakID.empty() ||
        stringMember(row, "title").empty())
        return nullptr;
    // A disabled button still gets an element, marked unavailable, unlike a hidden one, which is
    // null. A missing or non-boolean flag counts as disabled.
    const bool enabled = member(workflow, "primaryActionEnabled").is_boolean() &&
                         member(workflow, "primaryActionEnabled").get<bool>();
    return OxaElementJson{DashboardOxaElementID::leakRowTrain(leakID),
                          DashboardHomeCopy::trainAccessibilityLabel(stringMember(row, "title")),
                          OxaElementRole::button, AppCommand::StartDrill{leakID}, OxaElementPolicy::oxaAllowed,
                          enabled}
        .json();
}

} // namespace DashboardCards

} // namespace oxa
