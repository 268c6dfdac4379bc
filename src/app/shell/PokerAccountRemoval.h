#pragma once

namespace oxa {

class AppFeedbackCenter;
class AppSettings;
struct PokerIdentity;

// The removal the Settings screen's confirmation asked for: the poker account goes with its
// folder and imported hands; when it cannot, a toast says why. `feedback` may be null.
void removePokerAccountOrToast(AppSettings& settings, AppFeedbackCenter* feedback, const PokerIdentity& identity);

} // namespace oxa
