#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oxa {

// One block of the small markdown subset the app's text views draw: paragraphs separated by
// blank lines, and bullet lists whose lines start with "- " or "* ". Inline markup stays in the
// text for the view that draws it.
struct UXMarkdownBlock {
    struct Paragraph {
        std::string text; // the trimmed lines joined by a line feed
        friend bool operator==(const Paragraph&, const Paragraph&) = default;
    };
    struct BulletList {
        std::vector<std::string> items; // never empty; no item is empty
        friend bool operator==(const BulletList&, const BulletList&) = default;
    };

    std::variant<Paragraph, BulletList> value;

    static UXMarkdownBlock paragraph(std::string text) { return {Paragraph{std::move(text)}}; }
    static UXMarkdownBlock bulletList(std::vector<std::string> items) { return {BulletList{std::move(items)}}; }

    // The blocks of the text in order; text without content gives none. Linear in the text.
    static std::vector<UXMarkdownBlock> blocks(std::string_view text);

    friend bool operator==(const UXMarkdownBlock&, const UXMarkdownBlock&) = default;
};

} // namespace oxa
