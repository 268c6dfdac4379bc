/*
 * Turns the help file into an in-memory catalogue and answers lookups from it. The loading
 * constructor parses and decodes the text, then hands it to the checking constructor, which throws
 * on the first problem found. Topics end up in a map by id, while the section records keep the
 * file's order and hold only topic ids. A listing therefore walks the sections and fetches each
 * topic from the map. Lookups return copies, so callers may change or move from what they get.
 */
#include "application/help/HelpCatalogRegistry.h"

#include "support/JsonFields.h"

#include <unordered_set>

namespace oxa {

OXA_JSON_CODERS(HelpSectionRecord, id, title, summary, topicIDs)
OXA_JSON_CODERS(HelpTopicRecord, id, sectionID, title, summary, tooltip, articleSections, relatedTopicIDs)
OXA_JSON_CODERS(HelpCatalogFile, version, sections, topics)

HelpCatalogError HelpCatalogError::duplicateSectionID(const std::string& sectionID) {
    return {Kind::duplicateSectionID,
            "Duplicate help section id '" + sectionID + "' found in help_topics.en.v1.json."};
}

HelpCatalogError HelpCatalogError::duplicateTopicID(const std::string& topicID) {
    return {Kind::duplicateTopicID, "Duplicate help topic id '" + topicID + "' found in help_topics.en.v1.json."};
}

HelpCatalogError HelpCatalogError::missingTopicReference(const std::string& sectionID, const std::string& topicID) {
    return {Kind::missingTopicReference,
            "Help section '" + sectionID + "' references missing topic '" + topicID + "'."};
}

HelpCatalogRegistry::HelpCatalogRegistry(const HelpResourceLoading& loader)
    : HelpCatalogRegistry(json::decode<HelpCatalogFile>(json::parse(loader.loadHelpResource(fileName)))) {}

// The checks run in a fixed order: duplicate sections, duplicate topics, then references from
// sections to topics. Related topic ids are carried over without a lookup, and a topic that no
// section lists stays reachable through topic().
HelpCatalogRegistry::HelpCatalogRegistry(HelpCatalogFile file) {
    // Sections first, so a file with both kinds of duplicate names the section.
    std::unordered_set<HelpSectionID> seenSections;
    for (const HelpSectionRecord& section : file.sections)
        if (!seenSections.insert(section.id).second)
            throw HelpCatalogError::duplicateSectionID(std::string(rawValue(section.id)));

    std::unordered_set<std::string> seenTopics;
    for (const HelpTopicRecord& record : file.topics)
        if (!seenTopics.insert(record.id).second) throw HelpCatalogError::duplicateTopicID(record.id);

    // Ids are copied but texts are moved out of the records, so file.topics must not be read after
    // this loop.
    for (HelpTopicRecord& record : file.topics) {
        HelpTopic topic{record.id, record.sectionID, std::move(record.title), std::move(record.summary),
                        std::move(record.tooltip), std::move(record.articleSections), {}};
        for (std::string& related : record.relatedTopicIDs) topic.relatedTopicIDs.emplace_back(std::move(related));
        // The key is copied from topic.id before the topic is moved, because a pair builds its
        // first member before its second.
        topicsByID_.emplace(topic.id, std::move(topic));
    }

    // This needs the complete map, since a section may list topics in any order relative to the
    // file's topic list.
    for (const HelpSectionRecord& section : file.sections)
        for (const std::string& topicID : section.topicIDs)
            if (!topicsByID_.contains(HelpTopicID(topicID)))
                throw HelpCatalogError::missingTopicReference(std::string(rawValue(section.id)), topicID);

    // Moved last, as the reference check above still reads file.sections.
    sectionRecords_ = std::move(file.sections);
}

std::vector<HelpSectionID> HelpCatalogRegistry::sectionIDs() const {
    std::vector<HelpSectionID> ids;
    for (const HelpSectionRecord& section : sectionRecords_) ids.push_back(section.id);
    return ids;
}

std::optional<std::pair<std::string, std::string>> HelpCatalogRegistry::sectionHeading(HelpSectionID id) const {
    for (const HelpSectionRecord& section : sectionRecords_)
        if (section.id == id) return std::pair{section.title, section.summary};
    return std::nullopt;
}

std::vector<HelpTopic> HelpCatalogRegistry::topics(HelpSectionID id) const {
    std::vector<HelpTopic> result;
    for (const HelpSectionRecord& section : sectionRecords_) {
        if (section.id != id) continue;
        for (const std::string& topicID : section.topicIDs)
            if (auto found = topicsByID_.find(HelpTopicID(topicID)); found != topicsByID_.end())
                result.push_back(found->second);
        // Section ids are unique after construction, so no later record can match.
        break;
    }
    return result;
}

std::optional<HelpTopic> HelpCatalogRegistry::topic(const HelpTopicID& id) const {
    if (auto found = topicsByID_.find(id); found != topicsByID_.end()) return found->second;
    return std::nullopt;
}

std::vector<HelpTopic> HelpCatalogRegistry::allTopics() const {
    std::vector<HelpTopic> result;
    for (const HelpSectionRecord& section : sectionRecords_) {
        // The local variable hides the method of the same name, hence this->.
        std::vector<HelpTopic> topics = this->topics(section.id);
        result.insert(result.end(), std::make_move_iterator(topics.begin()), std::make_move_iterator(topics.end()));
    }
    return result;
}

} // namespace oxa
