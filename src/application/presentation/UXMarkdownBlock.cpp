#include "application/presentation/UXMarkdownBlock.h"

#include "support/Text.h"

namespace oxa {
namespace {

// The byte length of the line break starting at `at`, or 0. Every break character stands on
// its own: a CR LF pair is two breaks with an empty line between them.
size_t lineBreakLength(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\n' || byte == '\r' || byte == 0x0B || byte == 0x0C) return 1;
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("\xC2\x85")) return 2;                                          // NEL
    if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) return 3; // LS, PS
    return 0;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    size_t start = 0;
    for (size_t at = 0; at < text.size();) {
        if (const size_t length = lineBreakLength(text, at)) {
            result.push_back(text.substr(start, at - start));
            at += length;
            start = at;
        } else {
            ++at;
        }
    }
    result.push_back(text.substr(start));
    return result;
}

} // namespace

std::vector<UXMarkdownBlock> UXMarkdownBlock::blocks(std::string_view text) {
    std::vector<UXMarkdownBlock> result;
    std::vector<std::string> paragraphLines;
    std::vector<std::string> bulletItems;

    const auto flushParagraph = [&] {
        if (paragraphLines.empty()) return;
        std::string joined;
        for (const std::string& line : paragraphLines) {
            if (&line != &paragraphLines.front()) joined += '\n';
            joined += line;
        }
        result.push_back(paragraph(std::move(joined)));
        paragraphLines.clear();
    };
    const auto flushList = [&] {
        if (bulletItems.empty()) return;
        result.push_back(bulletList(std::move(bulletItems)));
        bulletItems.clear();
    };

    for (const std::string_view raw : lines(text)) {
        std::string line = text::trimSpacesTabs(raw);
        if (line.empty()) {
            flushParagraph();
            flushList();
        } else if (line.starts_with("- ") || line.starts_with("* ")) {
            flushParagraph();
            // Trimming the whole line first means the rest is never empty.
            bulletItems.push_back(text::trimSpacesTabs(std::string_view(line).substr(2)));
        } else {
            flushList();
            paragraphLines.push_back(std::move(line));
        }
    }
    flushParagraph();
    flushList();
    return result;
}

} // namespace oxa
