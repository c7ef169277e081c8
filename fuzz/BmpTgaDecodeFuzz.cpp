#include "engine/image/BmpCodec.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/TgaCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const engine::DecodeResult& result) {
    if (result.Ok() != result.Error().empty())
        std::abort();
    if (result && result.Value().Pixels().size() != result.Value().RowBytes() * std::size_t(result.Value().Height()))
        std::abort();
}

} // namespace

// Both decoders see every input (TGA has no signature to stop it early), and so does the sniffing entry;
// each must come back with an image as large as it says or a message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(engine::BmpCodec::Decode({data, size}));
    Check(engine::TgaCodec::Decode({data, size}));
    Check(engine::ImageDecoder::Decode({data, size}));
    return 0;
}
