/*
 * Joins the stored help catalogue with help topics written on demand from the leak catalogue, and
 * searches both. Every listing goes through topics(), which appends the generated leak topics to
 * the leak library, so sections(), allTopics() and search() all see them. A lookup by id tries the
 * stored catalogue first and then treats the id as a leak id. Search scores the topics of each
 * section against a folded query, drops those without a match and orders what remains by best
 * score.
 */
#include "application/help/HelpCatalogService.h"

#include "application/leakanalysis/LeakFlagCondition.h"
#include "application/leakmetric/LeakMetricDefinitionRegistry.h"
#include "support/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa {
namespace {

constexpr std::string_view leakPrefix = "leak.";

// Two gap metrics get their own wording; other metrics count spots. A minimum of 20 gives "at
// least 20 qualifying spots", while "vpip_pfr_gap" gives "at least 20 hands where you made a
// preflop decision".
std::string samplePhrase(const LeakSpec& spec) {
    const std::string count = fmt::format("{}", spec.threshold.minSample);
    if (spec.metricId == "position_vpip_gap")
        return "at least " + count + " qualifying hands from both the button and the cutoff";
    if (spec.metricId == "vpip_pfr_gap") return "at least " + count + " hands where you made a preflop decision";
    return "at least " + count + " qualifying spots";
}

// Scores of one field: equal to the query, starting with it, containing it.
struct FieldScores {
    int equals;
    int startsWith;
    int contains;
};

// The bands order the fields: even a title that merely contains the query (880) beats a block
// title equal to it (860). Bands do not overlap, but two meet at 340, where a section title
// containing the query ties with a block body equal to it. Changing one number can reorder results
// across fields.
constexpr FieldScores topicTitleScores{1000, 940, 880};
constexpr FieldScores blockTitleScores{860, 800, 740};
constexpr FieldScores topicSummaryScores{620, 560, 500};
constexpr FieldScores sectionTitleScores{460, 400, 340};
constexpr FieldScores blockBodyScores{340, 280, 220};
constexpr FieldScores sectionSummaryScores{180, 150, 120};

// Query and fields must both pass through here, or case, accents and outer whitespace would stop
// them from matching.
std::string normalised(std::string_view text) {
    return text::foldedCaseDiacritics(text::trimWhitespaceNewlines(text));
}

// The query must already be normalised and not empty, since every text starts with an empty
// string. Tests run from strongest to weakest because an equal field also starts with the query
// and contains it.
int fieldScore(std::string_view field, const std::string& query, FieldScores scores) {
    const std::string folded = normalised(field);
    if (folded.empty()) return 0;
    if (folded == query) return scores.equals;
    if (folded.starts_with(query)) return scores.startsWith;
    if (folded.find(query) != std::string::npos) return scores.contains;
    return 0;
}

// The best single field counts, not the sum, so many weak hits cannot outrank one title hit. The
// section's score is a floor: with a section title starting with the query (400), a topic that
// matches nowhere still gets 400, and one whose title contains it gets 880.
int topicScore(const HelpTopic& topic, const std::string& query, int sectionScore) {
    int best = std::max(sectionScore, fieldScore(topic.title, query, topicTitleScores));
    best = std::max(best, fieldScore(topic.summary, query, topicSummaryScores));
    for (const HelpArticleSection& block : topic.articleSections) {
        best = std::max(best, fieldScore(block.title, query, blockTitleScores));
        best = std::max(best, fieldScore(block.body, query, blockBodyScores));
    }
    return best;
}

} // namespace

// The metric definitions are built from the member strategyPolicy_, because the parameter has been
// moved from by then. This relies on strategyPolicy_ being declared before metricDefinitions_ in
// the class.
HelpCatalogService::HelpCatalogService(std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy,
                                       HelpCatalogRegistry registry, LeakCatalogService leakCatalog)
    : strategyPolicy_(std::move(strategyPolicy)),
      metricDefinitions_(
          std::make_shared<const LeakMetricDefinitionRegistry>(LeakMetricDefinitionRegistry::standard(strategyPolicy_))),
      registry_(std::move(registry)), leakCatalog_(std::move(leakCatalog)) {}

std::vector<HelpSection> HelpCatalogService::sections() const {
    std::vector<HelpSection> result;
    for (const HelpSectionRecord& record : registry_.sectionRecords())
        result.push_back({record.id, record.title, record.summary, topics(record.id)});
    return result;
}

std::optional<HelpSection> HelpCatalogService::section(HelpSectionID id) const {
    const auto heading = registry_.sectionHeading(id);
    if (!heading) return std::nullopt;
    return HelpSection{id, heading->first, heading->second, topics(id)};
}

// Asking for the leak library gives the leak topics even when the file has no such section;
// section() and sections() then still leave it out.
std::vector<HelpTopic> HelpCatalogService::topics(HelpSectionID id) const {
    std::vector<HelpTopic> result = registry_.topics(id);
    if (id == HelpSectionID::leakLibrary) {
        std::vector<HelpTopic> generated = leakTopics();
        result.insert(result.end(), std::make_move_iterator(generated.begin()),
                      std::make_move_iterator(generated.end()));
    }
    return result;
}

std::vector<HelpTopic> HelpCatalogService::allTopics() const {
    std::vector<HelpTopic> result;
    // The loop keeps the temporary list alive until it ends, so its topics can be moved out
    // instead of copied.
    for (HelpSection& section : sections())
        result.insert(result.end(), std::make_move_iterator(section.topics.begin()),
                      std::make_move_iterator(section.topics.end()));
    return result;
}

