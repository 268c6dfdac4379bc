#include "domain/grading/GradingContext.h"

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
    copy.stack = format == GameFormat::tournament ? newStack : std::nullopt;
    return copy;
}

void to_json(Json& json, const GradingContext& context) {
    json = Json::object();
    json["format"] = context.format;
    json["players"] = context.players;
    json::putOptional(json, "stakes", context.stakes);
    json::putOptional(json, "stack", context.stack);
    json::putOptional(json, "ante", context.ante);
    json::putOptional(json, "position", context.position);
    json::putOptional(json, "opener", context.opener);
}

void from_json(const Json& json, GradingContext& context) {
    context.format = json::required<GameFormat>(json, "format");
    context.players = json::required<GradingPlayers>(json, "players");
    context.stakes = json::optional<GradingStakes>(json, "stakes");
    context.stack = json::optional<GradingStack>(json, "stack");
    context.ante = json::optional<bool>(json, "ante");
    context.position = json::optional<Position>(json, "position");
    context.opener = json::optional<Position>(json, "opener");
}

} // namespace oxa

namespace {
template <class T>
size_t hashOptional(const std::optional<T>& value) {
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
