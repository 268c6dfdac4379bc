#include "application/leakdeepdive/LeakProgressSummary.h"

namespace oxa {

void to_json(Json& json, const LeakProgressTrack& track) {
    json = Json::object();
    json["start"] = track.start;
    json::putOptional(json, "now", track.now);
}

void to_json(Json& json, const LeakProgressSummary& summary) {
    json = Json::object();
    json["verdict"] = summary.verdict;
    json["badgeText"] = summary.badgeText;
    json["tone"] = summary.tone;
    json["changeText"] = summary.changeText;
    json["sinceDate"] = summary.sinceDate;
    json["sinceText"] = summary.sinceText;
    json["newSample"] = summary.newSample;
    json["newSampleText"] = summary.newSampleText;
    json::putOptional(json, "gapClosedShare", summary.gapClosedShare);
    json["remainingSample"] = summary.remainingSample;
    json["sampleUnit"] = summary.sampleUnit;
    json["hasReturned"] = summary.hasReturned;
    json["track"] = summary.track;
}

} // namespace oxa
