// What the coach reads aloud of a help article: the words of its markdown, never its marks.

#include "app/help/HelpCenterViewModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

TEST(HelpReadAloudTests, AnArticlesMarkdownIsReadAsItsWords) {
    struct Row {
        const char* name;
        const char* body;
        const char* read;
    };
    // The section's title is read first, followed by a full stop, so each expected text begins
    // with "Tips. ". A link keeps its label and loses its address, and the blank line between
    // blocks shrinks to one line break.
    const std::vector<Row> rows{
        {"emphasis", "Fold **less** and call *more* often.", "Tips. Fold less and call more often."},
        {"a link", "Read [the replay guide](https://oxapoker.com/help/replay) first.",
         "Tips. Read the replay guide first."},
        {"code", "Press `Ctrl+K` to search.", "Tips. Press Ctrl+K to search."},
        {"all three in one sentence", "**Tip:** open [Replays](https://oxapoker.com/replays) and press `Play`.",
         "Tips. Tip: open Replays and press Play."},
        {"paragraphs and a list, a line each", "First this.\n\n- one\n- **two**", "Tips. First this.\none\ntwo"},
        {"an underscore inside a word is no emphasis", "Run open_leak_deep_dive later.",
         "Tips. Run open_leak_deep_dive later."},
        {"plain text as written", "Nothing to strip here.", "Tips. Nothing to strip here."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(readAloudText(HelpArticleSection{"Tips", row.body}), row.read) << row.name;
}

// Every article the app ships is read without a mark, whatever markdown its authors used.
TEST(HelpReadAloudTests, NoShippedArticleIsReadWithItsMarks) {
    HelpCenterViewModel help;
    help.useShippedCatalog();
    int articles = 0;
    for (const QVariant& section : help.sections())
        for (const QVariant& topic : section.toMap().value("topics").toList()) {
            // Articles are reached through the displayed topic, so each topic has to be selected
            // before its articles are read.
            help.setSelectedTopicID(topic.toMap().value("id").toString());
            for (const QVariant& article : help.displayedTopic().toMap().value("articles").toList()) {
                ++articles;
                const QString read = article.toMap().value("readAloudText").toString();
                // Single asterisks and underscores are not searched for, because they can be
                // genuine text, as in open_leak_deep_dive above.
                for (const char* mark : {"**", "`", "](", "__"})
                    EXPECT_FALSE(read.contains(QLatin1String(mark))) << read.toStdString();
            }
        }
    // Without a minimum, a catalog that failed to load would pass: the loops would run over
    // nothing and check no article.
    EXPECT_GT(articles, 20);
}

} // namespace
} // namespace oxa
