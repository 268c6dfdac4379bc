/*
 * Checks what the services of one container share: a single API client, and an upgrade prompt that
 * an answer to a call from one of them can raise. The prompt is driven by scripted answers to a
 * curriculum fetch.
 */
#include "infrastructure/service/ServiceTestFixture.h"

#include <QJsonArray>

namespace oxa::testing {
namespace {

using RemoteServiceContainerTest = ServiceTest;

TEST_F(RemoteServiceContainerTest, EveryServiceUsesTheOneClient) {
    // Addresses are compared, so an equal but separate client would fail.
    EXPECT_EQ(&services->adminService().apiClient(), &services->apiClient());
    EXPECT_EQ(&services->feedbackSubmissionService().apiClient(), &services->apiClient());
    EXPECT_EQ(&services->curriculumService().apiClient(), &services->apiClient());
}

TEST_F(RemoteServiceContainerTest, AnswersThatTheVersionIsTooOldRaiseThePromptWhereverTheCallWasMade) {
    const struct {
        const char* reason;
        QJsonObject script;
        bool presented;
    } cases[] = {
        {"a 401, retried", {{"status", 401}, {"json", QJsonObject{{"detail", "Expired."}}}}, false},
        {"426", {{"status", 426}, {"json", QJsonObject{{"detail", "Update required."}}}}, true},
        {"400 upgrade_required",
         {{"status", 400},
          {"json", QJsonObject{{"detail", QJsonObject{{"error_code", "upgrade_required"}, {"message", "Update."}}}}}},
         true},
    };
    for (const auto& c : cases) {
        // The cases share one container, so a prompt raised by the 426 would otherwise still be up
        // and let the 400 case pass by itself.
        services->upgradePrompt().setPresented(false);
        QJsonObject script = c.script;
        script["path"] = "curriculum/published";
        // With one use, the 401 is spent on the first attempt and a retry gets the service's own
        // answer.
        script["times"] = 1;
        service->script(script);
        try {
            runTask(services->curriculumService().fetchPublishedEnvelope());
        } catch (const std::exception&) {
            // The call reports its own failure; only the prompt matters here.
        }
        EXPECT_EQ(services->upgradePrompt().isPresented(), c.presented) << c.reason;
    }
}

} // namespace
} // namespace oxa::testing
