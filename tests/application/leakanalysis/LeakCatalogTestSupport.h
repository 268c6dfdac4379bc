/*
 * Supplies the raw material for leak catalogue and copy tests: an in-memory resource loader,
 * builders for catalogue JSON, and a filled-in grading rulebook. A test puts text into the loader
 * under a file name, hands the loader to a registry's load function and checks what comes out. The
 * JSON builders and the rulebook builders describe the same leaks from two sides, so the ids given
 * to both have to agree.
 */
#pragma once

#include "application/resources/LeakResourceLoading.h"
#include "domain/grading/GradingRulebook.h"
#include "support/Json.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oxa::testing {

// Resource files held in memory; remembers the order in which they were asked for.
class MemoryLeakResources final : public LeakResourceLoading {
public:
    // The transparent comparator lets find() take the string_view directly, without building a
    // string.
    std::map<std::string, std::string, std::less<>> files;
    // Mutable because the loading method is const yet has to record the request.
    mutable std::vector<std::string> requests;

    std::string loadLeakResource(std::string_view name) const override {
        // Recorded before the lookup, so a request for an absent file is listed too.
        requests.emplace_back(name);
        const auto found = files.find(name);
        if (found == files.end()) throw std::runtime_error("no resource " + std::string(name));
        return found->second;
    }
};

// A catalogue entry with the required keys; callers add or drop keys.
inline Json leakJson(const std::string& id, const std::string& metricId = "cbet_rate") {
    // The display name is derived from the id: "plain" becomes "Leak plain". Tests that check
    // names overwrite it.
    return Json{{"id", id},
                {"displayName", "Leak " + id},
                {"category", "Test"},
                {"gameFormat", "cash"},
                {"status", "implemented"},
                {"metricId", metricId},
                {"trainingMode", "review_only"}};
}

inline Json thresholdJson(double minExpected, double maxExpected, int64_t minSample) {
    return Json{{"minExpected", minExpected}, {"maxExpected", maxExpected}, {"minSample", minSample}};
}

// The list order is kept in the JSON array, which lets tests check the order of the loaded specs.
inline std::string catalogueText(const std::vector<Json>& leaks) {
    return json::dump(Json{{"version", 1}, {"leaks", leaks}});
}

// A rulebook whose policy passes validation; sources, bands and thresholds are the caller's.
inline GradingRulebook validRulebook() {
    GradingRulebook rulebook;
    rulebook.version = "test";
    // The id "src" is the one leakThreshold() cites; rename both together.
    rulebook.sources.push_back(GradingSource{"src", "Title", "Publisher", std::nullopt, "2024", "Everyone",
                                             GradingConfidence::medium});
    GradingPolicy& policy = rulebook.policy;
    policy.displayScale = {30, 70, 20, 2, 1.5};
    policy.standing = {0, 5, 10, 20};
    policy.leakShift = {2, 4, 6};
    policy.style = {3, 5};
    policy.status = {5, 12};
    policy.maturity = {500, 5000, 10000};
    policy.readConfidence = {300, 2000};
    policy.recentChange = {2, 30};
    policy.prioritizer = {1.15, 0.35, 15};
    policy.stakes = {1};
    policy.dashboard = {20};
    policy.sampling = {1};
    policy.populations = {2.5};
    policy.progress = {0.8, 0.8, 0.75, 0.8, 3, 60};
    return rulebook;
}

inline GradingLeakThreshold leakThreshold(std::string leak, double minExpected, double maxExpected,
                                          int64_t minSample) {
    // Takes percentages for the bounds and a count for the sample, in the same order as
    // thresholdJson().
    GradingLeakThreshold threshold;
    threshold.leak = std::move(leak);
    threshold.minExpected = minExpected;
    threshold.maxExpected = maxExpected;
    threshold.minSample = minSample;
    threshold.sources = {"src"};
    threshold.confidence = GradingConfidence::medium;
    return threshold;
}

} // namespace oxa::testing
