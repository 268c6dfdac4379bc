#pragma once

// Authored PokerStars cash hands in which the hero (Nick) folds the big blind to every button
// open, strong hands included: a corpus whose one clear leak is the big blind overfold.

#include <fmt/format.h>

#include <string>
#include <vector>

namespace oxa::testing {

inline constexpr int authoredHands = 40;
inline constexpr const char* overfoldLeak = "preflop.bb_defend_vs_btn_overfold";

// Hands every big blind defends against a button open.
inline const std::vector<std::string> strongHands{"Ah Kd", "Qs Qh", "Jc Jd", "As Qs",
                                                  "Kh Qh", "Tc Td", "Ad Jd", "Ks Js"};

// Vic opens the button, the small blind folds, and the hero folds the big blind. Each index
// gives its own hand number, one minute after the previous index.
inline std::string bigBlindFold(int index) {
    const int minute = index % 60;
    const int hour = 14 + index / 60;
    return fmt::format(
        "PokerStars Hand #2501000{:05}: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 {:02}:{:02}:00 ET\n"
        "Table 'Alpha' 6-max Seat #1 is the button\n"
        "Seat 1: Vic ($2.00 in chips)\n"
        "Seat 2: Sam ($2.00 in chips)\n"
        "Seat 3: Nick ($2.00 in chips)\n"
        "Seat 4: Ann ($2.00 in chips)\n"
        "Seat 5: Bob ($2.00 in chips)\n"
        "Seat 6: Cid ($2.00 in chips)\n"
        "Sam: posts small blind $0.01\n"
        "Nick: posts big blind $0.02\n"
        "*** HOLE CARDS ***\n"
        "Dealt to Nick [{}]\n"
        "Ann: folds\n"
        "Bob: folds\n"
        "Cid: folds\n"
        "Vic: raises $0.03 to $0.05\n"
        "Sam: folds\n"
        "Nick: folds\n"
        "Uncalled bet ($0.03) returned to Vic\n"
        "Vic collected $0.05 from pot\n"
        "Vic: doesn't show hand\n"
        "*** SUMMARY ***\n"
        "Total pot $0.05 | Rake $0\n"
        "Seat 1: Vic (button) collected ($0.05)\n"
        "Seat 2: Sam (small blind) folded before Flop\n"
        "Seat 3: Nick (big blind) folded before Flop\n"
        "Seat 4: Ann folded before Flop (didn't bet)\n"
        "Seat 5: Bob folded before Flop (didn't bet)\n"
        "Seat 6: Cid folded before Flop (didn't bet)\n",
        index, hour, minute, strongHands[static_cast<size_t>(index) % strongHands.size()]);
}

} // namespace oxa::testing
