/*
 * Turns an amount into display text in two styles: a compact form that shortens to K or M from
 * 1,000 up, and full forms with grouped digits. The sign is worked out apart from the magnitude,
 * so it can stand before the currency symbol and the digits. The full forms get their digits from
 * groupedDigits, where empty text means "no result" and makes the caller write ungrouped digits
 * instead. The locale is the only state, and nothing here changes it.
 */
#include "domain/money/PokerAmountFormatter.h"

#include "domain/money/PokerCurrency.h"
#include "support/NumberText.h"

#include <cmath>
#include <fmt/format.h>
#include <unicode/numberformatter.h>

namespace oxa {

namespace {

// Zero, negative zero and NaN fail both comparisons and get no sign.
std::string sign(double amount) {
    if (amount < 0) return "-";
    if (amount > 0) return "+";
    return "";
}

// "%.2fM" / "%.2fK" above the inclusive thresholds, tested on the unrounded magnitude;
// below 1,000 the caller's own digits.
template <class Small>
std::string compact(double magnitude, Small small) {
    // The larger unit is tested first, since a million also passes the next test. 999,999 stays in
    // the K form and reads "1000.00K".
    if (magnitude >= 1'000'000) return number::fixed(magnitude / 1'000'000, 2) + "M";
    if (magnitude >= 1'000) return number::fixed(magnitude / 1'000, 2) + "K";
    return small(magnitude);
}

} // namespace

std::string PokerAmountFormatter::groupedDigits(double magnitude, int fractionDigits) const {
    // NaN and infinities leave here as empty text, which sends them to the callers' fallback.
    if (!std::isfinite(magnitude)) return "";
    // ICU's own en_US_POSIX pattern has no grouping, while amounts are meant to read
    // "1,234.50" in that locale: the shared en_US-symbol formatter gives exactly that.
    if (locale == "en_US_POSIX") return number::grouped(magnitude, fractionDigits, fractionDigits);
    // Must start as success, because ICU calls do nothing when handed a failed status. The same
    // variable passes through formatting and text conversion, so the single check afterwards
    // covers both.
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text =
        icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str()))
            .grouping(UNUM_GROUPING_ON_ALIGNED)
            .roundingMode(UNUM_ROUND_HALFEVEN)
            .precision(icu::number::Precision::fixedFraction(fractionDigits))
            .formatDouble(magnitude, status)
            .toString(status);
    if (U_FAILURE(status)) return "";
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string PokerAmountFormatter::format(double amount, GameFormat gameFormat,
                                         const std::optional<std::string>& currencyCode) const {
    // The sign comes from the unrounded amount: -0.004 shows as "-$0.00".
    const std::string minus = amount < 0 ? "-" : "";
    const double magnitude = std::fabs(amount);
    // Chips below 1,000 are whole and carry no suffix: 999.6 is still under the threshold and
    // reads "1,000", while 2,500 reads "2.50K".
    if (gameFormat == GameFormat::tournament)
        return minus + compact(magnitude, [this](double m) { return chipDigits(m); });
    return minus + PokerCurrency::symbol(currencyCode) +
           compact(magnitude, [](double m) { return number::fixed(m, 2); });
}

std::string PokerAmountFormatter::formatSigned(double amount, GameFormat gameFormat,
                                               const std::optional<std::string>& currencyCode) const {
    if (gameFormat == GameFormat::tournament) return formatSignedChips(amount);
    return formatSignedMoney(amount, currencyCode);
}

std::string PokerAmountFormatter::formatSignedMoney(double amount,
                                                    const std::optional<std::string>& currencyCode) const {
    const double magnitude = std::fabs(amount);
    std::string digits = groupedDigits(magnitude, 2);
    // The fallback keeps two decimals but loses the separators: 1234.5 becomes "1234.50".
    if (digits.empty()) digits = number::fixed(magnitude, 2);
    return sign(amount) + PokerCurrency::symbol(currencyCode) + digits;
}

std::string PokerAmountFormatter::formatSignedChips(double amount) const {
    // The sign comes from the unrounded amount, so 0.4 reads "+0 chips".
    return sign(amount) + chipDigits(amount) + " chips";
}

std::string PokerAmountFormatter::formatFull(double amount, GameFormat gameFormat,
                                             const std::optional<std::string>& currencyCode) const {
    // chipDigits drops the sign and none is added back: -40 reads "40 chips".
    if (gameFormat == GameFormat::tournament) return chipDigits(amount) + " chips";
    return formatSignedMoney(amount, currencyCode);
}

std::string PokerAmountFormatter::chipDigits(double amount) const {
    const double magnitude = std::fabs(amount);
    std::string digits = groupedDigits(magnitude, 0);
    // Rounding first leaves no half for the format to decide. Infinity also ends up here and is
    // written as "inf".
    if (digits.empty()) digits = fmt::format("{:.0f}", std::round(magnitude));
    return digits;
}

} // namespace oxa
