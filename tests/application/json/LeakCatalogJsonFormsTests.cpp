/*
 * Builds sample leak catalogue values and hands them to json_forms::expectForms as labelled cases
 * of one group, "leak-catalog". Two functions build the larger values and the test writes the
 * small ones inline. Filled and default-built values stand side by side, so optional parts are
 * covered both present and absent.
 */
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakanalysis/LeakThresholdOverrides.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// Covers three shapes of LeakCopyEntry: lists with help, help without lists, and neither.
LeakCopyFile fullCopyFile() {
    LeakCopyEntry defaults{std::map<std::string, std::vector<std::string>, std::less<>>{
                               {"explanationBullets", {"One", "Two"}}, {"triggerBullets", {"Three"}}},
                           LeakHelpEntry{"What it is.", "Why it matters."}};
    return LeakCopyFile{2, defaults, {{"preflop.limping", LeakCopyEntry{std::nullopt, LeakHelpEntry{"Limping.", "Costs."}}},
                                      {"postflop.cbet", LeakCopyEntry{}}}};
}

// Fields not set here keep their LeakSpec defaults, so changing such a default changes this sample
// too.
LeakSpecFile specFile() {
    LeakSpec spec;
    spec.id = "preflop.limping";
    spec.displayName = "Limping";
    spec.category = "Preflop";
    spec.metricId = "limp_rate";
    // 12.5 puts a fractional number beside the whole numbers 0 and 40.
    spec.threshold = LeakThreshold{0, 12.5, 40};
    return LeakSpecFile{3, {spec}};
}

TEST(LeakCatalogJsonForms, WriteTheTextsTheyAlwaysWrote) {
    json_forms::expectForms("leak-catalog", {
                                                json_forms::coded("LeakCopyFile", fullCopyFile()),
                                                json_forms::coded("LeakCopyEntry empty", LeakCopyEntry{}),
                                                json_forms::coded("LeakSpecFile", specFile()),
                                                json_forms::coded("LeakThresholdOverride", LeakThresholdOverride{1.5, 20, 40}),
                                                json_forms::coded("LeakThresholdOverride empty", LeakThresholdOverride{}),
                                            });
}

} // namespace
} // namespace oxa
