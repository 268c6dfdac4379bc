/*
 * Checks how the policy engine picks among its providers, which actions a result counts as
 * correct, when the static provider answers from a leak's own drill settings, and how policy
 * values are stored as JSON. The engine is driven with stub providers that return a set answer and
 * record being asked. The static provider is called directly, with requests whose spec is varied
 * one condition at a time.
 */
#include "application/strategy/StaticActionPolicyProvider.h"
#include "application/strategy/StrategyPolicyEngine.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

class FixedProvider final : public StrategyPolicyProvider {
public:
    explicit FixedProvider(std::optional<StrategyPolicyResult> answer) : answer_(std::move(answer)) {}
    std::optional<StrategyPolicyResult> recommendation(const StrategyPolicyRequest& request) const override {
        ++calls;
        // Stored as an own string so the id can still be read after the request is gone.
        lastLeakId = std::string(request.leakId);
        return answer_;
    }
    // Mutable because the overridden method is const and still has to record its calls.
    mutable int calls = 0;
    mutable std::string lastLeakId;

private:
    std::optional<StrategyPolicyResult> answer_;
};

// Fields not set here keep their defaults, so two results built from the same arguments compare
// equal.
StrategyPolicyResult answer(std::string policyId, StrategyPolicyConfidence confidence) {
    StrategyPolicyResult result;
    result.recommendedAction = ActionType::call;
    result.acceptableActions = {ActionType::call, ActionType::fold};
    result.policyId = std::move(policyId);
    result.confidence = confidence;
    return result;
}

// An absent action list and an empty one are different inputs here, and both are tested. The
// spec's id stays unset; the tests pass the leak id in the request.
LeakSpec staticSpec(std::optional<std::vector<ActionType>> actions, std::optional<std::string> policyId = {}) {
    LeakSpec spec;
    spec.trainingMode = LeakTrainingMode::staticAwareness;
    LeakDrillConfig drill;
    drill.correctActions = std::move(actions);
    drill.policyId = std::move(policyId);
    spec.drill = drill;
    return spec;
}

const StrategySpot postflop{PostflopSpot{}};

TEST(StrategyPolicyEngineTests, FirstAnswerWinsUnchanged) {
    EXPECT_FALSE(StrategyPolicyEngine().recommend("leak", postflop, nullptr));

    auto silent = std::make_shared<FixedProvider>(std::nullopt);
    auto low = std::make_shared<FixedProvider>(answer("first", StrategyPolicyConfidence::low));
    auto high = std::make_shared<FixedProvider>(answer("second", StrategyPolicyConfidence::high));
    // The silent provider is asked first and gives nothing, so the engine moves on to the
    // low-confidence one and stops there. Confidence does not weigh in the choice: the
    // high-confidence provider is never called.
    const StrategyPolicyEngine engine({silent, low, high});
    const auto result = engine.recommend("leak.id", postflop, nullptr);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, answer("first", StrategyPolicyConfidence::low));
    EXPECT_EQ(silent->lastLeakId, "leak.id");
    EXPECT_EQ(high->calls, 0);
}

TEST(StrategyPolicyEngineTests, CorrectActions) {
    struct Case {
        std::optional<ActionType> recommended;
        std::vector<ActionType> acceptable;
        std::vector<ActionType> expected;
    };
    using A = ActionType;
    // The recommended action comes first, then the acceptable ones in their given order with
    // repeats dropped. A recommended call with acceptable call, fold, call therefore gives call,
    // fold.
    const std::vector<Case> cases{
        {A::raise, {A::call, A::raise}, {A::raise, A::call}},
        {std::nullopt, {A::fold, A::call}, {A::fold, A::call}},
        {A::fold, {}, {A::fold}},
        {A::call, {A::call, A::fold, A::call}, {A::call, A::fold}},
        {std::nullopt, {}, {}},
    };
    for (const auto& c : cases) {
        StrategyPolicyResult result;
        result.recommendedAction = c.recommended;
        result.acceptableActions = c.acceptable;
        EXPECT_EQ(result.correctActions(), c.expected);
    }
}

