// The Academy curriculum: the published envelope every account start downloads, and the admin
// endpoints that upload, list, export, publish and delete versions. Kept in "curriculum.json",
// each version with its two files. A state folder without any version gets the authored
// curriculum, published, so an account can start on a fresh machine (unless the service was
// started without one). The control interface publishes a curriculum on request:
//
//   POST /_control/curriculum/publish   {"structure", "copy"}, or no body for the authored one
//                                        -> the stored version, published

#include "Endpoints.h"

#include "application/academy/PublishedCurriculum.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "support/UserFacingError.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSet>

namespace devservice {
namespace {

// Every version is kept in one document, in the order it was added; the admin listing relies on
// that order.
const QString curriculumFile = QStringLiteral("curriculum.json");

// A document without a "versions" array reads as no versions, because toArray() gives an empty
// array for any other value. The result is a copy, so a change takes effect once it goes through
// saveVersions.
QJsonArray storedVersions(const ServiceContext& context) {
    return context.state.document(curriculumFile).value("versions").toArray();
}

// Takes the complete list: a caller reads all versions, changes its copy and hands everything
// back, and a version left out is gone.
void saveVersions(const ServiceContext& context, const QJsonArray& versions) {
    context.state.save(curriculumFile, QJsonObject{{"versions", versions}});
}

// The version as the admin console sees it: everything but its files.
QJsonObject row(QJsonObject version) {
    // The object was passed by value, so removing the two files here leaves the caller's version
    // whole.
    version.remove("structure");
    version.remove("copy");
    return version;
}

// Works for a version of any status: the app's download uses it for the published one, the admin
// export for whichever id is asked for.
QJsonObject envelope(const QJsonObject& version) {
    return QJsonObject{{"structure", version.value("structure")},
                       {"copy", version.value("copy")},
                       {"curriculum_version", version.value("curriculum_version")},
                       {"checksum", version.value("checksum")}};
}

// Takes the first match in stored order. That is enough because both ways of publishing archive
// the other published version in the same save.
std::optional<QJsonObject> publishedVersion(const ServiceContext& context) {
    for (const QJsonValue& version : storedVersions(context))
        if (version.toObject().value("status").toString() == "published") return version.toObject();
    return std::nullopt;
}

// Items of one kind, by id, compared with the live curriculum's.
QJsonObject diffSection(const QJsonArray& before, const QJsonArray& after) {
    // Indexed by id, so the order of the items plays no part in the diff. If an id occurs twice,
    // the later item is the one compared.
    QHash<QString, QJsonValue> old;
    for (const QJsonValue& item : before) old.insert(item.toObject().value("id").toString(), item);
    QJsonArray added, removed, modified;
    QSet<QString> seen;
    for (const QJsonValue& item : after) {
        const QString id = item.toObject().value("id").toString();
        seen.insert(id);
        // An item counts as modified when any of its members differs. With a and b before, and a
        // changed b and a new c after, the result is added [c], modified [b] and removed [a].
        if (!old.contains(id))
            added.append(id);
        else if (old.value(id) != item)
            modified.append(id);
    }
    for (const QJsonValue& item : before)
        if (!seen.contains(item.toObject().value("id").toString())) removed.append(item.toObject().value("id"));
    return QJsonObject{{"added", added}, {"removed", removed}, {"modified", modified}};
}

// Texts of the copy that differ: changed, added or removed leaves.
int copyEdits(const QJsonValue& before, const QJsonValue& after) {
    // Walks both values in step while they have the same container type, adding up the edits found
    // below. A text replaced by an object is not descended into and counts as one edit.
    if (before.isObject() && after.isObject()) {
        const QJsonObject a = before.toObject(), b = after.toObject();
        // The union of both key sets, so that a key found on one side is visited too. Its missing
        // partner reads as undefined, which differs from every present value, so a whole added
        // object counts as one edit.
        QSet<QString> keys;
        for (const QString& key : a.keys()) keys.insert(key);
        for (const QString& key : b.keys()) keys.insert(key);
        int edits = 0;
        for (const QString& key : keys) edits += copyEdits(a.value(key), b.value(key));
        return edits;
    }
    if (before.isArray() && after.isArray()) {
        const QJsonArray a = before.toArray(), b = after.toArray();
        int edits = 0;
        // Arrays are compared by position, with null past the shorter end. Going from [a, b] to
        // [x, a, b] therefore gives three edits: a against x, b against a, and null against b.
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            edits += copyEdits(i < a.size() ? a[i] : QJsonValue(), i < b.size() ? b[i] : QJsonValue());
        return edits;
    }
    return before == after ? 0 : 1;
}

// A stored version of the two files, as uploaded by `uploadedBy`.
QJsonObject newVersion(const QJsonObject& structure, const QJsonObject& copy, const QJsonValue& uploadedBy) {
    // The checksum covers just the two files. QJsonObject keeps its keys sorted and the compact
    // form has no white space, so the same content uploaded with another layout gives the same
    // checksum, though the version gets its own id.
    const QByteArray content =
        QJsonDocument(QJsonObject{{"structure", structure}, {"copy", copy}}).toJson(QJsonDocument::Compact);
    // Starts as "uploaded", which the app is not served; storeAndPublish overwrites the status for
    // versions that go live at once. A schema version that is not a whole number is stored as 0.
    return QJsonObject{
        {"id", newID()},
        {"curriculum_version", structure.value("curriculumVersion")},
        {"schema_version", structure.value("schemaVersion").toInteger()},
        {"locale", copy.value("locale").toString(QStringLiteral("en"))},
        {"checksum", QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex())},
        {"status", "uploaded"},
        {"uploaded_by_email", uploadedBy},
        {"created_at", nowText()},
        {"structure", structure},
        {"copy", copy}};
}

// Stores the two files as a new version and publishes it, archiving the one published before.
QJsonObject storeAndPublish(const ServiceContext& context, const QJsonObject& structure, const QJsonObject& copy) {
    QJsonObject version = newVersion(structure, copy, QStringLiteral("oxapoker-devservice"));
    version["status"] = "published";
    version["published_at"] = nowText();
    QJsonArray versions = storedVersions(context);
    for (qsizetype i = 0; i < versions.size(); ++i) {
        // Indexing the array gives a copy of the object, which is why the changed version is
        // written back below.
        QJsonObject stored = versions[i].toObject();
        // Drafts and versions already archived keep their status.
        if (stored.value("status").toString() != "published") continue;
        stored["status"] = "archived";
        versions[i] = stored;
    }
    // Appended after the loop, which would otherwise archive the new version as well. The single
    // save then stores the archiving and the publishing together.
    versions.append(version);
    saveVersions(context, versions);
    return version;
}

void publishAuthoredCurriculumIfNone(const ServiceContext& context) {
    // Any stored version prevents this, even a mere draft, so a restart does not publish over what
    // an admin has put there.
    if (!context.curriculum.publishWhenNone || !storedVersions(context).isEmpty()) return;
    const QJsonObject authored = authoredCurriculum(context.curriculum.folder);
    storeAndPublish(context, authored.value("structure").toObject(), authored.value("copy").toObject());
}

// The sentence of the first curriculum rule the two files break, or none when the application
// would load them: an upload is checked exactly as an account start will check it once it is
// published, the leak-to-lesson map against the shipped leak catalogue included, so a draft that
// would stop every player's start is never stored.
std::optional<QString> curriculumRuleBroken(const QJsonObject& structure, const QJsonObject& copy) {
    // Loaded on the first check and reused by later ones for as long as the process runs.
    static const oxa::LeakSpecRegistry leaks = [] {
        const oxa::BundleLeakResourceLoader resources;
        return oxa::LeakSpecRegistry::load(resources, std::nullopt, "");
    }();
    // The same four members that envelope() serves. The checksum is a fixed text because the real
    // one is computed in newVersion, after this check has passed.
    const QJsonObject envelope{{"structure", structure},
                               {"copy", copy},
                               {"curriculum_version", structure.value("curriculumVersion")},
                               {"checksum", "upload"}};
    try {
        // The loaded curriculum is thrown away; what counts is whether loading it throws.
        oxa::PublishedCurriculum::init(QJsonDocument(envelope).toJson(QJsonDocument::Compact).toStdString(), leaks);
    } catch (const oxa::UserFacingError& error) {
        // This text reaches the admin as the validation message of the refused upload.
        return QString::fromStdString(error.description());
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    return std::nullopt;
}

QJsonObject diffSummary(const std::optional<QJsonObject>& live, const QJsonObject& structure, const QJsonObject& copy) {
    // With nothing published to compare with, the sections stay empty instead of listing every
    // item as added; "is_initial" tells the two cases apart.
    const QJsonObject empty{{"added", QJsonArray{}}, {"removed", QJsonArray{}}, {"modified", QJsonArray{}}};
    if (!live)
        return QJsonObject{{"is_initial", true}, {"chapters", empty}, {"lessons", empty}, {"scenarios", empty},
                           {"copy_edits", 0},    {"ranks_changed", false}};
    const QJsonObject before = live->value("structure").toObject();
    QJsonObject summary{{"is_initial", false},
                        {"copy_edits", copyEdits(live->value("copy"), copy)},
                        {"ranks_changed", before.value("ranks") != structure.value("ranks")}};
    // Each name is both the member read from the structure and the key written to the summary. A
    // new kind has to be added here and to the initial summary above.
    for (const char* kind : {"chapters", "lessons", "scenarios"})
        summary[kind] = diffSection(before.value(kind).toArray(), structure.value(kind).toArray());
    return summary;
}

} // namespace

// Publishing the authored curriculum comes before the routes are added, so the first download can
// already find it. The handlers keep a reference to the context, which must outlive the routes,
// and read the stored versions anew on each request.
void addCurriculumEndpoints(Routes& routes, ServiceContext& context) {
    publishAuthoredCurriculumIfNone(context);

    routes.add("GET", "/v1/curriculum/published", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto caller = authenticate(request, context.accounts);
        // The authentication result holds either a finished refusal, returned as it is, or the
        // caller. The admin routes below use the same pattern.
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        const auto live = publishedVersion(context);
        // Reached while the folder holds no versions or just drafts.
        if (!live) return ServiceReply::textDetail(404, "No curriculum has been published.");
        return ServiceReply::json(200, envelope(*live));
    });

