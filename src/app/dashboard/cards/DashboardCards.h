#pragma once

#include "support/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oxa {

// What the dashboard's cards derive from their screen models' JSON forms: coach element facts, status words and tone colours, layout thresholds and the streak bars' look. The
// cards draw; every rule they would otherwise spell out in QML lives here.
namespace DashboardCards {

// A row lies on one line only once it has measured a finite width of at least the threshold;
// 0 (not measured yet), a narrower and a non-finite width stack it.
bool leakRowIsInline(double measuredWidth, double minimumInlineWidth);
// The icon name of a leak's rows; "search-check" for a leak the icon table does not know.
std::string leakRowIcon(std::string_view leakID);
// The status word of a raw display status ("awaiting_retest" reads "Await Retest") and the
// theme token of its badge; an unknown status reads as "new".
std::string leakStatusText(std::string_view displayStatus);
std::string_view leakStatusToken(std::string_view displayStatus);
// The coach facts of a row: leakID, rank, name, category, sample, status, progress.
Json leakRowFacts(const Json& row);

// The theme token of a raw leak progress tone: positive, negative, neutral, early (the default).
std::string_view leakProgressToneToken(std::string_view tone);
// The centre of a track value on a progress track `width` wide: marker ÷ 2 + c × (width −
// marker), c the value clamped to 0…1.
double leakProgressTrackPosition(double value, double marker, double width);

// The theme token of a raw progress tone; an unknown tone is neutral.
std::string_view progressToneToken(std::string_view tone);

// The opacity of a complete day bar at `index` of `count`: 0.55 at the first position growing
// to 1.0 at the last (over one step when there are fewer than three bars).
double streakBarOpacity(int64_t index, int64_t count);
// The label above the bar at `index`, "" when the labels are shorter.
std::string streakDayLabel(const Json& dayLabels, int64_t index);
// "M, completed", or "Day 6, not completed" for a day without a label.
std::string streakDaySpokenLabel(const Json& dayLabels, int64_t index, bool isComplete);

// The icon name of a raw play persona ("callingStation" → "phone-call").
std::string playPersonaIcon(std::string_view persona);

// The kind's name of a presentation state ("empty" for anything unreadable).
std::string stateKind(const Json& state);
// {"state": kind} for the summary cards.
Json stateFacts(const Json& state);
// The other-leaks card: {"activeCount", "summary"}.
Json otherLeaksFacts(const Json& state);
// The Academy card: "state"; "title", "lessonDetail" and "action" when populated.
Json academyCardFacts(const Json& state);
// The practice-play card: "state"; "title" and "personas" when populated, "focusLeak" and
// "focusIsTopPriority" when it has a focus.
Json playCardFacts(const Json& state);

// The coach elements of the cards, in the one form of an element (OxaElementJson): the id, the
// label, the role, the command with its arguments, the policy, the availability and the facts.
// An element that is not on screen in the card's state is null. The card's controls run the
// command of their element, so the coach's press and the player's click are one command.
// Progress, style and streak: a card of the state's kind ("state").
Json summaryCardElement(std::string_view id, std::string_view label, const Json& state);
// "View full profile" while the style is populated, running `viewProfile` ({name, arguments}).
Json styleViewProfileElement(const Json& state, const Json& viewProfile);
Json academyCardElement(const Json& state);
// The lesson button (its caption) when populated, "Open Academy" when forming, empty or failed.
Json academyOpenElement(const Json& state);
Json playCardElement(const Json& state);
// "Open Play" while populated.
Json playOpenElement(const Json& state);
Json otherLeaksCardElement(const Json& state);
// "Import hands" and "Retry", of the priority placeholder and of the other leaks alike, and the
// placeholder's "Play against OXA".
Json importHandsElement();
Json retryElement();
Json playAgainstOxaElement();
// A leak row opens its leak; its "Train" button, shown when training is the next step, starts
// a drill while enabled. Null for a row that holds no leak yet.
Json leakRowElement(const Json& row);
Json leakRowTrainElement(const Json& row);

} // namespace DashboardCards

} // namespace oxa
