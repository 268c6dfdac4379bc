/*
 * Assembles a rulebook document from policy, source and band builders and decodes it on request.
 * Tests usually edit the Json from rulebookJSON() before decoding; the builders return new values,
 * so edits stay local to the caller.
 */
#pragma once

// A small, valid rulebook document that the grading tests vary.

#include "domain/grading/GradingRulebook.h"

namespace oxa::testing {

// Other tests rely on these numbers: a farGap of 7 fails because softSpotMinGap is 8, and a big
// blind of 1 is high because highFromBigBlind is 1.
inline Json policyJSON() {
    return Json::parse(R"({
        "displayScale": {"bandLow": 35, "bandHigh": 65, "pointsPerBandWidthOutside": 15, "minimumBandWidth": 2,
                         "gaugeReachBandWidths": 2},
        "standing": {"strengthMaxGap": 2, "closeGap": 5, "softSpotMinGap": 8, "farGap": 15},
        "leakShift": {"low": 2, "medium": 4, "high": 6},
        "style": {"minimumGradedAreas": 3, "balancedMinimumAreas": 5},
        "status": {"stableMaxGap": 5, "evolvingMaxGap": 12},
        "maturity": {"evolvingFromHands": 500, "matureFromHands": 5000, "fullProgressHands": 5000},
        "readConfidence": {"developingFromHands": 300, "confidentFromHands": 3000},
        "recentChange": {"minimumMovement": 2, "lookbackDays": 30},
        "prioritizer": {"baseMultiplier": 1.1, "maximumBoost": 0.4, "fullBoostExtraGap": 10},
        "stakes": {"highFromBigBlind": 1},
        "dashboard": {"fullBreakdownGap": 20},
        "sampling": {"seatEvidenceZ": 1},
        "populations": {"tournamentStealMaxOpenBB": 2.5},
        "progress": {"improvingProbability": 0.8, "gettingWorseProbability": 0.8, "fixedProbability": 0.9,
                     "returnProbability": 0.9, "recentWindowMinimums": 2, "gapResamples": 50}
    })");
}

inline Json sourceJSON(const char* id) {
    return Json{{"id", id},           {"title", "Title"},       {"publisher", "Pub"},
                {"published", "2024"}, {"population", "Online"}, {"confidence", "medium"}};
}

// Cites s1, which rulebookJSON() supplies, and names no optional selector.
inline Json bandJSON(const char* id, const char* stat, double low = 20, double high = 30) {
    return Json{{"id", id},   {"stat", stat},  {"format", "cash"},          {"low", low},
                {"high", high}, {"sources", Json::array({"s1"})}, {"confidence", "high"}};
}

// The parts depend on each other: b1 needs source s1 and the vpip sample rule to pass validation.
inline Json rulebookJSON() {
    return Json{{"version", "1"},
                {"sources", Json::array({sourceJSON("s1")})},
                {"policy", policyJSON()},
                {"stats", Json::array({Json{{"stat", "vpip"}, {"minSample", 100}}})},
                {"bands", Json::array({bandJSON("b1", "vpip")})},
                {"areas", Json::array()},
                {"archetypes", Json::array()},
                {"leakThresholds", Json::array()}};
}

// The default argument is evaluated on each call, so callers without an argument get a fresh
// document. Decoding starts from a Json value and skips text parsing.
inline GradingRulebook rulebook(const Json& json = rulebookJSON()) { return json::decode<GradingRulebook>(json); }

} // namespace oxa::testing