    routes.add("GET", "/v1/admin/curriculum/versions", [&context](const ServiceRequest& request,
                                                                  const RouteParameters&) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        QJsonArray rows;
        const QJsonArray versions = storedVersions(context);
        // Runs backwards to list the newest version first. The index is signed, so it can fall to
        // -1 and end the loop, and an empty list starts there.
        for (qsizetype i = versions.size() - 1; i >= 0; --i) rows.append(row(versions[i].toObject()));
        return ServiceReply::json(200, QJsonObject{{"versions", rows}});
    });

    routes.add("POST", "/v1/admin/curriculum/versions", [&context](const ServiceRequest& request,
                                                                   const RouteParameters&) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        const auto bundle = request.jsonObject();
        if (!bundle || !bundle->value("structure").isObject() || !bundle->value("copy").isObject())
            return ServiceReply::validation({QStringLiteral("The bundle needs a \"structure\" and a \"copy\" object.")});
        const QJsonObject structure = bundle->value("structure").toObject();
        const QJsonObject copy = bundle->value("copy").toObject();
        // Checked before the curriculum rules so that the answer names the missing members.
        // newVersion also relies on it, since it would turn a schema version that is not a number
        // into 0.
        if (structure.value("curriculumVersion").toString().isEmpty() || !structure.value("schemaVersion").isDouble())
            return ServiceReply::validation(
                {QStringLiteral("The structure needs its \"curriculumVersion\" and \"schemaVersion\".")});
        if (const auto broken = curriculumRuleBroken(structure, copy)) return ServiceReply::validation({*broken});

        // A refusal has already been returned, so the caller is the admin's account object here.
        const QJsonObject version = newVersion(structure, copy, std::get<QJsonObject>(caller).value("email"));
        // Compared with the live version, not with the previous upload. The new version is stored
        // as a draft and the live one stays in place until the publish route is called.
        const QJsonObject diff = diffSummary(publishedVersion(context), structure, copy);
        QJsonArray versions = storedVersions(context);
        versions.append(version);
        saveVersions(context, versions);
        return ServiceReply::json(200, QJsonObject{{"version", row(version)}, {"diff", diff}});
    });

    routes.add("GET", "/v1/admin/curriculum/versions/{id}", [&context](const ServiceRequest& request,
                                                                       const RouteParameters& parameters) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        for (const QJsonValue& version : storedVersions(context))
            if (version.toObject().value("id").toString() == parameters.value("id"))
                return ServiceReply::json(200, envelope(version.toObject()));
        return ServiceReply::textDetail(404, "Curriculum version not found.");
    });

    routes.add("POST", "/v1/admin/curriculum/versions/{id}/publish", [&context](const ServiceRequest& request,
                                                                                const RouteParameters& parameters) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        QJsonArray versions = storedVersions(context);
        std::optional<QJsonObject> published;
        for (qsizetype i = 0; i < versions.size(); ++i) {
            QJsonObject version = versions[i].toObject();
            // Tested before the status, so publishing the live version again keeps it published
            // and renews its time. An archived version can be brought back the same way.
            if (version.value("id").toString() == parameters.value("id")) {
                version["status"] = "published";
                version["published_at"] = nowText();
                published = version;
            } else if (version.value("status").toString() == "published") {
                version["status"] = "archived";
            }
            versions[i] = version;
        }
        // For an unknown id the loop has already archived the live version in this local copy.
        // Returning before the save keeps that from being stored.
        if (!published) return ServiceReply::textDetail(404, "Curriculum version not found.");
        saveVersions(context, versions);
        return ServiceReply::json(200, row(*published));
    });

    routes.add("DELETE", "/v1/admin/curriculum/versions/{id}", [&context](const ServiceRequest& request,
                                                                          const RouteParameters& parameters) {
        const auto caller = authenticateAdmin(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        QJsonArray versions = storedVersions(context);
        for (qsizetype i = 0; i < versions.size(); ++i) {
            const QJsonObject version = versions[i].toObject();
            if (version.value("id").toString() != parameters.value("id")) continue;
            // Refused so that a deletion cannot leave the app without a curriculum; another
            // version has to be published first.
            if (version.value("status").toString() == "published")
                return ServiceReply::textDetail(409, "The published curriculum version cannot be deleted.");
            // Removing shifts the later elements, which does no harm because the loop is left
            // right after.
            versions.removeAt(i);
            saveVersions(context, versions);
            return ServiceReply::json(200, QJsonObject{{"deleted", true}});
        }
        return ServiceReply::textDetail(404, "Curriculum version not found.");
    });
}

void addCurriculumControlEndpoints(Routes& control, ServiceContext& context) {
    control.add("POST", "/_control/curriculum/publish", [&context](const ServiceRequest& request,
                                                                   const RouteParameters&) {
        QJsonObject bundle = request.jsonObject().value_or(QJsonObject{});
        // If either file is missing or not an object, the authored pair replaces the whole bundle,
        // so a given structure is not combined with the authored copy.
        if (!bundle.value("structure").isObject() || !bundle.value("copy").isObject()) {
            try {
                bundle = authoredCurriculum(context.curriculum.folder);
            } catch (const std::exception& error) {
                // Nothing has been stored at this point, so the curriculum published before stays
                // live.
                return ServiceReply::textDetail(500, QString::fromStdString(error.what()));
            }
        }
        const QJsonObject version =
            storeAndPublish(context, bundle.value("structure").toObject(), bundle.value("copy").toObject());
        return ServiceReply::json(200, row(version));
    });
}

} // namespace devservice
