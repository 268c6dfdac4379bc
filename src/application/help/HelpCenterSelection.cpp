/*
 * Decides which help topic and section to show for a given id, search text or list of sections.
 * Each rule reads the catalogue through the three stored functions, so a selection can be built
 * from a service or from functions supplied directly.
 */
#include "application/help/HelpCenterSelection.h"

#include "application/help/HelpCatalogService.h"

namespace oxa {

// Capturing by value lets the functions outlive the service passed in.
HelpCenterSelection::HelpCenterSelection(const HelpCatalogService& service)
    : topic([service](const HelpTopicID& id) { return service.topic(id); }),
      sections([service] { return service.sections(); }),
      search([service](std::string_view query) { return service.search(query); }) {}

HelpCenterSelection::HelpCenterSelection(decltype(topic) topic, decltype(sections) sections, decltype(search) search)
    : topic(std::move(topic)), sections(std::move(sections)), search(std::move(search)) {}

HelpTopicID HelpCenterSelection::resolvedTopicID(const HelpTopicID& id) const {
    return topic(id) ? id : HelpTopicID::overview;
}

std::optional<HelpSectionID> HelpCenterSelection::sectionID(const HelpTopicID& id) const {
    if (const auto found = topic(id)) return found->sectionID;
    const std::vector<HelpSection> all = sections();
    if (all.empty()) return std::nullopt;
    return all.front().id;
}

// The scan cannot stop at the first topic, because the current one may come later in the results
// and takes precedence.
HelpTopicID HelpCenterSelection::visibleTopicID(std::string_view query, const HelpTopicID& current) const {
    std::optional<HelpTopicID> first;
    for (const HelpSection& section : search(query))
        for (const HelpTopic& candidate : section.topics) {
            if (candidate.id == current) return current;
            if (!first) first = candidate.id;
        }
    return first.value_or(current);
}

// A shown topic is looked up afresh by id. Otherwise only the first section is tried, so an empty
// first section gives none even if later ones have topics.
std::optional<HelpTopic> HelpCenterSelection::selectedTopic(const HelpTopicID& id,
                                                            const std::vector<HelpSection>& shown) const {
    for (const HelpSection& section : shown)
        for (const HelpTopic& candidate : section.topics)
            if (candidate.id == id) return topic(id);
    if (shown.empty() || shown.front().topics.empty()) return std::nullopt;
    return shown.front().topics.front();
}

std::string HelpCenterSelection::sectionTitle(HelpSectionID id) const {
    for (const HelpSection& section : sections())
        if (section.id == id) return section.title;
    return std::string(rawValue(id));
}

} // namespace oxa
