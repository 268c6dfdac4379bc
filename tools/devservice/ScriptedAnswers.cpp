/*
 * Keeps scripted answers in the order they were added and hands out the first usable match.
 */
#include "ScriptedAnswers.h"

namespace devservice {

void ScriptedAnswers::add(const QByteArray& method, const QString& path, int times, ServiceReply reply) {
    scripts_.push_back({method, path, times > 0 ? times : -1, std::move(reply)});
}

std::optional<ServiceReply> ScriptedAnswers::take(const ServiceRequest& request) {
    const QString path = QLatin1Char('/') + request.segments.join(QLatin1Char('/'));
    for (Script& script : scripts_) {
        // A used-up script stays at 0 and is passed over, so a later one can take its place.
        if (script.remaining == 0 || script.path != path) continue;
        if (!script.method.isEmpty() && script.method != request.method) continue;
        if (script.remaining > 0) --script.remaining;
        return script.reply;
    }
    return std::nullopt;
}

} // namespace devservice
