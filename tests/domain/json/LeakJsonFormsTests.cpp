/*
 * Fixes the JSON text of detected leaks and of the specifications that define them. One group of
 * builders makes the parts of a leak, namely evidence, progress and retests, which fullLeak
 * combines. A second group makes the metric and drill settings that fullSpec combines. The test
 * codes the filled values, variants with their optional parts absent, and empty values of the
 * smaller types, all under the name leak.
 */
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// Two hole cards are followed by four board cards, as fits the turn. Both lists hold Card values
// side by side, so only their order tells them apart.
LeakEvidenceSpot fullSpot() {
    return LeakEvidenceSpot{json_forms::uuid(1),
                            json_forms::uuid(2),
                            Street::turn,
                            DecisionOpportunityKind::facingAggression,
                            ActionType::call,
                            Position::bb,
                            {Card{Rank::ace, Suit::spades}, Card{Rank::ten, Suit::hearts}},
                            {Card{Rank::two, Suit::clubs}, Card{Rank::seven, Suit::diamonds}, Card{Rank::king, Suit::spades},
                             Card{Rank::queen, Suit::hearts}},
                            12.5,
                            LeakVillainPressure{json_forms::uuid(3), "Villain", ActionType::raise, 7.5, 10}};
}

// Together with heldProgress this covers the optional parts both ways: here the episode has its
// two later dates but no definition, and the check has no trailing measurement.
LeakProgress fullProgress() {
    // The triple agrees with itself as a percentage: 18 of 80 is 22.5. Likewise 15 of 50 is 30 in
    // the episode below.
    LeakProgressCheck check{Date{3000.25}, Date{2900}, LeakProgressVerdict::improving, {22.5, 80, 18},
                            LeakTargetBounds{5, 15.5}, 0.8, 0.1, 0.05, 40, 60, std::nullopt};
    // From the outside in, the braces are the progress, its list of episodes, one episode, and
    // within that a list holding one check.
    return LeakProgress{{LeakProgressEpisode{Date{1000}, {30, 50, 15}, Date{4000}, Date{5000.5}, {check}, std::nullopt}}};
}

// A check the newest hands held at holding, in an episode that names its baseline's definition.
LeakProgress heldProgress() {
    // The run of zeros consists of real values, so an encoder that dropped zeros would change this
    // text. In the trailing measurement 35 of 120 is about 29.17, not 29.5, so recomputing the
    // first number from the other two would show.
    LeakProgressCheck check{Date{3000.25}, Date{2900}, LeakProgressVerdict::holding, {22.5, 800, 180},
                            LeakTargetBounds{0, 15.5}, 0.9, 0.0, 0.0, 0, 800, LeakProgressMeasurement{29.5, 120, 35}};
    // Two nullopt dates, then a definition at the end: the reverse of the episode in fullProgress.
    return LeakProgress{{LeakProgressEpisode{Date{1000}, {30, 50, 15}, std::nullopt, std::nullopt, {check},
                                             "0123456789abcdef"}}};
}

LeakRetestRecord fullRetest() {
    // The later measurement is deliberately not exact either in effect: 29 of 160 is 18.125 while
    // 18.5 is given, so the first number has to be carried through as it stands.
    return LeakRetestRecord{Date{1500}, Date{2500.5}, LeakRetestOutcome::improved, LeakSampleKind::opportunities,
                            LeakMeasurement{30, 100, 30}, LeakMeasurement{18.5, 160, 29}};
}

Leak fullLeak() {
    // Long runs of plain numbers are passed by position, for example 28.5, 140, 40 and 60 near the
    // end. A mix-up there compiles, and the distinct values are what make it visible in the text.
    Leak leak(json_forms::uuid(10), PokerIdentityID{json_forms::uuid(11)}, "Hero", GameFormat::tournament, "preflop.limping",
              LeakLifecycle::improving, LeakFixState::awaitingRetest, Date{100}, Date{200.5}, 0.75, LeakSeverity::high,
              1.25, 30, LeakTargetBounds{0, 20}, 150, LeakSampleKind::opportunities, 45, LeakEvidenceSet({fullSpot()}), 3,
              0.66, Date{300}, 28.5, 140, 40, 60, {fullRetest()});
    // These three are assigned afterwards because the constructor call does not supply them. The
    // case with optionals absent leaves them at their defaults.
    leak.analysisVersion = 4;
    leak.isRetired = true;
    leak.progress = fullProgress();
    return leak;
}

// Positions are plain strings in this type, unlike the Position enum used in the evidence, so no
// compiler check catches a misspelled seat.
LeakMetricConfig fullMetricConfig() {
    LeakMetricConfig config;
    config.street = "flop";
    config.positions = std::vector<std::string>{"BTN", "CO"};
    config.openerPositions = std::vector<std::string>{"UTG"};
    config.heroPosition = "BB";
    config.opponentPosition = "SB";
    config.primaryPosition = "BTN";
    config.secondaryPosition = "CO";
    // One flag of the pair is true and the other false, so an encoder that wrote only true flags
    // would lose the second.
    config.requireFlopCall = true;
    config.requireMultiway = false;
    config.maxHeroStackBB = 25;
    config.minHeroStackBB = 10.5;
    // The first bucket has every part set. The second has nullopt on either side of 30, which
    // shows a bucket with one bound and no positions.
    config.stackPositionBuckets =
        std::vector<LeakStackPositionBucket>{{5, 12.5, std::vector<std::string>{"SB"}}, {std::nullopt, 30, std::nullopt}};
    config.facingCBetOnly = true;
    config.headsUpSingleRaisedPotOnly = false;
    return config;
}

