#include "domain/academy/AcademyLessonProgress.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AcademyLessonPhase, 2> phaseTable{
    {{AcademyLessonPhase::teach, "teach"}, {AcademyLessonPhase::done, "done"}}};
} // namespace

std::string_view rawValue(AcademyLessonPhase phase) { return raw::valueOf(phaseTable, phase); }
std::optional<AcademyLessonPhase> academyLessonPhaseFromRaw(std::string_view text) {
    return raw::caseOf(phaseTable, text);
}
void to_json(Json& json, const AcademyLessonPhase& phase) { json = std::string(rawValue(phase)); }
void from_json(const Json& json, AcademyLessonPhase& phase) {
    phase = raw::decode(phaseTable, json, "AcademyLessonPhase");
}

void to_json(Json& json, const AcademyLessonProgress& progress) {
    json = Json::object();
    json["lessonID"] = progress.lessonID;
    json["contentVersion"] = progress.contentVersion;
    json["attemptID"] = json::encode(progress.attemptID);
    json["phase"] = json::encode(progress.phase);
    json["phaseIndex"] = progress.phaseIndex;
    json["answeredCount"] = progress.answeredCount;
    json["correctCount"] = progress.correctCount;
    json["revealedHintCheckIDs"] = json::encode(
        std::vector<std::string>(progress.revealedHintCheckIDs.begin(), progress.revealedHintCheckIDs.end()));
    json["startedAt"] = json::encode(progress.startedAt);
    json["updatedAt"] = json::encode(progress.updatedAt);
    json::putOptional(json, "completedAt", progress.completedAt);
}

void from_json(const Json& json, AcademyLessonProgress& progress) {
    json::requireObject(json);
    progress.lessonID = json::required<std::string>(json, "lessonID");
    progress.contentVersion = json::required<std::string>(json, "contentVersion");
    progress.attemptID = json::required<Uuid>(json, "attemptID");
    progress.phase = json::required<AcademyLessonPhase>(json, "phase");
    progress.phaseIndex = json::required<int64_t>(json, "phaseIndex");
    progress.answeredCount = json::required<int64_t>(json, "answeredCount");
    progress.correctCount = json::required<int64_t>(json, "correctCount");
    const auto hints = json::required<std::vector<std::string>>(json, "revealedHintCheckIDs");
    progress.revealedHintCheckIDs = std::set<std::string>(hints.begin(), hints.end());
    progress.startedAt = json::required<Date>(json, "startedAt");
    progress.updatedAt = json::required<Date>(json, "updatedAt");
    progress.completedAt = json::optional<Date>(json, "completedAt");
}

} // namespace oxa
