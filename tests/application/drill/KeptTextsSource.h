/*
 * An in-memory HandFactsSource for cache tests: keepResult stores a text under its name and
 * revision, and keptResult returns it or nullopt. The map is public, so a test can seed or inspect
 * texts directly. The scope is ignored, so equal names and revisions share one entry whatever the
 * scope.
 */
#pragma once

#include "application/analysis/ScopeHandFacts.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace oxa::testing {

// Kept texts by name and revision, as the derived-data file keeps them; reads no facts.
class KeptTexts final : public HandFactsSource {
public:
    std::map<std::pair<std::string, std::string>, std::string> texts;
    // Counts calls to keepResult, including those that store the same text again.
    int writes = 0;

    std::shared_ptr<const ScopeHandFacts> facts(const AnalysisScope&) override {
        throw std::logic_error("no facts are read");
    }
    std::string revision(const AnalysisScope&) override { throw std::logic_error("no revision is read"); }
    std::optional<std::string> keptResult(const AnalysisScope&, std::string_view name,
                                          const std::string& revision) override {
        const auto found = texts.find({std::string(name), revision});
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    void keepResult(const AnalysisScope&, std::string_view name, const std::string& revision,
                    const std::string& text) override {
        ++writes;
        texts[{std::string(name), revision}] = text;
    }
};

} // namespace oxa::testing
