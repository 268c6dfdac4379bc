// The curriculum we author carries a new version whenever its lessons or their copy change: a
// lesson attempt resumes only under the version it started on, so content changed under an old
// version would resume an attempt into steps that are no longer the ones it was answering.

#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "support/Json.h"
#include "support/Sha256.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace oxa::testing {
namespace {

// Every version of the authored curriculum that has been released, oldest first, with the
// digest of its content. A new version is added as the last row; a released row never changes
// (the newest one's digest may, while that version has not been released yet).
struct ReleasedCurriculum {
    const char* version;
    const char* contentDigest;
};
constexpr ReleasedCurriculum releasedCurricula[] = {
    // As last shipped: step ids were renamed and steps added under it before this record was kept.
    {"2026.1", "b52870300e02e80f47c43458aa45046556f7a0fd61f499ebeafd11d0bfb9d77c"},
    {"2026.2", "bebedf7a5d5ef167b0a7724aa5820bff61f245437c67ba0ce7731d614dd15d8d"},
    {"2026.3", "8165f4852a4b3fe15469c50a0e1efcbd5e5659e842d5d26f9faa6b2bb1663872"},
    {"2026.4", "5552352c06b03fdeb53090781d8a0e78780c0714f6b05212f059ddbcfc771ab0"},
    {"2026.5", "2f63b49cb973165ac26e718a3d60f9ad8bf2517441ba7b94ead6c24a5752c28f"},
};

// The SHA-256 of the two files' content, their version labels left out, written in one canonical
// form (keys sorted, no spaces), so that a file's layout changes nothing and any changed text,
// figure, step or scenario does.
std::string contentDigest(const std::string& envelope) {
    Json structure = Json::parse(envelope).at("structure");
    Json copy = Json::parse(envelope).at("copy");
    structure.erase("curriculumVersion");
    copy.erase("curriculumVersion");
    return sha256Hex(Json{{"structure", std::move(structure)}, {"copy", std::move(copy)}}.dump());
}

// The version after `version`: its last number one higher ("2026.2" after "2026.1").
std::string nextVersion(const std::string& version) {
    const size_t dot = version.find_last_of('.');
    const std::string head = dot == std::string::npos ? "" : version.substr(0, dot + 1);
    const std::string last = dot == std::string::npos ? version : version.substr(dot + 1);
    if (last.empty() || !std::ranges::all_of(last, [](unsigned char c) { return std::isdigit(c); }))
        return version + ".1";
    return fmt::format("{}{}", head, std::stoll(last) + 1);
}

TEST(AuthoredCurriculum, ContentChangesCarryANewVersion) {
    const std::string shipped = authoredCurriculumVersion();
    const std::string digest = contentDigest(authoredCurriculumEnvelope());
    const std::string record = "releasedCurricula in tests/application/academy/AuthoredCurriculumVersionTests.cpp";

    std::set<std::string> versions;
    for (const ReleasedCurriculum& released : releasedCurricula)
        EXPECT_TRUE(versions.insert(released.version).second) << released.version << " is recorded twice in " << record;

    const ReleasedCurriculum& newest = std::end(releasedCurricula)[-1];
    const auto recorded = std::ranges::find(releasedCurricula, shipped, &ReleasedCurriculum::version);
    if (recorded == std::end(releasedCurricula)) {
        ADD_FAILURE() << fmt::format(
            "The curriculum's version \"{0}\" is not recorded as released. Add {{\"{0}\", \"{1}\"}} as the last row of {2}.",
            shipped, digest, record);
        return;
    }
    if (recorded->contentDigest != digest) {
        ADD_FAILURE() << fmt::format(
            "The curriculum's lessons or copy changed under version \"{0}\", released with the content digest {1}; they "
            "now digest to {2}. An attempt started on \"{0}\" would resume into the changed steps. Give both "
            "tools/devservice/curriculum files a new curriculumVersion (\"{3}\", say) and add {{\"{3}\", \"{2}\"}} as the "
            "last row of {4}. (Only while \"{0}\" has not been released yet, replace its digest with {2} instead.)",
            shipped, recorded->contentDigest, digest, nextVersion(newest.version), record);
    }
    EXPECT_STREQ(recorded->version, newest.version)
        << "The curriculum ships \"" << shipped << "\", an older release than the newest recorded, \"" << newest.version
        << "\": a new version goes after it.";
}

// The record is only as good as its digest: a file laid out again keeps it, one more space in a
// recap or another pot on a table changes it.
TEST(AuthoredCurriculum, TheContentDigestSeesEveryTextButNotTheLayout) {
    const std::string envelope = authoredCurriculumEnvelope();
    const Json document = Json::parse(envelope);
    const std::string digest = contentDigest(envelope);
    EXPECT_EQ(contentDigest(document.dump(4)), digest);

    Json edited = document;
    edited["copy"]["lessons"]["basics.actions_and_pot"]["recap"][0].get_ref<std::string&>() += " ";
    EXPECT_NE(contentDigest(edited.dump()), digest);

    Json repriced = document;
    repriced["structure"]["scenarios"][0]["state"]["pot"] = 2;
    EXPECT_NE(contentDigest(repriced.dump()), digest);
}

} // namespace
} // namespace oxa::testing
