// The authoring rules a curriculum passes before it is assembled, in their fixed order; the
// first rule that fails throws, and nothing is collected or repaired. Uniqueness rules come
// before non-blank rules, so a repeated id is reported even when a blank one also exists.

#include "application/academy/AcademyCatalog.h"

#include "support/Text.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace oxa {
namespace {

bool isBlankCurriculumText(std::string_view value) { return text::isBlank(value); }

[[noreturn]] void failCurriculum(const std::string& message) { throw AcademyCatalogError::invalid(message); }

// A set drops repeats, so a smaller set means a repeated value: orders 1, 2, 2 give two distinct
// values against three authored ones and fail. An empty list passes.
template <class Values>
void requireUniqueCurriculumValues(const Values& values, const std::string& label) {
    std::set<typename Values::value_type> distinct(values.begin(), values.end());
    if (distinct.size() != values.size()) failCurriculum(label + " must be unique.");
}

// An empty list passes, so callers that need at least one value test for emptiness themselves, as
// the recap and teaching-step rules do.
void requireNonBlankCurriculumValues(const std::vector<std::string>& values, const std::string& label) {
    for (const std::string& value : values)
        if (isBlankCurriculumText(value)) failCurriculum(label + " must not contain empty values.");
}

// Copies one field of each item into a vector, in item order. The element type comes from an
// unevaluated call, so an empty container is not dereferenced, and the decay makes the vector hold
// values rather than references.
template <class Items, class Projection>
auto projectCurriculumItems(const Items& items, Projection projection) {
    std::vector<std::decay_t<decltype(projection(*items.begin()))>> values;
    values.reserve(items.size());
    for (const auto& item : items) values.push_back(projection(item));
    return values;
}

// Reduces a copy map to its key set, so that one comparison with the structure's ids finds missing
// and extra entries alike.
template <class Map>
std::set<std::string> curriculumMapKeys(const Map& map) {
    std::set<std::string> keys;
    for (const auto& [key, value] : map) keys.insert(key);
    return keys;
}

std::string quotedCurriculumID(const char* before, const std::string& id, const char* after) {
    return std::string(before) + "'" + id + "'" + after;
}

// Relies on validate having established unique, non-blank chapter ids. Chapters are taken one at a
// time, so a late fault in the first is reported before an early fault in the second.
void validateChapters(const AcademyCurriculumFile& structure, const AcademyCurriculumCopyFile& copy,
                      const std::set<std::string>& chapterIDs) {
    std::unordered_map<std::string, int64_t> orderByChapter;
    for (const auto& chapter : structure.chapters) orderByChapter.emplace(chapter.id, chapter.order);

    for (const AcademyChapterDefinition& chapter : structure.chapters) {
        const std::string& c = chapter.id;
        if (chapter.lessonIDs.empty()) failCurriculum(quotedCurriculumID("chapter ", c, " has no lessons."));
        const std::string lessonsLabel = quotedCurriculumID("lesson IDs in chapter ", c, "");
        requireUniqueCurriculumValues(chapter.lessonIDs, lessonsLabel);
        requireNonBlankCurriculumValues(chapter.lessonIDs, lessonsLabel);
        // This full pass comes first because the next loop looks orders up with at(), which would
        // throw std::out_of_range on an unknown id instead of a curriculum error.
        for (const std::string& prerequisite : chapter.prerequisiteChapterIDs)
            if (!chapterIDs.contains(prerequisite) || prerequisite == c)
                failCurriculum(quotedCurriculumID("chapter ", c, " has an invalid prerequisite."));
        // Requiring a strictly smaller order also rules out cycles: the chapter with order 3 may
        // depend on 1 or 2 but not on 4, so no chain of prerequisites can lead back to its start.
        for (const std::string& prerequisite : chapter.prerequisiteChapterIDs)
            if (!(orderByChapter.at(prerequisite) < chapter.order))
                failCurriculum(quotedCurriculumID("chapter ", c, " prerequisites must come earlier in the path."));

        // Membership is authored twice, in the lesson's chapterID and in the chapter's lessonIDs;
        // lessons are gathered by the first and held against the second. The pointers refer into
        // structure.
        std::vector<const AcademyLessonDefinition*> lessons;
        for (const auto& lesson : structure.lessons)
            if (lesson.chapterID == c) lessons.push_back(&lesson);
        std::set<std::string> lessonIDs;
        for (const auto* lesson : lessons) lessonIDs.insert(lesson->id);
        if (lessonIDs != std::set<std::string>(chapter.lessonIDs.begin(), chapter.lessonIDs.end()))
            failCurriculum(quotedCurriculumID("chapter ", c, " lessonIDs do not match its lessons."));
        // Once sorted, lesson i must have the id at lessonIDs[i] and the order i + 1. Ids a, b
        // with orders 1, 2 pass; orders 1, 3 fail at i = 1 because 2 is expected, and orders 2, 1
        // fail at i = 0 because b sorts first.
        std::stable_sort(lessons.begin(), lessons.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
        bool contiguous = lessons.size() == chapter.lessonIDs.size();
        for (size_t i = 0; contiguous && i < lessons.size(); ++i)
            contiguous = lessons[i]->id == chapter.lessonIDs[i] && lessons[i]->order == static_cast<int64_t>(i + 1);
        if (!contiguous)
            failCurriculum(quotedCurriculumID("chapter ", c, " lessons must use contiguous order values matching lessonIDs."));

        const auto chapterCopy = copy.chapters.find(c);
        if (chapterCopy == copy.chapters.end())
            failCurriculum(quotedCurriculumID("chapter ", c, " is missing localized copy."));
        requireNonBlankCurriculumValues({chapterCopy->second.title, chapterCopy->second.promise},
                                        quotedCurriculumID("localized copy for chapter ", c, ""));
    }
    // A chapter without copy has already failed inside the loop, so what is left to find here is
    // copy for a chapter the structure does not have.
    if (curriculumMapKeys(copy.chapters) != chapterIDs) failCurriculum("chapter copy contains missing or orphaned IDs.");
}

// Expects lessonCopy.steps to have an entry for the step; validateLessons compares those ids
// before it calls this.
void validateStep(const AcademyLessonStepDefinition& step, const AcademyLessonCopy& lessonCopy,
                  const std::unordered_map<std::string, const AcademyTableScenarioDefinition*>& scenariosByID) {
    const std::string& s = step.id;
    const auto scenario = scenariosByID.find(step.scenarioID);
    if (scenario == scenariosByID.end())
        failCurriculum(quotedCurriculumID("step ", s, " references an unknown scenario."));
    // The scenario is checked by way of the step that uses it, so the label can name the step; a
    // scenario shared by several steps is checked again for each.
    AcademyCatalog::validateTableScenario(*scenario->second, quotedCurriculumID("step ", s, ""));
    const std::set<std::string> anchors = scenario->second->availableAnchorIDs();
    for (const std::string& anchor : step.anchorIDs)
        if (!anchors.contains(anchor))
            failCurriculum(quotedCurriculumID("step ", s, " references an unavailable table anchor."));

    // Rule 32 guarantees the entry.
    const AcademyLessonStepCopy& stepCopy = lessonCopy.steps.at(s);
    if (isBlankCurriculumText(stepCopy.label)) failCurriculum(quotedCurriculumID("step ", s, " is missing a label."));
    requireNonBlankCurriculumValues(stepCopy.facts, quotedCurriculumID("facts in step ", s, ""));
    requireNonBlankCurriculumValues(stepCopy.misconceptions, quotedCurriculumID("misconceptions in step ", s, ""));
    // A step is either a check or a teaching step. The number of anchors, the narration and the
    // presence of facts are demanded of teaching steps alone, and narration is tested for presence
    // before it is dereferenced.
    if (step.check) {
        AcademyCatalog::validateCheck(*step.check, stepCopy, anchors, s);
    } else if (step.anchorIDs.empty() || step.anchorIDs.size() > 2 || !stepCopy.narration ||
               isBlankCurriculumText(*stepCopy.narration) || stepCopy.facts.empty()) {
        failCurriculum(quotedCurriculumID("teaching step ", s, " needs short narration, facts, and one or two anchors."));
    }
}

void validateLessons(const AcademyCurriculumFile& structure, const AcademyCurriculumCopyFile& copy,
                     const std::set<std::string>& chapterIDs) {
    // Holds pointers into structure.scenarios, so it must not outlive structure. Scenario ids are
    // known to be unique by now, so emplace drops nothing.
    std::unordered_map<std::string, const AcademyTableScenarioDefinition*> scenariosByID;
    for (const auto& scenario : structure.scenarios) scenariosByID.emplace(scenario.id, &scenario);

    for (const AcademyLessonDefinition& lesson : structure.lessons) {
        const std::string& l = lesson.id;
        // validateChapters looks only at lessons whose chapterID matches a chapter, so a lesson
        // pointing to an unknown one first surfaces here.
        if (!chapterIDs.contains(lesson.chapterID))
            failCurriculum(quotedCurriculumID("lesson ", l, " references an unknown chapter."));
        if (lesson.estimatedMinutes < 1 || lesson.estimatedMinutes > 60)
            failCurriculum(quotedCurriculumID("lesson ", l, " has an invalid duration."));
        // The test for empty steps must stay ahead of steps.back(), which is undefined on an empty
        // vector.
        if (lesson.conceptIDs.empty() || lesson.steps.empty() || lesson.checkStepCount() < 1 ||
            !lesson.steps.back().check)
            failCurriculum(quotedCurriculumID("lesson ", l, " must include concepts and finish with a mastery check."));
        const std::string conceptsLabel = quotedCurriculumID("concept IDs in lesson ", l, "");
        requireUniqueCurriculumValues(lesson.conceptIDs, conceptsLabel);
        requireNonBlankCurriculumValues(lesson.conceptIDs, conceptsLabel);
        // Step ids need to be unique within their lesson; two lessons may use the same id, because
        // step copy is looked up inside the lesson's own copy.
        const auto stepIDs = projectCurriculumItems(lesson.steps, [](const auto& step) { return step.id; });
        const std::string stepsLabel = quotedCurriculumID("step IDs in lesson ", l, "");
        requireUniqueCurriculumValues(stepIDs, stepsLabel);
        requireNonBlankCurriculumValues(stepIDs, stepsLabel);

        const auto lessonCopy = copy.lessons.find(l);
        if (lessonCopy == copy.lessons.end())
            failCurriculum(quotedCurriculumID("lesson ", l, " is missing localized copy."));
        const AcademyLessonCopy& texts = lessonCopy->second;
        requireNonBlankCurriculumValues({texts.title, texts.objective, texts.completionTitle, texts.completionBody},
                                        quotedCurriculumID("localized copy for lesson ", l, ""));
        if (texts.recap.empty()) failCurriculum(quotedCurriculumID("lesson ", l, " has no completion recap."));
        requireNonBlankCurriculumValues(texts.recap, quotedCurriculumID("completion recap for lesson ", l, ""));
        // Covers both directions, a step without copy and copy without a step, and must precede
        // the step loop because validateStep reads the entry with at().
        if (std::set<std::string>(stepIDs.begin(), stepIDs.end()) != curriculumMapKeys(texts.steps))
            failCurriculum(quotedCurriculumID("lesson ", l, " step copy contains missing or orphaned IDs."));

        for (const AcademyLessonStepDefinition& step : lesson.steps) validateStep(step, texts, scenariosByID);
    }
}

} // namespace

// Works from the outside in: file versions, then id lists, ranks and chapter order, then chapters
// and lessons in depth. Later rules lean on earlier ones, so moving a rule can change more than
// which error is reported.
void AcademyCatalog::validate(const AcademyCurriculumFile& structure, const AcademyCurriculumCopyFile& copy,
                              std::string_view structureFile, std::string_view copyFile) {
    if (structure.schemaVersion != supportedSchemaVersion)
        throw AcademyCatalogError::unsupportedSchema(std::string(structureFile), structure.schemaVersion);
    if (copy.schemaVersion != supportedSchemaVersion)
        throw AcademyCatalogError::unsupportedSchema(std::string(copyFile), copy.schemaVersion);
    if (structure.curriculumVersion != copy.curriculumVersion)
        throw AcademyCatalogError::versionMismatch(structure.curriculumVersion, copy.curriculumVersion);
    // The two versions are equal at this point, so testing one covers both files.
    if (isBlankCurriculumText(structure.curriculumVersion)) failCurriculum("curriculumVersion must not be empty.");

    // The projections keep file order, which the ascending-threshold and chapter-order rules below
    // depend on.
    const auto rankIDs = projectCurriculumItems(structure.ranks, [](const auto& rank) { return rank.id; });
    const auto thresholds =
        projectCurriculumItems(structure.ranks, [](const auto& rank) { return rank.minimumCompletedLessons; });
    const auto chapterIDList = projectCurriculumItems(structure.chapters, [](const auto& chapter) { return chapter.id; });
    const auto chapterOrders =
        projectCurriculumItems(structure.chapters, [](const auto& chapter) { return chapter.order; });
    const auto scenarioIDs = projectCurriculumItems(structure.scenarios, [](const auto& scenario) { return scenario.id; });
    const auto lessonIDs = projectCurriculumItems(structure.lessons, [](const auto& lesson) { return lesson.id; });

    requireUniqueCurriculumValues(rankIDs, "rank IDs");
    requireUniqueCurriculumValues(thresholds, "rank thresholds");
    requireUniqueCurriculumValues(chapterIDList, "chapter IDs");
    requireUniqueCurriculumValues(chapterOrders, "chapter order values");
    requireUniqueCurriculumValues(scenarioIDs, "scenario IDs");
    requireUniqueCurriculumValues(lessonIDs, "lesson IDs");
    requireNonBlankCurriculumValues(rankIDs, "rank IDs");
    requireNonBlankCurriculumValues(
        projectCurriculumItems(structure.ranks, [](const auto& rank) { return rank.title; }), "rank titles");
    requireNonBlankCurriculumValues(chapterIDList, "chapter IDs");
    requireNonBlankCurriculumValues(scenarioIDs, "scenario IDs");
    requireNonBlankCurriculumValues(lessonIDs, "lesson IDs");

    // Empty rank, chapter and lesson lists fail here under the same message. ranks.empty() has to
    // come before front(), which is undefined on an empty vector.
    if (structure.ranks.empty() || structure.chapters.empty() || structure.lessons.empty() ||
        structure.ranks.front().minimumCompletedLessons != 0)
        failCurriculum("the first rank must start at zero completed lessons.");
    if (std::any_of(thresholds.begin(), thresholds.end(), [](int64_t value) { return value < 0; }))
        failCurriculum("rank thresholds cannot be negative.");
    const auto lessonCount = static_cast<int64_t>(structure.lessons.size());
    // A threshold equal to the lesson count is allowed: with 10 lessons, 10 passes and 11 fails.
    if (std::any_of(thresholds.begin(), thresholds.end(), [&](int64_t value) { return value > lessonCount; }))
        failCurriculum("rank thresholds cannot exceed the lesson count.");
    // With uniqueness already settled, a sorted list is strictly increasing, such as 0, 5, 10.
    if (!std::is_sorted(thresholds.begin(), thresholds.end()))
        failCurriculum("rank thresholds must be authored in ascending order.");

    // Compares in file order, so chapters must be written in path order: 1, 2, 3 passes, while 1,
    // 3, 2 fails at i = 1 although its values are unique and without gaps.
    for (size_t i = 0; i < chapterOrders.size(); ++i)
        if (chapterOrders[i] != static_cast<int64_t>(i + 1))
            failCurriculum("chapters must use contiguous ascending order values.");

    const std::set<std::string> chapterIDs(chapterIDList.begin(), chapterIDList.end());
    validateChapters(structure, copy, chapterIDs);
    validateLessons(structure, copy, chapterIDs);
    if (curriculumMapKeys(copy.lessons) != std::set<std::string>(lessonIDs.begin(), lessonIDs.end()))
        failCurriculum("lesson copy contains missing or orphaned IDs.");
}

// Applies the rules common to all kinds of check, then those of its own kind. checkID is used only
// in messages, and availableAnchors matters to the identify kind alone.
void AcademyCatalog::validateCheck(const AcademyCheckDefinition& check, const AcademyLessonStepCopy& stepCopy,
                                   const std::set<std::string>& availableAnchors, const std::string& checkID) {
    const std::string& k = checkID;
    const auto responseIDs = projectCurriculumItems(check.responses, [](const auto& response) { return response.id; });
    const std::set<std::string> responseSet(responseIDs.begin(), responseIDs.end());
    const std::set<std::string> correctSet(check.correctResponseIDs.begin(), check.correctResponseIDs.end());

    const bool correctAreResponses =
        std::all_of(correctSet.begin(), correctSet.end(), [&](const auto& id) { return responseSet.contains(id); });
    if (check.responses.size() < 2 || check.correctResponseIDs.empty() || !correctAreResponses ||
        (check.recommendedResponseID && !correctSet.contains(*check.recommendedResponseID)))
        failCurriculum(quotedCurriculumID("check ", k, " has inconsistent response truth."));
    requireUniqueCurriculumValues(responseIDs, quotedCurriculumID("response IDs in check ", k, ""));
    // Once this passes, the size of correctResponseIDs is a count of distinct responses, which the
    // kind rules below rely on.
    requireUniqueCurriculumValues(check.correctResponseIDs, quotedCurriculumID("correct responses in check ", k, ""));
    requireNonBlankCurriculumValues(responseIDs, quotedCurriculumID("response IDs in check ", k, ""));

    const auto presentText = [](const std::optional<std::string>& text) { return text && !isBlankCurriculumText(*text); };
    // hint and answerFeedback may be absent; AcademyCheckEvaluator falls back to incorrectFeedback
    // when there is no answer feedback.
    if (curriculumMapKeys(stepCopy.responseLabels) != responseSet || !presentText(stepCopy.prompt) ||
        !presentText(stepCopy.correctFeedback) || !presentText(stepCopy.incorrectFeedback))
        failCurriculum(quotedCurriculumID("check ", k, " is missing localized prompt, responses, or feedback."));
    requireNonBlankCurriculumValues(
        projectCurriculumItems(stepCopy.responseLabels, [](const auto& entry) { return entry.second; }),
        quotedCurriculumID("response labels in check ", k, ""));

    const size_t correctCount = check.correctResponseIDs.size();
    switch (check.kind) {
    case AcademyCheckKind::identifyAnchor: {
        // Collects just the responses that have an anchor, so a shorter list betrays one without:
        // three responses with two anchors give 2 against 3 and fail. Two responses on the same
        // anchor are caught by the uniqueness rule before that.
        std::vector<std::string> targets;
        for (const auto& response : check.responses)
            if (response.anchorID) targets.push_back(*response.anchorID);
        requireUniqueCurriculumValues(targets, quotedCurriculumID("table targets in identify check ", k, ""));
        const bool everyResponseTargets = targets.size() == check.responses.size();
        const bool targetsExist = std::all_of(targets.begin(), targets.end(),
                                              [&](const auto& target) { return availableAnchors.contains(target); });
        if (!everyResponseTargets || !targetsExist || correctCount != 1)
            failCurriculum(quotedCurriculumID("identify check ", k, " has invalid table targets."));
        break;
    }
    case AcademyCheckKind::singleChoice:
        if (correctCount != 1)
            failCurriculum(quotedCurriculumID("single-choice check ", k, " must have one correct response."));
        break;
    case AcademyCheckKind::multipleSelection:
        // Zero correct responses were ruled out above, so excluding 1 leaves two or more; marking
        // all responses correct is allowed.
        if (correctCount == 1)
            failCurriculum(quotedCurriculumID("multi-select check ", k, " must have multiple correct responses."));
        break;
    // correctResponseIDs is the answer in order and must be a permutation of the responses: with
    // a, b, c offered, c, a, b is accepted and c, a is not.
    case AcademyCheckKind::sequence:
        if (correctCount != check.responses.size() || correctSet != responseSet)
            failCurriculum(quotedCurriculumID("sequence check ", k, " must order every response exactly once."));
        break;
    // insert().second is false for an action already seen, so each response must carry an action
    // of its own. One or more may be correct; the evaluator judges the decision by action, not by
    // response id.
    case AcademyCheckKind::pokerDecision: {
        std::set<ActionType> actions;
        for (const auto& response : check.responses)
            if (!response.action || !actions.insert(*response.action).second)
                failCurriculum(quotedCurriculumID("poker-decision check ", k, " has invalid action truth."));
        break;
    }
    }
}

} // namespace oxa
