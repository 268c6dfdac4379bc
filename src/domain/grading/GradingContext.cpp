/*
 * Derives changed copies of a grading context, codes it as JSON and hashes it as an unordered map
 * key. The source context stays untouched, and the hash covers the same seven fields that equality
 * compares.
 */
#include "domain/grading/GradingContext.h"

#include "support/JsonFields.h"

namespace oxa {

GradingContext GradingContext::withoutPosition() const {
    GradingContext copy = *this;
    copy.position.reset();
    copy.opener.reset();
    return copy;
}

GradingContext GradingContext::withPosition(std::optional<Position> newPosition) const {
    GradingContext copy = *this;
    copy.position = newPosition;
    copy.opener.reset();
    return copy;
}

GradingContext GradingContext::withOpener(std::optional<Position> newOpener, std::optional<GradingStack> newStack) const {
    GradingContext copy = *this;
    copy.opener = newOpener;
    // In a tournament an empty newStack clears the stack already held.
    copy.stack = format == GameFormat::tournament ? newStack : std::nullopt;
    return copy;
}

OXA_JSON_CODERS(GradingContext, format, players, stakes, stack, ante, position, opener)

} // namespace oxa

namespace {
template <class T>
size_t hashOptional(const std::optional<T>& value) {
    // Present values move up by one, so absent (0) differs from the first enum case or false (1).
    return value ? static_cast<size_t>(*value) + 1 : 0;
}
} // namespace

size_t std::hash<oxa::GradingContext>::operator()(const oxa::GradingContext& context) const noexcept {
    size_t hash = static_cast<size_t>(context.format);
    const auto mix = [&hash](size_t part) { hash = hash * 31 + part; };
    mix(static_cast<size_t>(context.players));
    mix(hashOptional(context.stakes));
    mix(hashOptional(context.stack));
    mix(hashOptional(context.ante));
    mix(hashOptional(context.position));
    mix(hashOptional(context.opener));
    return hash;
}