TEST(StrategyPolicyEngineTests, StaticProviderAnswersStaticAwarenessLeaks) {
    const StaticActionPolicyProvider provider;
    const auto spec = staticSpec(std::vector{ActionType::fold, ActionType::call});
    const auto result = provider.recommendation({"preflop.limping_preflop", postflop, &spec});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->recommendedAction);
    EXPECT_EQ(result->acceptableActions, (std::vector{ActionType::fold, ActionType::call}));
    // The spec carries no id of its own here, so the part after "static:" comes from the request.
    EXPECT_EQ(result->policyId, "static:preflop.limping_preflop");
    EXPECT_EQ(result->policyVersion, "1");
    EXPECT_EQ(result->family, "Static leak response");
    EXPECT_EQ(result->source, StrategyPolicySource::staticSpec);
    EXPECT_EQ(result->confidence, StrategyPolicyConfidence::configured);
    EXPECT_EQ(result->reasonCodes, std::vector{StrategyReasonCode::staticAction});
    EXPECT_EQ(result->provenance, (StrategyPolicyProvenance{"Leak specification", StrategyPolicyCurationStatus::staticSpec,
                                                            "Configured in the shipped leak definition."}));
    // The spot plays no part.
    const StrategySpot preflop{CashPreflopSpot{}};
    EXPECT_EQ(provider.recommendation({"preflop.limping_preflop", preflop, &spec}), result);

    LeakSpec noDrill;
    noDrill.trainingMode = LeakTrainingMode::staticAwareness;
    // Each entry misses one condition for a static answer: a drill, a filled action list, no
    // policy id, or the static awareness mode. The fourth does list an action, but naming a policy
    // is enough to keep the provider silent.
    const std::vector<LeakSpec> unanswered{
        noDrill,
        staticSpec(std::vector<ActionType>{}),
        staticSpec(std::nullopt),
        staticSpec(std::vector{ActionType::fold}, std::string("policy")),
        [] { auto s = staticSpec(std::vector{ActionType::fold}); s.trainingMode = LeakTrainingMode::policyBacked; return s; }(),
        [] { auto s = staticSpec(std::vector{ActionType::fold}); s.trainingMode = LeakTrainingMode::reviewOnly; return s; }(),
    };
    for (const auto& other : unanswered) EXPECT_FALSE(provider.recommendation({"leak", postflop, &other}));
    EXPECT_FALSE(provider.recommendation({"leak", postflop, nullptr}));
}

TEST(StrategyPolicyEngineTests, StoredVocabulary) {
    EXPECT_EQ(json::decode<StrategyPolicySource>(Json("chart_pack")), StrategyPolicySource::legacyChartPack);
    // Unrecognised sources and curation statuses read as unknown, whereas unrecognised confidences
    // and reason codes throw.
    EXPECT_EQ(json::decode<StrategyPolicySource>(Json("spreadsheet")), StrategyPolicySource::unknown);
    EXPECT_THROW(json::decode<StrategyPolicyConfidence>(Json("certain")), JsonDecodingError);
    EXPECT_EQ(json::decode<StrategyPolicyCurationStatus>(Json("peer_reviewed")), StrategyPolicyCurationStatus::unknown);
    // The stored spelling joins "calloff", so deriving it from the enumerator's words would give a
    // string that fails to decode.
    EXPECT_EQ(rawValue(StrategyReasonCode::shortStackCallOff), "short_stack_calloff");
    EXPECT_THROW(json::decode<StrategyReasonCode>(Json("short_stack_call_off")), JsonDecodingError);

    const StrategyPolicyProvenance provenance{"Source", StrategyPolicyCurationStatus::solverVerified, std::nullopt};
    const Json encoded = json::encode(provenance);
    // An absent note leaves its key out, and decoding must turn the missing key back into an
    // absent note for the round trip to match.
    EXPECT_FALSE(encoded.contains("note"));
    EXPECT_EQ(json::decode<StrategyPolicyProvenance>(encoded), provenance);
}

} // namespace
} // namespace oxa
