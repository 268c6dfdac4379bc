#pragma once

#include "domain/help/HelpTopic.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

class HelpCatalogService;

// The help centre's view of the catalogue: three closures, each over its own copy of the
// service, and the selection rules the help centre follows.
struct HelpCenterSelection {
    std::function<std::optional<HelpTopic>(const HelpTopicID&)> topic;
    std::function<std::vector<HelpSection>()> sections;
    std::function<std::vector<HelpSection>(std::string_view)> search;

    explicit HelpCenterSelection(const HelpCatalogService& service);
    HelpCenterSelection(decltype(topic) topic, decltype(sections) sections, decltype(search) search);

    // The id when it names a topic, else "overview".
    HelpTopicID resolvedTopicID(const HelpTopicID& id) const;
    // The topic's section; the first section for an unknown topic; none without sections.
    std::optional<HelpSectionID> sectionID(const HelpTopicID& id) const;
    // Where the selection goes when the search text changes: the current topic when the results
    // hold it, else their first topic, else (no results) the current one.
    HelpTopicID visibleTopicID(std::string_view query, const HelpTopicID& current) const;
    // The topic the detail pane shows among the sections on show.
    std::optional<HelpTopic> selectedTopic(const HelpTopicID& id, const std::vector<HelpSection>& shown) const;
    // The section's title, else its raw value.
    std::string sectionTitle(HelpSectionID id) const;
};

} // namespace oxa
