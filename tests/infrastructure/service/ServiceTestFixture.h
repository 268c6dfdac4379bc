#pragma once

// A test against the real local service: the service process, a signed-in test session, and
// the remote services over one API client that holds that session weakly.

#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "application/leakanalysis/TaskRunner.h"
#include "infrastructure/service/DevServiceProcess.h"
#include "infrastructure/service/RemoteServiceContainer.h"
#include "infrastructure/service/TestSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace oxa::testing {

// runTask for a call that gives nothing: it returns once the call is done, or throws its error.
inline QCoro::Task<bool> completionOf(QCoro::Task<void> task) {
    co_await std::move(task);
    co_return true;
}
inline void runTask(QCoro::Task<void> task) { runTask(completionOf(std::move(task))); }

// The JSON of an upload bundle: the curriculum we author, relabelled as that version, so that
// it passes the curriculum rules the service checks an upload against.
inline std::string curriculumBundle(const std::string& version) {
    const Json authored = Json::parse(authoredCurriculumEnvelope());
    Json bundle{{"structure", authored.at("structure")}, {"copy", authored.at("copy")}};
    bundle["structure"]["curriculumVersion"] = version;
    bundle["copy"]["curriculumVersion"] = version;
    return bundle.dump();
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<DevServiceProcess>();
        signIn("player@oxapoker.test", "user");
    }

    // A new session for that account and new services over it.
    void signIn(const QString& email, const QString& role,
                std::chrono::milliseconds requestTimeout = std::chrono::seconds(10)) {
        account = service->openSession(email, role);
        session = std::make_shared<TestSession>(account.accessToken, account.refreshToken);
        services = std::make_unique<RemoteServiceContainer>(session, APIClient::Options{requestTimeout});
        session->client = &services->apiClient();
    }

    APIClient& client() const { return services->apiClient(); }

    // The error a call fails with; fails the test when the call succeeds or throws another error.
    template <class T>
    APIClientError failureOf(QCoro::Task<T> task) {
        try {
            runTask(std::move(task));
        } catch (const APIClientError& error) {
            return error;
        }
        ADD_FAILURE() << "the call did not fail with an APIClientError";
        return APIClientError::network("", std::nullopt);
    }

    std::unique_ptr<DevServiceProcess> service;
    DevServiceProcess::Session account;
    std::shared_ptr<TestSession> session;
    std::unique_ptr<RemoteServiceContainer> services;
};

} // namespace oxa::testing
