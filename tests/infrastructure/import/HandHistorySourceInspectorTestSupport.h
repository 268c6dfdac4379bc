#pragma once

// The real scanner over a test account database, and hand histories of other screen names.

#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "TestPaths.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "support/Files.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace oxa::testing {

inline std::filesystem::path fixturePath(const std::string& relative) {
    return oxa::test::fixturesDir() / relative;
}

// The fixture's text with every mention of the player "Hero" given to another screen name.
// The evening's hands with numbers of their own, so that each file stores hands no other holds.
inline std::string eveningNumbered(int number) {
    std::string text = readWholeFile(fixturePath("import/pokerstars/evening.txt"));
    const std::string prefix = "Hand #2501000000";
    const std::string own = fmt::format("Hand #25{:08d}", number);
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + own.size()))
        text.replace(at, prefix.size(), own);
    return text;
}

inline std::string fixtureWithHero(const std::string& relative, const std::string& name) {
    std::string text = readWholeFile(fixturePath(relative));
    for (size_t at = text.find("Hero"); at != std::string::npos; at = text.find("Hero", at + name.size()))
        text.replace(at, 4, name);
    return text;
}

inline std::shared_ptr<HandHistoryDirectoryScanner> makeScanner(const RepositoryDatabase& database,
                                                                std::shared_ptr<ImportFileRepository> statuses) {
    auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
    auto adapter = std::make_shared<HandHistorySourceAdapter>(classifier);
    return std::make_shared<HandHistoryDirectoryScanner>(
        ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter),
        std::make_shared<SQLitePokerIdentityRepository>(database.handle()), std::move(statuses),
        std::make_shared<DefaultHandHistoryTextLoader>(), classifier, adapter);
}

// A new empty folder under /tmp; the test removes it.
inline std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
}

} // namespace oxa::testing
