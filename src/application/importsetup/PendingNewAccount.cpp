#include "application/importsetup/PendingNewAccount.h"

namespace oxa {

// The views get the source's path and kind, so the encoder is written by hand.
void to_json(Json& json, const PendingNewAccount& pending) {
    json = Json::object();
    json["site"] = pending.site;
    json["url"] = pending.source.url().string();
    json["isSingleFile"] = pending.source.isSingleFile();
}

} // namespace oxa
