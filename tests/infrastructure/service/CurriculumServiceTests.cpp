/*
 * Follows a published curriculum from the service to the client: how it is fetched, what the
 * client builds from it and how failures come out. The fixture tests use the client's curriculum
 * handle, while the `LocalServiceCurriculum` tests start a service of their own with special
 * options and use raw requests. Publishing needs an administrator and fetching is done as a
 * player, so `publishCurriculum` switches accounts twice and leaves a new player session in
 * `account`.
 */
#include "infrastructure/service/ServiceTestFixture.h"

#include "TestPaths.h"
#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "domain/academy/AcademyCatalogError.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"

#include <QDir>
#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>

namespace oxa::testing {
namespace {

const std::string publishedBundle = curriculumBundle("2025.2");

class CurriculumServiceTest : public ServiceTest {
protected:
    CurriculumService& curriculum() const { return services->curriculumService(); }

    // Uploading alone publishes nothing; the version has to be published by the ID the upload
    // returned. Both sign-ins change `account`, so a token or ID a test needs afterwards must be
    // read after this call.
    void publishCurriculum() {
        signIn("admin@oxapoker.test", "admin");
        const auto upload = runTask(services->adminService().createCurriculumVersion(publishedBundle));
        runTask(services->adminService().publishCurriculumVersion(upload.version.id));
        signIn("player@oxapoker.test", "user");
    }
};

TEST_F(CurriculumServiceTest, EveryFetchReachesTheServiceAskingForNoCache) {
    publishCurriculum();

    // Fetched twice so that a second answer taken from a cache would show: the log would then hold
    // one request and not two.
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

// A fresh state folder publishes the curriculum written for the Academy, and the client builds
// its catalogue from the envelope with the shipped leak catalogue.
TEST_F(CurriculumServiceTest, AFreshServicePublishesTheAuthoredCurriculumAndTheClientBuildsIt) {
    // Nothing is uploaded or published first; the envelope comes from what the service sets up on
    // its own.
    const std::string envelope = runTask(curriculum().fetchPublishedEnvelope());
    const BundleLeakResourceLoader leakResources;
    const PublishedCurriculum published =
        PublishedCurriculum::init(envelope, LeakSpecRegistry::load(leakResources, std::nullopt, ""));
    EXPECT_EQ(published.catalog.curriculum().version, authoredCurriculumVersion());
    EXPECT_EQ(published.catalog.curriculum().lessons.size(), 26u);
    // There are 33 leaks for 26 lessons, so a lesson may be the answer to more than one leak.
    EXPECT_EQ(published.lessonIDByLeakID.size(), 33u);
    EXPECT_FALSE(published.checksum.empty());
}

// The curriculum options of the local service: none at all until one is published through the
// control interface, or the two files of another folder.
TEST(LocalServiceCurriculum, WithoutOneNothingIsPublishedUntilTheControlInterfacePublishesIt) {
    // The player still signs in, so that the 404 below is about the missing curriculum and not
    // about a missing token.
    DevServiceProcess bare(DevServiceProcess::ControlToken::fromEnvironment, {"--no-curriculum"});
    const auto player = bare.openSession("player@oxapoker.test");
    const QUrl published = bare.baseURL().resolved(QUrl("/v1/curriculum/published"));
    EXPECT_EQ(rawRequest("GET", published, {}, QByteArray::fromStdString(player.accessToken)).status, 404);

    const QJsonObject version = bare.control("POST", "/_control/curriculum/publish");
    EXPECT_EQ(version.value("status").toString(), "published");
    // The same request as before, now answered: the service did not need a restart to see the new
    // version.
    const RawAnswer answer = rawRequest("GET", published, {}, QByteArray::fromStdString(player.accessToken));
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(answer.body).object().value("curriculum_version").toString().toStdString(),
              authoredCurriculumVersion());
}

TEST(LocalServiceCurriculum, AnotherFolderIsServedInPlaceOfTheBuiltInOne) {
    // Declared before the service so that it is destroyed after it; the folder has to exist for as
    // long as the process may read from it.
    QTemporaryDir folder;
    const QDir authored(QString::fromStdString((oxa::test::sourceDir() / "tools/devservice/curriculum").string()));
    // Both files get the same version. An upload whose structure and copy name different versions
    // is refused, so changing one alone would not give a usable curriculum.
    for (const char* name : {"curriculum.v1.json", "curriculum_copy.en.v1.json"}) {
        QFile source(authored.filePath(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QJsonObject file = QJsonDocument::fromJson(source.readAll()).object();
        file["curriculumVersion"] = "local-edit";
        // Lives for one pass of the loop only, and its destructor flushes and closes it, so both
        // files are complete on disk before the service starts.
        QFile target(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(QJsonDocument(file).toJson());
    }
    DevServiceProcess edited(DevServiceProcess::ControlToken::fromEnvironment, {"--curriculum-dir", folder.path()});
    const auto player = edited.openSession("player@oxapoker.test");
    const RawAnswer answer = rawRequest("GET", edited.baseURL().resolved(QUrl("/v1/curriculum/published")), {},
                                        QByteArray::fromStdString(player.accessToken));
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(answer.body).object().value("curriculum_version").toString(), "local-edit");
}

TEST_F(CurriculumServiceTest, OnlyA200AnswerHasContent) {
    // A 203 is a success code and has a body here, yet it fails like the empty 204: the client
    // takes content from a 200 alone. The failure is a catalogue error and not an
    // `APIClientError`, which is why it is caught by hand.
    for (const int status : {204, 203}) {
        service->script({{"path", "curriculum/published"}, {"times", 1}, {"status", status}, {"body", "{}"}});
        try {
            runTask(curriculum().fetchPublishedEnvelope());
            // Reached only when the fetch did not throw; without it an accepted answer would pass
            // unnoticed.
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
    // The `detail` text of the answer becomes the error's message, and a 404 is passed on without
    // being turned into a catalogue error.
    const APIClientError missing = failureOf(curriculum().fetchPublishedEnvelope());
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_EQ(missing.message(), "No curriculum has been published.");

    publishCurriculum();
    // The 401 is used up by the first attempt. The client then refreshes its session and sends
    // again, and that second request reaches the real curriculum, so the call as a whole succeeds
    // with exactly one refresh.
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
