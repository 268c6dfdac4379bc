#pragma once

#include "application/resources/HelpResourceLoading.h"
#include "domain/help/HelpTopic.h"
#include "support/UserFacingError.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace oxa {

// A section record of "help_topics.en.v1.json".
struct HelpSectionRecord {
    HelpSectionID id = HelpSectionID::overview;
    std::string title;
    std::string summary;
    std::vector<std::string> topicIDs;

    friend bool operator==(const HelpSectionRecord&, const HelpSectionRecord&) = default;
};

// A topic record of the file.
struct HelpTopicRecord {
    std::string id;
    HelpSectionID sectionID = HelpSectionID::overview;
    std::string title;
    std::string summary;
    std::optional<HelpTooltipContent> tooltip;
    std::vector<HelpArticleSection> articleSections;
    std::vector<std::string> relatedTopicIDs;

    friend bool operator==(const HelpTopicRecord&, const HelpTopicRecord&) = default;
};

struct HelpCatalogFile {
    int64_t version = 0;
    std::vector<HelpSectionRecord> sections;
    std::vector<HelpTopicRecord> topics;
};

void to_json(Json& json, const HelpSectionRecord& record);
void from_json(const Json& json, HelpSectionRecord& record);
void to_json(Json& json, const HelpTopicRecord& record);
void from_json(const Json& json, HelpTopicRecord& record);
void to_json(Json& json, const HelpCatalogFile& file);
void from_json(const Json& json, HelpCatalogFile& file);

// A well-formed help file that is still wrong.
class HelpCatalogError : public UserFacingError {
public:
    enum class Kind { duplicateSectionID, duplicateTopicID, missingTopicReference };

    static HelpCatalogError duplicateSectionID(const std::string& sectionID);
    static HelpCatalogError duplicateTopicID(const std::string& topicID);
    static HelpCatalogError missingTopicReference(const std::string& sectionID, const std::string& topicID);

    Kind kind() const { return kind_; }

private:
    HelpCatalogError(Kind kind, std::string description) : UserFacingError(std::move(description)), kind_(kind) {}
    Kind kind_;
};

// The checked static help catalogue. Immutable once built; copied freely.
class HelpCatalogRegistry {
public:
    static constexpr const char* fileName = "help_topics.en.v1.json";

    // Asks the loader once; the loader's error, a decoding error or a HelpCatalogError reaches
    // the caller unchanged.
    explicit HelpCatalogRegistry(const HelpResourceLoading& loader);
    // The same checks over an already decoded file.
    explicit HelpCatalogRegistry(HelpCatalogFile file);

    const std::vector<HelpSectionRecord>& sectionRecords() const { return sectionRecords_; }
    const std::unordered_map<HelpTopicID, HelpTopic>& topicsByID() const { return topicsByID_; }

    std::vector<HelpSectionID> sectionIDs() const;
    // The section record's title and summary.
    std::optional<std::pair<std::string, std::string>> sectionHeading(HelpSectionID id) const;
    // The topics a section lists, in its order; ids without a topic are skipped.
    std::vector<HelpTopic> topics(HelpSectionID id) const;
    std::optional<HelpTopic> topic(const HelpTopicID& id) const;
    // Every section's topics in file order (a topic listed twice comes twice).
    std::vector<HelpTopic> allTopics() const;

private:
    std::vector<HelpSectionRecord> sectionRecords_;
    std::unordered_map<HelpTopicID, HelpTopic> topicsByID_;
};

} // namespace oxa
