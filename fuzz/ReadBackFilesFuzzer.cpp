// Feeds arbitrary bytes to every reader of a file the application wrote and reads back at
// start-up, as a damaged disk, another program or an older build may leave it: the account
// preferences, the operation journals, the coach's transcript and device session, the
// telemetry queue and the derived facts' rows and kept blocks. Each store documents what a
// damaged file gives (an error it throws, or an empty or fresh state); a crash, a hang or
// runaway memory on any input is a defect.

#include "FuzzInput.h"

#include "application/coach/channel/OxaDeviceSessionStore.h"
#include "application/coach/channel/OxaOperationJournal.h"
#include "application/coach/channel/OxaTranscriptStore.h"
#include "application/command/OperationOutcomeJournal.h"
#include "application/telemetry/QueuedTelemetryEvent.h"
#include "infrastructure/derived/HandFactsCoding.h"
#include "infrastructure/service/ServiceJSONDecoder.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "support/Files.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

QCoreApplication* application = nullptr;
QTemporaryDir* folder = nullptr;

// The input as the file a store reads.
std::filesystem::path writtenFile(std::string_view bytes, const char* name) {
    const std::filesystem::path path = std::filesystem::path(folder->path().toStdString()) / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

void readMeasuredBlock(std::string_view bytes) {
    const oxa::MeasuredBlock block = oxa::hand_facts_coding::decodeBlock(std::make_shared<const std::string>(bytes));
    if (!block.evidence) return;
    // Its spots are read only when asked for: ask for every one.
    for (size_t definition = 0; definition < block.tallies.size(); ++definition)
        for (const bool events : {false, true}) block.evidence->spots(definition, events);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    application = new QCoreApplication(*argc, *argv);
    folder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = oxa::fuzz::splitInput(data, size, 9);
    const std::string_view bytes = input.bytes;
    switch (input.decoder) {
    case 0:
        try {
            oxa::FileAccountPreferencesStore(writtenFile(bytes, "preferences.json")).load();
        } catch (const oxa::FileError&) {
        } catch (const oxa::JsonDecodingError&) {
        }
        break;
    case 1: oxa::OperationOutcomeJournal(writtenFile(bytes, "oxa-operations.json")); break;
    case 2: oxa::OxaOperationJournal(writtenFile(bytes, "operations.json"), "device-session"); break;
    case 3: oxa::OxaTranscriptStore(writtenFile(bytes, "transcript.json"), "device-session"); break;
    case 4: oxa::OxaDeviceSessionStore(writtenFile(bytes, "device-session.json")); break;
    case 5:
        try {
            oxa::makeServiceJSONDecoder().decode<std::vector<oxa::QueuedTelemetryEvent>>(bytes);
        } catch (const oxa::JsonDecodingError&) {
        }
        break;
    case 6:
    case 7:
        try {
            oxa::HandFacts facts;
            if (input.decoder == 6) oxa::hand_facts_coding::decodeLight(bytes, facts);
            else oxa::hand_facts_coding::decodeHeavy(bytes, facts);
        } catch (const oxa::HandFactsDecodingError&) {
        }
        break;
    case 8:
        try {
            readMeasuredBlock(bytes);
        } catch (const oxa::HandFactsDecodingError&) {
        }
        try {
            oxa::hand_facts_coding::decodeProfileBlock(bytes);
        } catch (const oxa::HandFactsDecodingError&) {
        }
        break;
    default: break;
    }
    return 0;
}
