/*
 * Turns the help catalogue, a search text and a selected topic id into the lists and maps that QML
 * draws. The getters hold no cache: each one runs the search again and resolves the topic from it,
 * so `changed` is enough to refresh them all. The catalogue comes either from the account's
 * services or from the shipped resources, and without one the lists are empty and no topic is
 * shown. Selection writes made by the screen pass through `writeSelection`, which asks the
 * presenter first and applies the id itself only when selection is not routed.
 */
#include "HelpCenterViewModel.h"

#include "app/coach/OxaMarkdownFullScope.h"
#include "app/container/ServiceContainer.h"
#include "app/shell/AccountShell.h"
#include "application/copy/FeedbackComposerCopy.h"
#include "application/copy/HelpCenterCopy.h"
#include "application/copy/MessageFormat.h"
#include "application/help/HelpCenterSelection.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/presentation/PresentationIconRoles.h"
#include "application/presentation/UXMarkdownBlock.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/resources/BundleHelpResourceLoader.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "app/screenmodel/QtText.h"
#include "support/Text.h"

#include <algorithm>

namespace oxa {
namespace {

// Each block becomes a map whose `kind` tells QML which other key to read: `text` for a paragraph,
// `items` for bullets.
QVariantList blocksVariant(const std::string& markdown) {
    QVariantList blocks;
    for (const UXMarkdownBlock& block : UXMarkdownBlock::blocks(markdown)) {
        if (const auto* paragraph = std::get_if<UXMarkdownBlock::Paragraph>(&block.value)) {
            blocks.append(QVariantMap{{"kind", "paragraph"}, {"text", qString(paragraph->text)}});
        } else {
            QStringList items;
            // `std::get` throws on any other alternative, so a new block kind needs its own branch
            // before this one.
            for (const std::string& item : std::get<UXMarkdownBlock::BulletList>(block.value).items) items.append(qString(item));
            blocks.append(QVariantMap{{"kind", "bullets"}, {"items", items}});
        }
    }
    return blocks;
}

} // namespace

// Only the body goes through the markdown renderer; the title is read exactly as written.
std::string readAloudText(const HelpArticleSection& block) {
    return block.title + ". " + OxaMarkdownRenderer::plainText(block.body, OxaMarkdownScope::full);
}

HelpCenterViewModel::HelpCenterViewModel(QObject* parent) : QObject(parent) {}

void HelpCenterViewModel::setCatalog(std::shared_ptr<const HelpCatalogService> catalog) {
    catalog_ = std::move(catalog);
    Q_EMIT changed();
}

void HelpCenterViewModel::useShippedCatalog() {
    // Built on the first call and then shared by every view model that asks for it, so the
    // resources are loaded once per process.
    static const std::shared_ptr<const HelpCatalogService> shipped = [] {
        const BundleLeakResourceLoader leaks;
        return std::make_shared<const HelpCatalogService>(
            std::make_shared<StrategyPolicyEngine>(defaultStrategyPolicyProviders()),
            HelpCatalogRegistry(BundleHelpResourceLoader()),
            LeakCatalogService(LeakSpecRegistry::load(leaks, std::nullopt, ""), LeakCopyRegistry::load(leaks)));
    }();
    setCatalog(shipped);
}

void HelpCenterViewModel::setAccount(QObject* account) {
    // Setting the same account again keeps the current catalogue and emits nothing.
    if (account_ == account) return;
    account_ = account;
    std::shared_ptr<const HelpCatalogService> catalog;
    // A null account, an object of another type or a shell without services all leave `catalog`
    // null, which clears the previous account's catalogue below.
    if (const auto* shell = qobject_cast<AccountShell*>(account)) {
        // The catalogue lives in the container, which the pointer keeps alive.
        if (const std::shared_ptr<ServiceContainer>& services = shell->context().services)
            catalog = std::shared_ptr<const HelpCatalogService>(services, &services->helpCatalog);
    }
    Q_EMIT accountChanged();
    setCatalog(std::move(catalog));
}

std::vector<HelpSection> HelpCenterViewModel::listedSections() const {
    if (!catalog_) return {};
    return catalog_->search(searchText_.toStdString());
}

// The listed sections are passed in so that the topic is chosen with the search's results in view.
// A null catalogue gives no topic, which is what lets the callers dereference `catalog_` once they
// have one.
std::optional<HelpTopic> HelpCenterViewModel::shownTopic(const std::vector<HelpSection>& listed) const {
    if (!catalog_) return std::nullopt;
    return HelpCenterSelection(*catalog_).selectedTopic(HelpTopicID(selectedTopicID_.toStdString()), listed);
}

QVariantList HelpCenterViewModel::sections() const {
    QVariantList result;
    for (const HelpSection& section : listedSections()) {
        const QString id = qString(rawValue(section.id));
        QVariantList topics;
        for (const HelpTopic& topic : section.topics) {
            topics.append(QVariantMap{{"id", qString(topic.id.rawValue)},
                                      {"title", qString(topic.title)},
                                      {"summary", qString(topic.summary)},
                                      {"selected", qString(topic.id.rawValue) == selectedTopicID_}});
        }
        result.append(QVariantMap{{"id", id},
                                  {"title", qString(section.title)},
                                  {"summary", qString(section.summary)},
                                  {"icon", qString(rawValue(icon(helpSectionIconRole(section.id))))},
                                  {"count", static_cast<int>(section.topics.size())},
                                  {"expanded", isSearching() || id == expandedSectionID_},
                                  {"topics", topics}});
    }
    return result;
}

QVariant HelpCenterViewModel::displayedTopic() const {
    const std::optional<HelpTopic> topic = shownTopic(listedSections());
    if (!topic) return {};
    QVariantList articles;
    for (const HelpArticleSection& block : topic->articleSections) {
        articles.append(QVariantMap{{"title", qString(block.title)},
                                    {"blocks", blocksVariant(block.body)},
                                    {"readAloudID", qString(block.readAloudID(topic->id))},
                                    {"readAloudText", qString(readAloudText(block))}});
    }
    QVariantList related;
    for (const HelpTopicID& id : topic->relatedTopicIDs) {
        // An id the catalogue cannot resolve gives no row.
        if (const auto resolved = catalog_->topic(id))
            related.append(QVariantMap{{"id", qString(id.rawValue)}, {"title", qString(resolved->title)}});
    }
    return QVariantMap{{"id", qString(topic->id.rawValue)},
                       {"title", qString(topic->title)},
                       {"summaryBlocks", blocksVariant(topic->summary)},
                       {"articles", articles},
                       {"related", related}};
}

QString HelpCenterViewModel::headerTrailing() const {
    const std::optional<HelpTopic> topic = shownTopic(listedSections());
    if (!topic) return {};
    return qString(HelpCenterSelection(*catalog_).sectionTitle(topic->sectionID));
}

QString HelpCenterViewModel::noTopicMessage() const {
    // Trimmed, so surrounding blanks do not show up in the message: "  odds " is quoted as "odds",
    // and a text of blanks alone counts as no query here.
    const std::string query = text::trimWhitespaceNewlines(searchText_.toStdString());
    if (!catalog_ || query.empty()) return qString(HelpCenterCopy::unavailableMessage);
    return qString(MessageFormat::format(HelpCenterCopy::noArticlesMatch, {{"query", query}}));
}

QVariantMap HelpCenterViewModel::copy() {
    return {{"title", qString(HelpCenterCopy::title)},
            {"close", qString(HelpCenterCopy::close)},
            {"searchPlaceholder", qString(HelpCenterCopy::searchPlaceholder)},
            {"clearSearch", qString(HelpCenterCopy::clearSearch)},
            {"noResultsTitle", qString(HelpCenterCopy::noResultsTitle)},
            {"noResultsMessage", qString(HelpCenterCopy::noResultsMessage)},
            {"unavailableMessage", qString(HelpCenterCopy::unavailableMessage)},
            {"relatedTopicsTitle", qString(HelpCenterCopy::relatedTopicsTitle)},
            {"sectionExpanded", qString(HelpCenterCopy::sectionExpanded)},
            {"sectionCollapsed", qString(HelpCenterCopy::sectionCollapsed)},
            {"feedbackEntryTitle", qString(FeedbackComposerCopy::entryTitle)},
            {"feedbackEntryMessage", qString(FeedbackComposerCopy::entryMessage)},
            {"feedbackEntryAction", qString(FeedbackComposerCopy::entryAction)}};
}

// The signal goes out first. When selection is routed, `selectedTopicID_` changes only once the
// presenter writes it back through the property, so callers must not assume the new id is in place
// on return.
void HelpCenterViewModel::writeSelection(const QString& topicID) {
    Q_EMIT selectionRequested(topicID);
    if (!selectionIsRouted_) setSelectedTopicID(topicID);
}

void HelpCenterViewModel::setSelectedTopicID(const QString& id) {
    selectedTopicID_ = id;
    // While searching every listed section is open already.
    if (!isSearching()) openSectionOf(id);
    Q_EMIT changed();
}

// An id the catalogue does not know leaves the open section as it is.
void HelpCenterViewModel::openSectionOf(const QString& topicID) {
    if (!catalog_) return;
    if (const auto topic = catalog_->topic(HelpTopicID(topicID.toStdString())))
        expandedSectionID_ = qString(rawValue(topic->sectionID));
}

// Resolves the bound id to a topic id, writes that back, and then opens its section. Does nothing
// without a catalogue, so it has to run again once one has been set.
void HelpCenterViewModel::prepareSelection() {
    if (!catalog_) return;
    const HelpCenterSelection selection(*catalog_);
    writeSelection(qString(selection.resolvedTopicID(HelpTopicID(selectedTopicID_.toStdString())).rawValue));
    // Reads the member again instead of using the resolved id, because a routed write may not have
    // arrived yet; the section then follows the id that is actually bound.
    const auto section = selection.sectionID(HelpTopicID(selectedTopicID_.toStdString()));
    expandedSectionID_ = section ? qString(rawValue(*section)) : QString();
    Q_EMIT changed();
}

void HelpCenterViewModel::setSearchText(const QString& text) {
    if (text == searchText_) return;
    // Stored before the signal and before any selection write, since the getters and
    // `setSelectedTopicID` both look at it through `isSearching`.
    searchText_ = text;
    Q_EMIT changed();
    if (!catalog_) return;
    const HelpTopicID visible = HelpCenterSelection(*catalog_).visibleTopicID(
        searchText_.toStdString(), HelpTopicID(selectedTopicID_.toStdString()));
    // Writes only when the search moves the selection to another topic, so typing that keeps the
    // current topic visible sends the presenter no request.
    if (qString(visible.rawValue) != selectedTopicID_) writeSelection(qString(visible.rawValue));
}

void HelpCenterViewModel::clearSearch() { setSearchText({}); }

void HelpCenterViewModel::toggleSection(const QString& sectionID) {
    // Sections are all held open during a search, so a toggle would have no visible effect until
    // the search ended.
    if (isSearching()) return;
    // One id holds the open state, so at most one section is open outside a search. With "a" open,
    // toggling "b" closes "a" and opens "b"; toggling "b" again closes both.
    expandedSectionID_ = expandedSectionID_ == sectionID ? QString() : sectionID;
    Q_EMIT changed();
}

void HelpCenterViewModel::selectTopic(const QString& topicID) {
    writeSelection(topicID);
    if (!catalog_) return;
    // Opens the section here as well, because `setSelectedTopicID` skips that during a search and
    // may not have run at all when selection is routed. The chosen topic's section is then open
    // when the search is cleared.
    if (const auto topic = catalog_->topic(HelpTopicID(topicID.toStdString()))) {
        expandedSectionID_ = qString(rawValue(topic->sectionID));
        Q_EMIT changed();
    }
}

void HelpCenterViewModel::selectRelatedTopic(const QString& topicID) { selectTopic(topicID); }

} // namespace oxa
