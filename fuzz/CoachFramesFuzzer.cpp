// Feeds arbitrary bytes to the readers of the coach's turn stream and live stream frames, as the
// service (or anything between it and the application) may send them; both streams speak JSON
// objects told apart by "type", so every input goes to both. JsonDecodingError is the
// documented failure; a crash, a hang or runaway memory on any input is a defect.

#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/live/OxaLiveServerMessage.h"
#include "application/coach/channel/OxaTurnServerMessage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    try {
        const oxa::OxaTurnServerMessage message = oxa::OxaTurnServerMessage::decode(frame);
        // What was read writes back: a message half read would show here.
        oxa::Json json;
        to_json(json, message);
    } catch (const oxa::JsonDecodingError&) {
    }
    try {
        const auto message = oxa::OxaContractCoding::decode<oxa::OxaLiveServerMessage>(frame);
        oxa::Json json;
        to_json(json, message);
    } catch (const oxa::JsonDecodingError&) {
    }
    return 0;
}
