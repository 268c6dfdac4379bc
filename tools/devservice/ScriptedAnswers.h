#pragma once

#include "Service.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace devservice {

// Answers a test has scripted per path through the control interface. They take precedence
// over the service's own handlers (no token check applies); each is used a given number of
// times, or every time until the scripts are reset.
class ScriptedAnswers {
public:
    // `path` is the decoded path ("/v1/auth/me"); an empty method matches every method.
    void add(const QByteArray& method, const QString& path, int times, ServiceReply reply);
    void clear() { scripts_.clear(); }
    // The first script that matches and has uses left, used once.
    std::optional<ServiceReply> take(const ServiceRequest& request);

private:
    struct Script {
        QByteArray method;
        QString path;
        int remaining; // negative: unlimited
        ServiceReply reply;
    };
    std::vector<Script> scripts_;
};

} // namespace devservice
