/*
 * Turns the registry's templates into the text shown for a leak. The bullet lists come from a
 * measured context, whose values replace the tokens; the help texts come from the leak's spec
 * alone, so they can fill fewer tokens. The short explanation has no values at all and strips its
 * tokens instead. The methods only read the registry and keep nothing between calls, so they can
 * be called in any order.
 */
#include "application/leakanalysis/LeakCopyService.h"

#include "application/leakanalysis/LeakMetricPresenter.h"
#include "support/Regex.h"
#include "support/Text.h"

#include <fmt/format.h>

namespace oxa {

namespace {

std::vector<std::string> renderedLines(const LeakCopyRegistry& registry, const LeakCopyContext& context,
                                       std::string_view key) {
    const TemplateVariables variables = context.templateVariables();
    // This is the caller's own copy, so rendering in place leaves the registry's templates
    // untouched for the next context.
    std::vector<std::string> lines = registry.deepDiveLines(context.leakId, key);
    for (std::string& line : lines) line = TemplateRenderer::render(line, variables);
    return lines;
}

const Regex& tokenPattern() {
    // Built on the first call and reused. At least one character must stand between the braces, so
    // a bare "{}" is not matched.
    static const Regex pattern("\\{[^}]+\\}");
    return pattern;
}

constexpr std::string_view builtInWhyItMatters =
    "When a pattern shows up too often or too rarely, it usually means you are either giving opponents an easy "
    "exploit or passing on profitable opportunities.";

} // namespace

TemplateVariables LeakCopyContext::templateVariables() const {
    // 12.34 becomes "12.3" with no unit; a percent sign has to come from the template's own text.
    const std::string value = fmt::format("{:.1f}", metricValue);
    return TemplateVariables{
        {"displayName", displayName},
        {"frequency", value},
        {"currentValue", value},
        {"sampleSize", std::to_string(sampleSize)},
        {"metricLabel", metricLabel},
        {"currentValueText", currentValueText},
        {"targetLabel", targetLabel},
        {"targetValueText", targetValueText},
        {"comparisonText", comparisonText},
        {"topPosition", topPosition},
        {"topPotType", topPotType},
        {"commonAfter", commonAfter},
    };
}

std::vector<std::string> LeakCopyService::explanationBullets(const LeakCopyContext& context) const {
    return renderedLines(registry, context, LeakCopyRegistry::explanationBulletsKey);
}

std::vector<std::string> LeakCopyService::triggerBullets(const LeakCopyContext& context) const {
    return renderedLines(registry, context, LeakCopyRegistry::triggerBulletsKey);
}

std::optional<std::string> LeakCopyService::shortExplanation(std::string_view leakId) const {
    const std::vector<std::string> lines = registry.deepDiveLines(leakId, LeakCopyRegistry::explanationBulletsKey);
    // An empty first line ends the search; later lines are not tried.
    if (lines.empty() || lines.front().empty()) return std::nullopt;
    // Compact places have no values to fill in, so the tokens go rather than show raw.
    std::string text = text::trimSpacesTabs(tokenPattern().replaceAll(lines.front(), ""));
    // A line made only of tokens, such as "{displayName}", has nothing left by now.
    if (text.empty()) return std::nullopt;
    return text;
}

LeakHelpCopyContent LeakCopyService::helpContent(const LeakSpec& spec) const {
    const std::string metricLabel = LeakMetricPresenter::currentLabel(spec);
    const LeakMetricPresenter::TargetSummary target = LeakMetricPresenter::targetSummary(spec);
    // No measurement exists here, so a help text that uses "{frequency}" or "{sampleSize}" keeps
    // that token as written.
    const TemplateVariables variables{
        {"displayName", spec.displayName},
        {"metricLabel", metricLabel},
        {"targetLabel", target.label},
        {"targetValueText", target.valueText},
    };

    LeakHelpEntry help;
    // An entry that holds only deep-dive lists has no help of its own and falls through to the
    // defaults.
    if (const auto own = registry.leaks.find(spec.id); own != registry.leaks.end() && own->second.help)
        help = *own->second.help;
    else if (registry.defaults.help)
        help = *registry.defaults.help;
    else
        help = LeakHelpEntry{spec.displayName + " means your " + text::lowercased(metricLabel) +
                                 " is outside the current target.",
                             std::string(builtInWhyItMatters)};

    LeakHelpCopyContent content;
    content.whatItIs = TemplateRenderer::render(help.whatItIs, variables);
    content.whyItMatters = TemplateRenderer::render(help.whyItMatters, variables);
    // Only the summary gets trimmed text; the two fields keep their whitespace. Skipping blank
    // parts avoids a stray space: "A.\n" and "B." give "A. B.", while "" and "B." give "B.".
    for (const std::string* part : {&content.whatItIs, &content.whyItMatters}) {
        const std::string trimmed = text::trimWhitespaceNewlines(*part);
        if (trimmed.empty()) continue;
        if (!content.summary.empty()) content.summary += ' ';
        content.summary += trimmed;
    }
    return content;
}

} // namespace oxa
