#include "engine/image/PngCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any input must come back as an image or a message; a decoded image must be as large as it says.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::DecodeResult result = engine::PngCodec::Decode({data, size});
    if (result.Ok() != result.Error().empty())
        std::abort();
    if (result && result.Value().Pixels().size() != result.Value().RowBytes() * std::size_t(result.Value().Height()))
        std::abort();
    return 0;
}
