// Arbitrary bytes as the save file's text: Base64, layout, cipher and XML.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/player_data_vo.h"
#include "engine/log/log.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::PlayerDataVO record;
    record.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size));
    game::fuzz::RequireKnownScreen(record);
    game::fuzz::RequireSaneValues(record);
    return 0;
}
