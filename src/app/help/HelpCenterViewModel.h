#pragma once

#ifndef Q_MOC_RUN
#include "application/help/HelpCatalogService.h"
#endif

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace oxa {

// What the coach reads aloud of an article block: its title, ". ", then its markdown body as
// plain text, so emphasis, links and code are read as their words, never as their marks.
std::string readAloudText(const HelpArticleSection& block);

// The help centre's state and what it draws, derived afresh from the account's help catalogue
// on every read: the listed sections (the search's results, each with its open state, its
// topic rows and their selection), the displayed topic's article as markdown blocks, and the
// header's section title. The bound topic belongs to the presenter: every write the screen
// makes goes out as `selectionRequested`, and, unless the presenter routes the selection
// itself (the main window performs "open_help_topic"), is applied here at once.
class HelpCenterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The account shell whose services hold the help catalogue.
    Q_PROPERTY(QObject* account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(bool selectionIsRouted MEMBER selectionIsRouted_ NOTIFY accountChanged)
    Q_PROPERTY(QString selectedTopicID READ selectedTopicID WRITE setSelectedTopicID NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QString expandedSectionID READ expandedSectionID NOTIFY changed)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY changed)
    // [{id, title, summary, icon, count, expanded, topics: [{id, title, summary, selected}]}]
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // {id, title, summaryBlocks, articles: [{title, blocks, readAloudID, readAloudText}],
    // related: [{id, title}]} or null; blocks are [{kind: "paragraph", text} or
    // {kind: "bullets", items}].
    Q_PROPERTY(QVariant displayedTopic READ displayedTopic NOTIFY changed)
    // The displayed topic's section title, or "".
    Q_PROPERTY(QString headerTrailing READ headerTrailing NOTIFY changed)
    // What the article pane says while no topic is displayed: that the search matches no
    // article, or, with nothing searched, that help content is unavailable.
    Q_PROPERTY(QString noTopicMessage READ noTopicMessage NOTIFY changed)
    Q_PROPERTY(QVariantMap copy READ copy CONSTANT)

public:
    explicit HelpCenterViewModel(QObject* parent = nullptr);

    // The catalogue the screen reads; none shows "Help content is unavailable.".
    void setCatalog(std::shared_ptr<const HelpCatalogService> catalog);
    // The catalogue that ships with the application, for the gallery and tests, which have no
    // account.
    Q_INVOKABLE void useShippedCatalog();

    QObject* account() const { return account_; }
    void setAccount(QObject* account);
    QString selectedTopicID() const { return selectedTopicID_; }
    void setSelectedTopicID(const QString& id);
    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    QString expandedSectionID() const { return expandedSectionID_; }
    bool isSearching() const { return !searchText_.isEmpty(); }
    QVariantList sections() const;
    QVariant displayedTopic() const;
    QString headerTrailing() const;
    QString noTopicMessage() const;
    static QVariantMap copy();

    // Each time the help centre is shown: the bound id made to name a topic, its section open.
    Q_INVOKABLE void prepareSelection();
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void toggleSection(const QString& sectionID);
    Q_INVOKABLE void selectTopic(const QString& topicID);
    Q_INVOKABLE void selectRelatedTopic(const QString& topicID);

Q_SIGNALS:
    void changed();
    void accountChanged();
    // The screen's write of the bound topic.
    void selectionRequested(const QString& topicID);

private:
    std::vector<HelpSection> listedSections() const;
    std::optional<HelpTopic> shownTopic(const std::vector<HelpSection>& listed) const;
    void writeSelection(const QString& topicID);
    void openSectionOf(const QString& topicID);

    QObject* account_ = nullptr;
    bool selectionIsRouted_ = false;
    std::shared_ptr<const HelpCatalogService> catalog_;
    QString selectedTopicID_ = QStringLiteral("overview");
    QString searchText_;
    QString expandedSectionID_;
};

} // namespace oxa
