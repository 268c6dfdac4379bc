/*
 * Picks the sentence shown while a style read is still forming. formingBody tries its sources in
 * order: a running hand countdown, then a pending preflop area, then whatever other area is
 * pending. The last two ask closestPendingDimension for the area nearest completion and turn its
 * id into words through phrase. Nothing is stored; each text depends on the snapshot alone.
 */
#include "application/dashboard/StyleReadCopy.h"

#include "application/text/IntegerFormatter.h"

namespace oxa {

namespace PlayerProfileStyleReadCopy {

namespace {

bool isPreflop(PlayerProfileDimensionID id) {
    return id == PlayerProfileDimensionID::initiative || id == PlayerProfileDimensionID::rangeWidth;
}

// A sample equal to the minimum is no longer pending: 30 of 30 is done, 29 of 30 is not.
bool isPending(const PlayerProfileDimension& dimension) {
    return dimension.evidence.sampleSize < dimension.evidence.minimumSample;
}

// Preflop areas have no phrase: they are never named.
std::string phrase(PlayerProfileDimensionID id) {
    switch (id) {
    case PlayerProfileDimensionID::aggression: return "hands that reach the flop";
    case PlayerProfileDimensionID::positionalLeverage: return "hands from different seats";
    case PlayerProfileDimensionID::defenseDiscipline: return "hands where you face bets or raises";
    case PlayerProfileDimensionID::showdownStickiness: return "hands that reach showdown";
    case PlayerProfileDimensionID::initiative:
    case PlayerProfileDimensionID::rangeWidth: return "hands";
    }
    // Reached only by a value outside the listed cases.
    return "hands";
}

// The smallest multiple of ten not below the count.
int64_t roundedUpToTen(int64_t count) { return (count / 10 + (count % 10 != 0 ? 1 : 0)) * 10; }

} // namespace

std::optional<PlayerProfileDimension> closestPendingDimension(const PlayerProfileSnapshot& snapshot,
                                                              bool excludingPreflop) {
    const PlayerProfileDimension* closest = nullptr;
    double closestProgress = 0;
    for (const PlayerProfileDimension& dimension : snapshot.dimensions) {
        if (!isPending(dimension) || (excludingPreflop && isPreflop(dimension.id))) continue;
        const double progress = dimension.evidence.confidence();
        // The null test lets the first pending area in whatever its progress; the strict
        // comparison then keeps the earlier of equals.
        if (!closest || progress > closestProgress) {
            closest = &dimension;
            closestProgress = progress;
        }
    }
    if (!closest) return std::nullopt;
    return *closest;
}

std::string formingBody(const PlayerProfileSnapshot& snapshot) {
    // A missing, zero or negative countdown falls through to the texts based on areas.
    if (snapshot.styleReadHandCountdown && *snapshot.styleReadHandCountdown >= 1) {
        const int64_t countdown = *snapshot.styleReadHandCountdown;
        // 5 gives "a few", 6 gives "about 10" and 41 gives "about 50".
        const std::string amount =
            countdown < 6 ? "a few" : "about " + IntegerFormatter::format(roundedUpToTen(countdown));
        return "Play " + amount + " more hands to unlock your style read.";
    }

    bool preflopPending = false;
    for (const PlayerProfileDimension& dimension : snapshot.dimensions)
        if (isPreflop(dimension.id) && isPending(dimension)) preflopPending = true;

    // Preflop areas are skipped in this search, so when they alone are pending the general
    // sentence is used.
    if (preflopPending) {
        const auto closest = closestPendingDimension(snapshot, true);
        if (!closest) return "Play more hands to unlock your style read.";
        return "Play more " + phrase(closest->id) + " to unlock your style read.";
    }
    // No preflop area is pending here, so including them in the search cannot pick one.
    const auto closest = closestPendingDimension(snapshot, false);
    if (!closest) return "Your style read is almost ready. Keep playing to finish it.";
    return "Your style read is almost ready. Play more " + phrase(closest->id) + " to finish it.";
}

} // namespace PlayerProfileStyleReadCopy

} // namespace oxa
