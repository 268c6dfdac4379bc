#include "application/importsetup/PendingNewAccount.h"

namespace oxa {

void to_json(Json& json, const PendingNewAccount& pending) {
    json = Json::object();
    json["site"] = pending.site;
    json["url"] = pending.source.url().string();
    json["isSingleFile"] = pending.source.isSingleFile();
}

} // namespace oxa
