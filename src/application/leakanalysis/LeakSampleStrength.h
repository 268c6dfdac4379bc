#pragma once

#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// How strong a leak's sample is against its definition's minimum sample.
enum class LeakSampleStrengthBand { high, medium, low };

std::string_view rawValue(LeakSampleStrengthBand band);
std::optional<LeakSampleStrengthBand> leakSampleStrengthBandFromRaw(std::string_view raw);
void to_json(Json& json, const LeakSampleStrengthBand& band);
void from_json(const Json& json, LeakSampleStrengthBand& band);
// "High sample", "Medium sample", "Low sample".
std::string_view label(LeakSampleStrengthBand band);

// The sample texts shown next to a leak. A missing leak definition (the catalogue may not hold the leak)
// always means a low sample.
namespace LeakSamplePresenter {

// High from four times the leak definition's minimum sample, medium from twice; low otherwise, and
// whenever the leak definition is missing or its minimum sample is not positive.
LeakSampleStrengthBand band(const Leak& leak, const std::optional<LeakSpec>& spec);
bool hasSufficientSample(const Leak& leak, const std::optional<LeakSpec>& spec);
std::string label(const Leak& leak, const std::optional<LeakSpec>& spec);
// "Medium sample (240 spots analyzed)".
std::string labelWithDetail(const Leak& leak, const std::optional<LeakSpec>& spec);
// "240 spots analyzed" for opportunities, "500 hands, 42 limps" for hands.
std::string sampleDetail(const Leak& leak, const std::optional<LeakSpec>& spec);
// The noun of the metric's events; "events" without a leak definition or a registered metric.
std::string eventLabel(const std::optional<LeakSpec>& spec);
// "12 of 40 spots": the current reading's events out of its opportunities, for metrics whose
// value is a share of the sample; when the reading is a progress check's, the spots its verdict
// rests on: "12 of 40 new spots" (every spot since the baseline), "12 of the latest 40 spots"
// (the newest of them); none otherwise.
std::optional<std::string> eventShareText(const Leak& leak, const std::optional<LeakSpec>& spec);
// The smallest sample that reaches the medium band.
int64_t mediumSampleSize(const LeakSpec& spec);

} // namespace LeakSamplePresenter

} // namespace oxa
