#include "application/coach/channel/OxaDeviceSessionStore.h"

#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/contract/OxaContractCoding.h"
#include "support/Files.h"
#include "support/Log.h"
#include "support/Uuid.h"


namespace oxa {

namespace {

constexpr const char* deviceSessionFileName = "device-session.json";

auto deviceSessionLogger() { return log::category("OxaDeviceSessionStore"); }

} // namespace

void to_json(Json& json, const OxaDeviceSessionStore::Record& record) {
    json = Json::object();
    json["createdAt"] = record.createdAt;
    json["id"] = record.id;
}

void from_json(const Json& json, OxaDeviceSessionStore::Record& record) {
    json::requireObject(json);
    record.createdAt = json::required<Date>(json, "createdAt");
    record.id = json::required<std::string>(json, "id");
}

OxaDeviceSessionStore::OxaDeviceSessionStore(std::optional<std::filesystem::path> fileURL,
                                             std::shared_ptr<const Clock> clock)
    : fileURL_(std::move(fileURL)), clock_(std::move(clock)) {
    if (fileURL_) {
        try {
            auto stored = OxaContractCoding::decode<Record>(readWholeFile(*fileURL_));
            if (!stored.id.empty()) {
                record_ = std::move(stored);
                return;
            }
        } catch (const FileError&) { // no file yet, or one that cannot be read
        } catch (const JsonDecodingError&) {
            deviceSessionLogger()->warn("The device session file is damaged; a new device session replaces it.");
        }
    }
    record_ = makeRecord(*clock_);
    save();
}

std::unique_ptr<OxaDeviceSessionStore> OxaDeviceSessionStore::makeDefault() {
    std::optional<std::filesystem::path> file;
    try {
        file = OxaSupportDirectory::url() / deviceSessionFileName;
    } catch (const FileError& error) {
        deviceSessionLogger()->warn("The coach's data folder cannot be had; the device session is kept in memory: {}",
                       error.code().message());
    }
    return std::make_unique<OxaDeviceSessionStore>(std::move(file));
}

OxaDeviceSessionStore::Record OxaDeviceSessionStore::makeRecord(const Clock& clock) {
    std::string id = Uuid::random().string();
    for (char& c : id)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return {clock.now(), std::move(id)};
}

std::string OxaDeviceSessionStore::rotate() {
    record_ = makeRecord(*clock_);
    save();
    if (onChange) onChange(record_.id);
    return record_.id;
}

void OxaDeviceSessionStore::save() const {
    if (!fileURL_) return;
    try {
        writeFileAtomically(*fileURL_, OxaContractCoding::encode(record_));
    } catch (const FileError& error) {
        // The file stays as it was; the session holds in memory until the next launch.
        deviceSessionLogger()->warn("The device session could not be saved: {}", error.code().message());
    } catch (const JsonEncodingError& error) {
        deviceSessionLogger()->warn("The device session could not be written: {}", error.debugDescription());
    }
}

} // namespace oxa
