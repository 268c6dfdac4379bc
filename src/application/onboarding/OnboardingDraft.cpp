#include "application/onboarding/OnboardingDraft.h"

namespace oxa {

// Absent answers travel as null, the step by its copy name and the folder as its path text.
void to_json(Json& json, const OnboardingDraft& draft) {
    Json importSetup = Json::object();
    importSetup["heroUsername"] = draft.importSetup.heroUsername;
    importSetup["handHistoryDirectory"] =
        draft.importSetup.handHistoryDirectory ? Json(draft.importSetup.handHistoryDirectory->string()) : Json();
    importSetup["pokerIdentity"] = draft.importSetup.pokerIdentity ? Json(*draft.importSetup.pokerIdentity) : Json();
    importSetup["site"] = draft.importSetup.site;

    json = Json::object();
    json["importSetup"] = std::move(importSetup);
    json["displayName"] = draft.displayName;
    json["step"] = std::string(OnboardingCopy::rawValue(copyStep(draft.step)));
    json["storyIndex"] = draft.storyIndex;
    json["intent"] = draft.intent ? Json(*draft.intent) : Json();
    json["statedProfile"] = draft.statedProfile;
    json["memoryLearningEnabled"] = draft.memoryLearningEnabled;
}

} // namespace oxa
