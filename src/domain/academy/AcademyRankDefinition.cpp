#include "domain/academy/AcademyRankDefinition.h"

namespace oxa {

void to_json(Json& json, const AcademyRankDefinition& rank) {
    json = Json::object();
    json["id"] = rank.id;
    json["title"] = rank.title;
    json["minimumCompletedLessons"] = rank.minimumCompletedLessons;
}

void from_json(const Json& json, AcademyRankDefinition& rank) {
    json::requireObject(json);
    rank.id = json::required<std::string>(json, "id");
    rank.title = json::required<std::string>(json, "title");
    rank.minimumCompletedLessons = json::required<int64_t>(json, "minimumCompletedLessons");
}

} // namespace oxa
