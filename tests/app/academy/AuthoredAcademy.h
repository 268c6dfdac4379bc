#pragma once

// One learner's Academy over the curriculum we author for the local service to publish: the
// envelope read as an account's start reads it, joined to the shipped leak catalogue, and the
// learner's progress kept in a database of its own, on a fixed clock. For the programs that
// stand beside the tests (benchmarks, the gallery).

#include "application/academy/AcademyLessonAnswers.h"
#include "application/academy/AcademyService.h"
#include "application/academy/AuthoredCurriculum.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/repositories/SQLiteAcademyProgressRepository.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace oxa::testing {

struct AuthoredAcademy {
    std::unique_ptr<AppDatabase> database;
    std::shared_ptr<const AcademyService> service;

    // `curriculumFolder` holds the two authored files; the database is made at `databaseFile`.
    // Throws what reading the curriculum or opening the database throws.
    AuthoredAcademy(const std::filesystem::path& curriculumFolder, const std::filesystem::path& databaseFile) {
        const BundleLeakResourceLoader leakResources;
        const auto published = std::make_shared<const PublishedCurriculum>(PublishedCurriculum::init(
            authoredCurriculumEnvelope(curriculumFolder), LeakSpecRegistry::load(leakResources, std::nullopt, "")));
        database = std::make_unique<AppDatabase>(AppDatabase::open(databaseFile));
        service = std::make_shared<const AcademyService>(AcademyService::Collaborators{
            std::shared_ptr<const AcademyCurriculum>(published, &published->catalog.curriculum()),
            std::make_shared<SQLiteAcademyProgressRepository>(database->writer), published->lessonIDByLeakID,
            nullptr, [] { return Date{820'000'000}; }, [] { return Uuid::random(); }, [] { return Uuid::random(); }});
    }
};

} // namespace oxa::testing
