#include "engine/image/PngCodec.h"

#include <cstring>
#include <memory>
#include <spng.h>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

using Context = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Ancillary chunks (text, colour profiles) are parsed and dropped; these caps keep a hostile file from making
// them cost more than a real one would. Image data is streamed and not subject to them.
constexpr std::size_t ChunkSizeLimit = 8u << 20;
constexpr std::size_t ChunkCacheLimit = 32u << 20;

// Deflate cannot do better than about 1032:1 (a 258-byte match in 2 bits), so a file smaller than this share of
// its raw scanlines is certainly truncated; checking it first keeps a tiny file from reserving a huge image.
constexpr std::uint64_t MaxDeflateRatio = 1100;

int BitsPerPixel(const spng_ihdr& ihdr) {
    switch (ihdr.color_type) {
    case SPNG_COLOR_TYPE_TRUECOLOR:
        return 3 * ihdr.bit_depth;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        return 2 * ihdr.bit_depth;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
        return 4 * ihdr.bit_depth;
    default:
        return ihdr.bit_depth;
    }
}

std::string Describe(int error) {
    switch (error) {
    case SPNG_IO_EOF:
    case SPNG_EOF:
    case SPNG_EIDAT_TOO_SHORT:
        return "PNG data is truncated";
    case SPNG_ECHUNK_LIMITS:
        return "PNG has more or larger metadata chunks than the decoder allows";
    default:
        return std::string("PNG data is corrupt: ") + spng_strerror(error);
    }
}

std::string SizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

int AppendToVector(spng_ctx*, void* user, void* data, std::size_t length) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(user);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + length);
    return 0;
}

// A decoder over bytes whose header has been read and checked; null with the reason in error otherwise.
Context OpenChecked(std::span<const std::uint8_t> bytes, int flags, spng_ihdr& ihdr, std::string& error) {
    if (bytes.size() < sizeof Signature || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0) {
        error = "not a PNG file (no PNG signature)";
        return Context(nullptr, spng_ctx_free);
    }
    Context ctx(spng_ctx_new(flags), spng_ctx_free);
    if (!ctx) {
        error = "out of memory starting the PNG decoder";
        return ctx;
    }
    spng_set_chunk_limits(ctx.get(), ChunkSizeLimit, ChunkCacheLimit);
    // The decoder only reads the buffer; spng's setter is merely not const-correct.
    spng_set_png_buffer(ctx.get(), const_cast<std::uint8_t*>(bytes.data()), bytes.size());
    if (const int code = spng_get_ihdr(ctx.get(), &ihdr)) {
        error = Describe(code);
        return Context(nullptr, spng_ctx_free);
    }
    if (ihdr.width > std::uint32_t(Image::MaxDimension) || ihdr.height > std::uint32_t(Image::MaxDimension)) {
        error = "PNG image is " + SizeText(ihdr.width, ihdr.height) + ", larger than the " +
                SizeText(Image::MaxDimension, Image::MaxDimension) + " limit";
        return Context(nullptr, spng_ctx_free);
    }
    const std::uint64_t rowBytes = (std::uint64_t(ihdr.width) * BitsPerPixel(ihdr) + 7) / 8;
    if (std::uint64_t(bytes.size()) * MaxDeflateRatio < ihdr.height * (rowBytes + 1)) {
        error = "PNG data is truncated: " + std::to_string(bytes.size()) + " bytes cannot hold a " +
                SizeText(ihdr.width, ihdr.height) + " image";
        return Context(nullptr, spng_ctx_free);
    }
    return ctx;
}

} // namespace

Result<PixelSize> PngCodec::ReadSize(std::span<const std::uint8_t> bytes) {
    spng_ihdr ihdr{};
    std::string error;
    if (!OpenChecked(bytes, 0, ihdr, error))
        return Result<PixelSize>::Failure(error);
    return Result<PixelSize>::Success({int(ihdr.width), int(ihdr.height)});
}

DecodeResult PngCodec::Decode(std::span<const std::uint8_t> bytes, Checksum checksum) {
    spng_ihdr ihdr{};
    std::string failure;
    const Context ctx = OpenChecked(bytes, checksum == Checksum::Skip ? SPNG_CTX_IGNORE_ADLER32 : 0, ihdr, failure);
    if (!ctx)
        return DecodeResult::Failure(failure);

    Image image(int(ihdr.width), int(ihdr.height));
    if (const int error =
            spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return DecodeResult::Failure(Describe(error));
    // Rows arrive top-down (and more than once when interlaced); each goes straight to its bottom-up place.
    int error = 0;
    do {
        spng_row_info row{};
        error = spng_get_row_info(ctx.get(), &row);
        if (error)
            break;
        error = spng_decode_row(ctx.get(), image.Row(image.Height() - 1 - int(row.row_num)).data(), image.RowBytes());
    } while (error == 0);
    if (error != SPNG_EOI)
        return DecodeResult::Failure(Describe(error));
    return DecodeResult::Success(std::move(image));
}

EncodeResult PngCodec::Encode(const Image& image, int level) {
    if (level < 0 || level > 9)
        throw std::invalid_argument("PNG compression level " + std::to_string(level) + " is outside 0..9");
    if (image.IsEmpty())
        return EncodeResult::Failure("cannot encode an empty image as PNG (" + SizeText(image.Width(), image.Height()) +
                                     ")");
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!ctx)
        return EncodeResult::Failure("out of memory starting the PNG encoder");
    std::vector<std::uint8_t> out;
    out.reserve(image.Pixels().size() / 16);
    spng_set_png_stream(ctx.get(), AppendToVector, &out);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, level);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
    spng_ihdr ihdr{};
    ihdr.width = std::uint32_t(image.Width());
    ihdr.height = std::uint32_t(image.Height());
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int error = spng_set_ihdr(ctx.get(), &ihdr);
    if (error == 0)
        error = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    // PNG stores rows top-down, so the last row of the image goes first.
    for (int y = image.Height() - 1; error == 0 && y >= 0; --y)
        error = spng_encode_row(ctx.get(), image.Row(y).data(), image.RowBytes());
    if (error != SPNG_EOI)
        return EncodeResult::Failure(std::string("PNG encoding failed: ") + spng_strerror(error));
    return EncodeResult::Success(std::move(out));
}

} // namespace engine
