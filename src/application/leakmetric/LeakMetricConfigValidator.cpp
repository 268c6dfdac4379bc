/*
 * Builds the checks that guard a metric's configuration before it is measured. Each factory
 * returns a function that tests the spec step by step and throws through reject at the first
 * failure. Later steps rely on earlier ones, since they read optionals that have been proven
 * present, so the order of the checks matters.
 */
#include "application/leakmetric/LeakMetricConfigValidator.h"

#include "domain/hand/Card.h"

#include <algorithm>
#include <string>

namespace oxa {
namespace {

// Must not return: callers dereference the optional they have just tested right after this call,
// without an else branch.
[[noreturn]] void reject(const LeakSpec& spec, std::string reason) {
    throw LeakMetricEngineError::invalidMetricConfiguration(spec.id, spec.metricId, std::move(reason));
}

// Absent text counts as not decodable, so one call covers both a missing and an unreadable
// position.
bool decodes(const std::optional<std::string>& text) { return text && decodePosition(*text).has_value(); }

bool containsUnknown(const std::vector<Position>& positions) {
    return std::find(positions.begin(), positions.end(), Position::unknown) != positions.end();
}

// Written so that a NaN fails as the ordinary comparison does.
bool isPositive(const std::optional<double>& value) { return value && *value > 0; }

// A missing configuration and a missing, zero or negative maximum all give the same reason.
void requirePositiveMaxHeroStack(const LeakSpec& spec) {
    if (!spec.metricConfig || !isPositive(spec.metricConfig->maxHeroStackBB))
        reject(spec, "missing required positive 'maxHeroStackBB'");
}

// After requirePositiveMaxHeroStack: the maximum is present.
void requireStackRangeInOrder(const LeakSpec& spec) {
    const auto& config = *spec.metricConfig;
    // A missing minimum counts as 0 and equal bounds pass: 15 to 15 is accepted, 20 to 15
    // rejected. The negated comparison also rejects a NaN minimum.
    if (!(*config.maxHeroStackBB >= config.minHeroStackBB.value_or(0)))
        reject(spec, "minHeroStackBB must not exceed maxHeroStackBB");
}

// For optional lists: an absent one passes, and one that is present must decode.
void requireDecodablePositionsWhenPresent(const LeakSpec& spec, const std::optional<std::vector<std::string>>& texts,
                                          const char* reason) {
    if (texts && !decodePositions(texts)) reject(spec, reason);
}

// Applies the same conditions as decodeStackPositionBuckets but names the reason instead of giving
// nullopt. Keep the two in step, or a bucket accepted here could make the decoding fail later.
void validateBucket(const LeakSpec& spec, const LeakStackPositionBucket& bucket) {
    if (!(bucket.maxHeroStackBB > 0)) reject(spec, "stackPositionBuckets contains non-positive maxHeroStackBB");
    // Without a minimum nothing is left to compare, as the maximum is already known to be above 0.
    if (bucket.minHeroStackBB && !(bucket.maxHeroStackBB >= *bucket.minHeroStackBB))
        reject(spec, "stackPositionBuckets contains minHeroStackBB above maxHeroStackBB");
    if (bucket.positions) {
        const auto positions = decodePositions(bucket.positions);
        if (!positions || positions->empty() || containsUnknown(*positions))
            reject(spec, "stackPositionBuckets contains unsupported position");
    }
}

} // namespace

LeakMetricConfigValidator LeakMetricConfigValidator::none() {
    return {[](const LeakSpec&) {}};
}

LeakMetricConfigValidator LeakMetricConfigValidator::street() {
    return {[](const LeakSpec& spec) {
        // An empty text is reported as missing; only a non-empty one that cannot be read is quoted
        // as unsupported.
        if (!spec.metricConfig || !spec.metricConfig->street || spec.metricConfig->street->empty())
            reject(spec, "missing required 'street'");
        const std::string& street = *spec.metricConfig->street;
        if (!streetFromRaw(street)) reject(spec, "unsupported street '" + street + "'");
    }};
}

LeakMetricConfigValidator LeakMetricConfigValidator::positions() {
    return {[](const LeakSpec& spec) {
        // A missing configuration, a missing list and one that does not decode all end as nullopt
        // and share the "missing" reason.
        const auto positions = spec.metricConfig ? decodePositions(spec.metricConfig->positions) : std::nullopt;
        if (!positions || positions->empty()) reject(spec, "missing required 'positions'");
        if (containsUnknown(*positions)) reject(spec, "contains unsupported position");
    }};
}

LeakMetricConfigValidator LeakMetricConfigValidator::heroAndOpenerPositions() {
    return {[](const LeakSpec& spec) {
        if (!spec.metricConfig || !decodes(spec.metricConfig->heroPosition))
            reject(spec, "missing required 'heroPosition'");
        // metricConfig can be dereferenced here because the check above has thrown if it was
        // absent.
        const auto openers = decodePositions(spec.metricConfig->openerPositions);
        if (!openers || openers->empty()) reject(spec, "missing required 'openerPositions'");
    }};
}

LeakMetricConfigValidator LeakMetricConfigValidator::heroAndOpponentPositions() {
    return {[](const LeakSpec& spec) {
        if (!spec.metricConfig || !decodes(spec.metricConfig->heroPosition))
            reject(spec, "missing required 'heroPosition'");
        const auto& opponent = spec.metricConfig->opponentPosition;
        // The opponent is optional, but once given it must decode; the test for presence also
        // guards the quoted text.
        if (opponent && !decodes(opponent)) reject(spec, "unsupported opponentPosition '" + *opponent + "'");
    }};
}

LeakMetricConfigValidator LeakMetricConfigValidator::primaryAndSecondaryPositions() {
    return {[](const LeakSpec& spec) {
        if (!spec.metricConfig || !decodes(spec.metricConfig->primaryPosition))
            reject(spec, "missing required 'primaryPosition'");
        // Checked second, so when both positions are missing the error names the primary one.
        if (!decodes(spec.metricConfig->secondaryPosition)) reject(spec, "missing required 'secondaryPosition'");
    }};
}

LeakMetricConfigValidator LeakMetricConfigValidator::stackPositionBuckets() {
    return {[](const LeakSpec& spec) {
        // Reported as a missing maximum, because without buckets the single maximum is what the
        // metric needs.
        if (!spec.metricConfig) reject(spec, "missing required positive 'maxHeroStackBB'");
        const auto& config = *spec.metricConfig;
        if (config.stackPositionBuckets) {
            if (config.stackPositionBuckets->empty()) reject(spec, "stackPositionBuckets must not be empty");
            for (const auto& bucket : *config.stackPositionBuckets) validateBucket(spec, bucket);
            // Buckets replace the single stack limit: when they are present, the top-level
            // maxHeroStackBB and positions are not checked.
            return;
        }
        requirePositiveMaxHeroStack(spec);
        requireDecodablePositionsWhenPresent(spec, config.positions, "contains unsupported position");
    }};
}

LeakMetricConfigValidator LeakMetricConfigValidator::maxHeroStack(bool checkPositions) {
    // The flag is captured by value because the returned function outlives this call.
    return {[checkPositions](const LeakSpec& spec) {
        requirePositiveMaxHeroStack(spec);
        if (checkPositions)
            requireDecodablePositionsWhenPresent(spec, spec.metricConfig->positions, "contains unsupported position");
    }};
}

LeakMetricConfigValidator LeakMetricConfigValidator::maxHeroStackWithOpeners() {
    return {[](const LeakSpec& spec) {
        requirePositiveMaxHeroStack(spec);
        const auto& config = *spec.metricConfig;
        // Hero and opener positions are optional filters here, while heroAndOpenerPositions
        // requires both.
        if (config.heroPosition && !decodes(config.heroPosition))
            reject(spec, "unsupported heroPosition '" + *config.heroPosition + "'");
        requireDecodablePositionsWhenPresent(spec, config.openerPositions, "contains unsupported opener position");
    }};
}

LeakMetricConfigValidator LeakMetricConfigValidator::heroStackRangeWithPositions() {
    return {[](const LeakSpec& spec) {
        requirePositiveMaxHeroStack(spec);
        // Must follow the maximum check, since it dereferences both the configuration and the
        // maximum.
        requireStackRangeInOrder(spec);
        requireDecodablePositionsWhenPresent(spec, spec.metricConfig->positions, "contains unsupported position");
    }};
}

// The same range check without positions: a positions list in the configuration is not looked at.
LeakMetricConfigValidator LeakMetricConfigValidator::heroStackRange() {
    return {[](const LeakSpec& spec) {
        requirePositiveMaxHeroStack(spec);
        requireStackRangeInOrder(spec);
    }};
}

} // namespace oxa
