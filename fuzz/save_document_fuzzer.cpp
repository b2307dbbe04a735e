// Arbitrary bytes as a deciphered save document, straight to the XML reading
// and the setters (random cipher text almost never passes the padding check).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "data/player_data_vo.h"
#include "engine/log/log.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::PlayerDataVO;
    PlayerDataVO record;
    try {
        record.ReadXmlText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;  // refused documents are the guard's business
    }
    game::fuzz::RequireKnownScreen(record);
    game::fuzz::RequireSaneValues(record);

    // The reader takes every form the writer makes, and a written record reads
    // back to the same text.
    const std::string written = record.ToXmlText();
    PlayerDataVO reread;
    try {
        reread.ReadXmlText(written);
    } catch (const std::runtime_error&) {
        game::fuzz::Require(false, "the reader refused a written document");
    }
    game::fuzz::Require(reread.ToXmlText() == written, "a written document reads back differently");
    return 0;
}
