/*
 * Turns the published envelope, one JSON text, into a catalogue joined to the leak list. init
 * checks the metadata first, then builds the catalogue through an in-memory loader holding its own
 * copy of the envelope. That loader answers through parse, which cuts one embedded file out of the
 * text.
 */
#include "application/academy/PublishedCurriculum.h"

#include "application/leakanalysis/LeakSpecRegistry.h"
#include "support/Text.h"

namespace oxa {

PublishedCurriculum PublishedCurriculum::init(std::string_view envelope, const LeakSpecRegistry& leaks) {
    const Json document = json::parse(envelope);
    // Gives null for an envelope that is not an object, an absent key or a value that is not a
    // string, so the single test below covers all three. The pointer leads into document and lasts
    // only as long as it does.
    const auto member = [&](const char* key) -> const Json* {
        if (!document.is_object()) return nullptr;
        const auto it = document.find(key);
        return it != document.end() && it->is_string() ? &*it : nullptr;
    };
    const Json* version = member("curriculum_version");
    const Json* checksum = member("checksum");
    if (!version || !checksum || text::isBlank(checksum->get_ref<const std::string&>()))
        throw AcademyCatalogError::invalid("Published curriculum metadata is missing.");

    const InMemoryCurriculumResourceLoader loader{std::string(envelope)};
    AcademyCatalog catalog(loader);
    if (catalog.curriculum().version != version->get_ref<const std::string&>())
        throw AcademyCatalogError::invalid("Published curriculum metadata does not match its content.");
    // The map has to be made before the return statement moves the catalogue away.
    auto lessonIDByLeakID = catalog.leakLessonMap(leaks.leaks());
    return PublishedCurriculum{std::move(catalog), std::move(lessonIDByLeakID), checksum->get<std::string>()};
}

std::string PublishedCurriculum::parse(std::string_view fileName, std::string_view envelope) {
    // Nothing is cached, so each call parses the whole envelope again.
    const Json document = json::parse(envelope);
    if (!document.is_object()) throw AcademyCatalogError::invalid("Published curriculum envelope is not a JSON object.");
    std::string key;
    if (fileName == AcademyCatalog::structureFileName)
        key = "structure";
    else if (fileName == AcademyCatalog::copyFileName)
        key = "copy";
    else
        throw AcademyCatalogError::missingResource(std::string(fileName), {});
    const auto it = document.find(key);
    if (it == document.end() || !it->is_object())
        throw AcademyCatalogError::invalid("Published curriculum envelope is missing '" + key + "'.");
    return json::dump(*it);
}

std::string InMemoryCurriculumResourceLoader::loadAcademyResource(std::string_view fileName) const {
    return PublishedCurriculum::parse(fileName, envelopeData_);
}

} // namespace oxa