std::vector<HelpTopic> HelpCatalogService::leakTopics() const {
    std::vector<LeakSpec> specs = leakCatalog_.implementedSpecs();
    std::stable_sort(specs.begin(), specs.end(), [](const LeakSpec& a, const LeakSpec& b) {
        return text::unicodeLess(a.displayName, b.displayName);
    });
    std::vector<HelpTopic> result;
    result.reserve(specs.size());
    for (const LeakSpec& spec : specs) result.push_back(leakTopic(spec));
    return result;
}

// The metric's own wording comes first, then the street, then a general phrase. A street of "Flop"
// without metric wording gives "looks at qualifying flop spots and measures how often the tracked
// pattern appears". The spot text carries no full stop, as the sentence adds it.
std::string HelpCatalogService::detectionSentence(const LeakSpec& spec) const {
    std::string spot;
    if (const auto definition = metricDefinitions_->definition(spec.metricId);
        definition && definition->presentation.calculationFocus)
        spot = definition->presentation.calculationFocus(spec);
    else if (spec.metricConfig && spec.metricConfig->street)
        spot = "qualifying " + text::lowercased(*spec.metricConfig->street) +
               " spots and measures how often the tracked pattern appears";
    else
        spot = "qualifying spots and measures how often the tracked pattern appears";
    return "OXAPoker looks at " + spot + ". It flags this leak " + flagCondition(spec) + " once you have " +
           samplePhrase(spec) + ".";
}

HelpTopic HelpCatalogService::leakTopic(const LeakSpec& spec) const {
    const LeakCopyService& copy = leakCatalog_.copyService();
    LeakHelpCopyContent help = copy.helpContent(spec);
    // Falls back to the longer explanation when the leak has no short one. This must copy whatItIs
    // before the return statement below moves it into the first article block.
    HelpTooltipContent tooltip{copy.shortExplanation(spec.id).value_or(help.whatItIs), std::nullopt};
    const std::string practice =
        spec.trainingMode == LeakTrainingMode::reviewOnly
            ? "Review the example hands for this leak. Drills are not available for it."
            : "You can practice this leak with drills and check your progress in new imported hands.";
    return HelpTopic{HelpTopicID::forLeak(spec.id),
                     HelpSectionID::leakLibrary,
                     spec.displayName,
                     std::move(help.summary),
                     std::move(tooltip),
                     {{"What it means", std::move(help.whatItIs)},
                      {"Why it matters", std::move(help.whyItMatters)},
                      {"How it is detected", detectionSentence(spec)},
                      {"Practice", practice}},
                     {HelpTopicID::priorityLeaks, HelpTopicID::trainingOverview, HelpTopicID::leakLibraryOverview}};
}

// Strips the prefix and looks up the rest, so "leak.abc" asks the catalogue for "abc". Unknown
// leaks and those not implemented both give none, which keeps lookups by id in step with the
// listing in leakTopics().
std::optional<LeakSpec> HelpCatalogService::implementedLeak(const HelpTopicID& id) const {
    if (!id.rawValue.starts_with(leakPrefix)) return std::nullopt;
    auto spec = leakCatalog_.spec(std::string_view(id.rawValue).substr(leakPrefix.size()));
    if (!spec || !spec->isImplemented()) return std::nullopt;
    return spec;
}

// A stored topic wins over a generated one with the same id.
std::optional<HelpTopic> HelpCatalogService::topic(const HelpTopicID& id) const {
    if (auto stored = registry_.topic(id)) return stored;
    if (auto spec = implementedLeak(id)) return leakTopic(*spec);
    return std::nullopt;
}

std::optional<HelpTooltipContent> HelpCatalogService::tooltip(const HelpTopicID& id) const {
    std::optional<HelpTooltipContent> tooltip;
    // A stored topic without a tooltip ends the search here: the result is none, with no attempt
    // to read the id as a leak.
    if (auto stored = registry_.topic(id))
        tooltip = std::move(stored->tooltip);
    else if (auto spec = implementedLeak(id))
        tooltip = leakTopic(*spec).tooltip;
    if (tooltip) tooltip->topicID = id;
    return tooltip;
}

std::vector<HelpSection> HelpCatalogService::search(std::string_view query) const {
    const std::string folded = normalised(query);
    if (folded.empty()) return sections();

    struct Ranked {
        HelpSection section;
        int rank;
    };
    std::vector<Ranked> kept;
    for (HelpSection& section : sections()) {
        // A heading match gives every topic of the section a score above zero, so the whole
        // section stays. A section without topics is dropped even if its heading matches.
        const int sectionScore = std::max(fieldScore(section.title, folded, sectionTitleScores),
                                          fieldScore(section.summary, folded, sectionSummaryScores));
        std::vector<std::pair<int, HelpTopic>> scored;
        for (HelpTopic& topic : section.topics)
            if (const int score = topicScore(topic, folded, sectionScore); score > 0)
                scored.emplace_back(score, std::move(topic));
        if (scored.empty()) continue;
        // Equal scores keep the catalogue's order, here for topics and below for sections.
        std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        section.topics.clear();
        for (auto& [score, topic] : scored) section.topics.push_back(std::move(topic));
        // A section ranks by its best topic: one with topics at 940 and 400 ranks 940 and precedes
        // one whose only hit is a block body at 220. The score is still readable after the topics
        // were moved out.
        kept.push_back({std::move(section), scored.front().first});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
    std::vector<HelpSection> result;
    for (Ranked& ranked : kept) result.push_back(std::move(ranked.section));
    return result;
}

} // namespace oxa
