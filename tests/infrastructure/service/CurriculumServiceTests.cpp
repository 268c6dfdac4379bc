#include "infrastructure/service/ServiceTestFixture.h"

#include "domain/academy/AcademyCatalogError.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace oxa::testing {
namespace {

const std::string publishedBundle = curriculumBundle("2025.2");

class CurriculumServiceTest : public ServiceTest {
protected:
    CurriculumService& curriculum() const { return services->curriculumService(); }

    void publishCurriculum() {
        signIn("admin@oxapoker.test", "admin");
        const auto upload = runTask(services->adminService().createCurriculumVersion(publishedBundle));
        runTask(services->adminService().publishCurriculumVersion(upload.version.id));
        signIn("player@oxapoker.test", "user");
    }
};

TEST_F(CurriculumServiceTest, EveryFetchReachesTheServiceAskingForNoCache) {
    publishCurriculum();

    for (int fetch = 0; fetch < 2; ++fetch) {
        const QJsonObject envelope =
            QJsonDocument::fromJson(QByteArray::fromStdString(runTask(curriculum().fetchPublishedEnvelope()))).object();
        EXPECT_EQ(envelope.value("curriculum_version").toString(), "2025.2");
        EXPECT_FALSE(envelope.value("checksum").toString().isEmpty());
    }

    const QJsonArray fetches = service->requestsTo("/v1/curriculum/published");
    ASSERT_EQ(fetches.size(), 2);
    for (const QJsonValue& fetch : fetches) {
        EXPECT_EQ(recordedHeader(fetch.toObject(), "Cache-Control"), "no-cache, no-store");
        EXPECT_EQ(recordedHeader(fetch.toObject(), "Authorization"), "Bearer " + tokenFingerprint(account.accessToken));
    }
}

// A fresh state folder publishes the service's starter curriculum, so an account can start.
TEST_F(CurriculumServiceTest, AFreshServicePublishesItsStarterCurriculum) {
    const QJsonObject envelope =
        QJsonDocument::fromJson(QByteArray::fromStdString(runTask(curriculum().fetchPublishedEnvelope()))).object();
    EXPECT_EQ(envelope.value("curriculum_version").toString(), "starter-1");
    EXPECT_FALSE(envelope.value("checksum").toString().isEmpty());
    for (const char* file : {"structure", "copy"}) {
        const QJsonObject content = envelope.value(file).toObject();
        EXPECT_EQ(content.value("schemaVersion").toInt(), 1) << file;
        EXPECT_EQ(content.value("curriculumVersion").toString(), "starter-1") << file;
    }
}

TEST_F(CurriculumServiceTest, OnlyA200AnswerHasContent) {
    for (const int status : {204, 203}) {
        service->script({{"path", "curriculum/published"}, {"times", 1}, {"status", status}, {"body", "{}"}});
        try {
            runTask(curriculum().fetchPublishedEnvelope());
            ADD_FAILURE() << status << " must fail";
        } catch (const AcademyCatalogError& error) {
            EXPECT_EQ(error.description(), "Invalid Academy curriculum: Published curriculum response has no content.");
        }
    }
}

TEST_F(CurriculumServiceTest, FailuresOfTheCallPassOnAndA401IsRetriedOnce) {
    service->script({{"path", "curriculum/published"},
                     {"times", 1},
                     {"status", 404},
                     {"json", QJsonObject{{"detail", "No curriculum has been published."}}}});
    const APIClientError missing = failureOf(curriculum().fetchPublishedEnvelope());
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_EQ(missing.message(), "No curriculum has been published.");

    publishCurriculum();
    service->script({{"path", "curriculum/published"},
                     {"times", 1},
                     {"status", 401},
                     {"json", QJsonObject{{"detail", QJsonObject{{"error_code", "invalid_access_token"},
                                                                 {"message", "Expired."}}}}}});
    EXPECT_FALSE(runTask(curriculum().fetchPublishedEnvelope()).empty());
    EXPECT_EQ(session->refreshes, 1);
}

} // namespace
} // namespace oxa::testing
