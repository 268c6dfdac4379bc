#pragma once

#include "application/coach/perception/OxaReadToolSources.h"
#include "application/coach/perception/OxaScopeStartSources.h"
#include "domain/memory/OxaObservation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The five providers of a coach scope start over the account's read sources: what the coach
// remembers, its recent observations, the profile and learning summaries, and the preferences.
// Personal context is left out when it may not be sent; the preferences never are. Every failed
// read is an empty list or no summary. Main thread.
class OxaAppScopeSources final : public std::enable_shared_from_this<OxaAppScopeSources>,
                                 public OxaMemoryRowsProviding,
                                 public OxaObservationsProviding,
                                 public OxaProfileSummaryProviding,
                                 public OxaLearningProviding,
                                 public OxaPreferencesProviding {
public:
    OxaAppScopeSources(OxaReadToolSources read, std::function<std::optional<OxaScopePreferences>()> preferences,
                       std::function<bool()> personalContextAllowed);

    const OxaReadToolSources& read() const { return read_; }
    // Every member is this object.
    OxaScopeStartSources scopeStartSources();

    std::vector<OxaScopeMemory> memoryRows() override;
    std::vector<std::string> observations() override;
    std::optional<OxaJSONValue> profileSummary() override;
    std::optional<OxaJSONValue> learning() override;
    std::optional<OxaScopePreferences> preferences() override;

    // Title ". " body, each trimmed; either alone when the other is blank.
    static std::string observationLine(const OxaObservation& observation);

private:
    bool mayShare() const { return !personalContextAllowed_ || personalContextAllowed_(); }
    std::optional<AnalysisScope> activeScope() const;

    OxaReadToolSources read_;
    std::function<std::optional<OxaScopePreferences>()> preferences_;
    std::function<bool()> personalContextAllowed_;
};

} // namespace oxa
