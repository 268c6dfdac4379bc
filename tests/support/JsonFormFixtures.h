#pragma once

// The JSON forms of values kept as golden text. Stored rows, files and the direct hand and
// leak writers depend on every form byte for byte, so each case encodes a fully populated
// value (or an empty one, where leaving optionals out is the point) and compares the compact
// text with the line of the same name in tests/fixtures/json/<fixture>.txt. A value that is
// read back as well is decoded from that text and must equal the value and write the same
// text again; a value only ever read must read its document as the expected value.
//
// The fixture lines are "<case name><TAB><text>". To write them afresh after a deliberate
// change of form, run the test with OXA_WRITE_JSON_FORMS=1 and review the diff.

#include "support/Json.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace oxa::json_forms {

// A fixed identifier that differs in its last byte.
inline Uuid uuid(int n) {
    Uuid::Bytes bytes{};
    bytes[6] = 0x40;
    bytes[15] = static_cast<uint8_t>(n);
    return Uuid(bytes);
}

struct Case {
    std::string name;
    std::string text;
    std::function<void()> expectReadsBack; // empty for values that are only ever written
};

// A value only ever written (screen models).
template <class T>
Case written(std::string name, const T& value) {
    return Case{std::move(name), json::dump(Json(value)), {}};
}

// A value written and read back; the date form in effect now holds for both directions.
template <class T>
Case coded(std::string name, const T& value) {
    Case result{std::move(name), json::dump(Json(value)), {}};
    const DateEncodingStrategy dates = ScopedDateEncoding::current();
    result.expectReadsBack = [text = result.text, value, dates] {
        ScopedDateEncoding scope(dates);
        const T read = json::decode<T>(json::parse(text));
        if constexpr (std::equality_comparable<T>) {
            EXPECT_TRUE(read == value) << "read back differs";
        }
        EXPECT_EQ(json::dump(Json(read)), text) << "read back writes other text";
    };
    return result;
}

// A value only ever read (catalogues, packs): the fixture holds the document, which must read
// as the value.
template <class T>
Case read(std::string name, std::string_view document, const T& expected) {
    Case result{std::move(name), json::dump(json::parse(document)), {}};
    result.expectReadsBack = [text = result.text, expected] {
        EXPECT_TRUE(json::decode<T>(json::parse(text)) == expected) << "reads as another value";
    };
    return result;
}

inline std::filesystem::path fixturePath(const std::string& fixture) {
    return oxa::test::fixturesDir() / "json" / (fixture + ".txt");
}

inline std::map<std::string, std::string> readFixture(const std::filesystem::path& path) {
    std::map<std::string, std::string> texts;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        texts.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    return texts;
}

inline void expectForms(const std::string& fixture, const std::vector<Case>& cases) {
    const std::filesystem::path path = fixturePath(fixture);
    std::set<std::string> names;
    for (const Case& c : cases) EXPECT_TRUE(names.insert(c.name).second) << "two cases named " << c.name;

    if (const char* write = std::getenv("OXA_WRITE_JSON_FORMS"); write && std::string(write) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::trunc);
        for (const Case& c : cases) out << c.name << '\t' << c.text << '\n';
        ADD_FAILURE() << "wrote " << path << "; run again without OXA_WRITE_JSON_FORMS";
        return;
    }

    ASSERT_TRUE(std::filesystem::exists(path)) << "no fixture " << path << " (OXA_WRITE_JSON_FORMS=1 writes it)";
    const std::map<std::string, std::string> golden = readFixture(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = golden.find(c.name);
        if (found == golden.end()) {
            ADD_FAILURE() << "no golden text for this case";
            continue;
        }
        EXPECT_EQ(c.text, found->second);
        if (c.expectReadsBack) {
            try {
                c.expectReadsBack();
            } catch (const JsonDecodingError& error) {
                ADD_FAILURE() << "does not read back: " << error.codingPath() << ": " << error.debugDescription();
            }
        }
    }
    for (const auto& [name, text] : golden)
        EXPECT_TRUE(names.count(name)) << "golden text without a case: " << name;
}

} // namespace oxa::json_forms