LeakDrillConfig fullDrill() {
    LeakDrillConfig drill;
    drill.mistakeAction = ActionType::call;
    drill.mistakeStreet = Street::preflop;
    drill.correctActions = std::vector<ActionType>{ActionType::raise, ActionType::fold};
    drill.policyId = "policy-1";
    drill.hint = "Raise or fold.";
    // The two rules complement each other: the first sets the leading two members and leaves out
    // the last two, the second does the opposite. Only the text is present in both. The bare
    // std::vector at the end deduces its element type from the two actions.
    drill.hintRules = std::vector<LeakDrillHintRule>{
        {true, ActionType::raise, "Raise when pressed.", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, "Otherwise fold.", "dry", std::vector{ActionType::fold, ActionType::raise}}};
    return drill;
}

// Combines the metric and drill builders with a threshold, severity bands and a profile, so the
// nested settings are written inside their parent as well as empty on their own.
LeakSpec fullSpec() {
    LeakSpec spec;
    spec.id = "preflop.limping";
    spec.displayName = "Limping";
    spec.category = "Preflop";
    spec.gameFormat = GameFormat::tournament;
    spec.status = LeakStatus::planned;
    spec.metricId = "limp_rate";
    spec.trainingMode = LeakTrainingMode::policyBacked;
    spec.threshold = LeakThreshold{0, 12.5, 40};
    spec.severityBands = {{5, LeakSeverity::low}, {10.5, LeakSeverity::high}};
    spec.metricConfig = fullMetricConfig();
    spec.drill = fullDrill();
    spec.profile = LeakProfileMetadata{PlayerProfileDimensionID::rangeWidth, PlayerProfileGapDirection::belowTarget,
                                       PlayerProfileFailureModeID::rangeTooWide};
    spec.academyLessonID = "lesson-3";
    spec.retestMinAdditionalSample = 75;
    return spec;
}

// A default LeakSpec would not do as a case: JSON has no number for NaN, and NaN is unequal even
// to itself, so a memberwise comparison after reading back could not succeed.
LeakSpec specWithOptionalsAbsent() {
    LeakSpec spec;
    spec.threshold = LeakThreshold{1, 2, 3}; // the missing threshold is not a number and never written
    return spec;
}

TEST(LeakJsonForms, WriteTheTextsTheyAlwaysWrote) {
    // Leak is built through its long constructor even when the optionals are absent, so that case
    // still needs real values for the rest. It holds one default evidence spot and an empty retest
    // list. The underscore in new_ is there because new is a keyword.
    json_forms::expectForms("leak", {
                                        json_forms::coded("Leak", fullLeak()),
                                        json_forms::coded("Leak with optionals absent", Leak(json_forms::uuid(10), std::nullopt, "Hero",
                                                                                 GameFormat::cash, "preflop.limping",
                                                                                 LeakLifecycle::new_,
                                                                                 LeakFixState::awareness, Date{100},
                                                                                 Date{200}, 0.5, LeakSeverity::low, 1,
                                                                                 30, LeakTargetBounds{0, 20}, 150,
                                                                                 LeakSampleKind::hands, 4,
                                                                                 LeakEvidenceSet({LeakEvidenceSpot{}}),
                                                                                 0, std::nullopt, std::nullopt,
                                                                                 std::nullopt, std::nullopt,
                                                                                 std::nullopt, std::nullopt, {})),
                                        json_forms::coded("LeakEvidenceSpot", fullSpot()),
                                        json_forms::coded("LeakVillainPressure empty", LeakVillainPressure{}),
                                        json_forms::coded("LeakProgress", fullProgress()),
                                        json_forms::coded("LeakProgress held, with its definition", heldProgress()),
                                        json_forms::coded("LeakProgressCheck empty", LeakProgressCheck{}),
                                        json_forms::coded("LeakProgressEpisode empty", LeakProgressEpisode{}),
                                        json_forms::coded("LeakRetestRecord", fullRetest()),
                                        json_forms::coded("LeakRetestRecord empty", LeakRetestRecord{}),
                                        json_forms::coded("LeakSpec", fullSpec()),
                                        json_forms::coded("LeakSpec with optionals absent", specWithOptionalsAbsent()),
                                        json_forms::coded("LeakMetricConfig empty", LeakMetricConfig{}),
                                        json_forms::coded("LeakStackPositionBucket empty", LeakStackPositionBucket{}),
                                        json_forms::coded("LeakDrillConfig empty", LeakDrillConfig{}),
                                        json_forms::coded("LeakDrillHintRule empty", LeakDrillHintRule{}),
                                        json_forms::coded("LeakProfileMetadata empty", LeakProfileMetadata{}),
                                    });
}

} // namespace
} // namespace oxa
