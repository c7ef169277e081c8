#include "engine/image/JpegCodec.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// libjpeg's own working memory (a progressive file keeps every coefficient of the image in it) is capped;
// 256 MiB decodes progressive colour pictures of about 9000 x 9000, far beyond any art the game ships.
constexpr long MaxWorkingMemory = 256L << 20;
// A progressive file can repeat scans without end, each pass over the whole image; real encoders use ~10.
constexpr int MaxScans = 500;
// Huffman coding spends at least a bit on every 8 x 8 block of a complete picture, so a file of n bytes holds
// at most 512 n pixels (flat white reaches about 250). A progressive file claiming more lacks scans that
// libjpeg would fill in for free, a few bytes becoming a gigabyte. Arithmetic-coded files, which common
// tools do not write, can beat the bound and may be refused.
constexpr std::uint64_t MaxPixelsPerByte = 512;

enum class Stop { None, Error, Size, TooShort, Scans };

// Everything libjpeg's callbacks reach; the error manager comes first because libjpeg hands back only it.
struct Session {
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    Stop stop = Stop::None;
    char message[JMSG_LENGTH_MAX] = {};
};

Session& SessionOf(j_common_ptr cinfo) {
    return *reinterpret_cast<Session*>(cinfo->err);
}

[[noreturn]] void StopDecoding(j_common_ptr cinfo, Stop stop) {
    Session& session = SessionOf(cinfo);
    session.stop = stop;
    if (stop == Stop::Error)
        cinfo->err->format_message(cinfo, session.message);
    std::longjmp(session.jump, 1);
}

void OnError(j_common_ptr cinfo) {
    StopDecoding(cinfo, Stop::Error);
}

// Level -1 is a warning about corrupt data: libjpeg would go on and patch the picture with grey.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0)
        StopDecoding(cinfo, Stop::Error);
}

void OnProgress(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MaxScans)
        StopDecoding(cinfo, Stop::Scans);
}

void CmykToRgba(const JSAMPLE* cmyk, std::uint8_t* rgba, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgba += 4) {
        // Adobe writes CMYK inverted (0 = full ink), as nearly every CMYK JPEG in the wild is.
        const int c = inverted ? cmyk[0] : 255 - cmyk[0], m = inverted ? cmyk[1] : 255 - cmyk[1];
        const int y = inverted ? cmyk[2] : 255 - cmyk[2], k = inverted ? cmyk[3] : 255 - cmyk[3];
        rgba[0] = std::uint8_t((c * k + 127) / 255);
        rgba[1] = std::uint8_t((m * k + 127) / 255);
        rgba[2] = std::uint8_t((y * k + 127) / 255);
        rgba[3] = 255;
    }
}

// The only frame libjpeg's longjmp returns into. It owns nothing with a destructor and leaves every result in
// objects of its caller, so an error jumping back skips no cleanup. Rows are appended top-down as they are
// decoded, so a file that merely claims a huge size never gets the memory for it.
bool ReadRows(jpeg_decompress_struct& cinfo, Session& session, std::span<const std::uint8_t> bytes,
              std::vector<std::uint8_t>& topDown) {
    if (setjmp(session.jump))
        return false;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width > JDIMENSION(Image::MaxDimension) || cinfo.image_height > JDIMENSION(Image::MaxDimension))
        StopDecoding(reinterpret_cast<j_common_ptr>(&cinfo), Stop::Size);
    if (std::uint64_t(cinfo.image_width) * cinfo.image_height > bytes.size() * MaxPixelsPerByte)
        StopDecoding(reinterpret_cast<j_common_ptr>(&cinfo), Stop::TooShort);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);

    const std::size_t rowBytes = std::size_t(cinfo.output_width) * Image::BytesPerPixel;
    JSAMPARRAY scratch =
        cmyk ? cinfo.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, rowBytes, 1) : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        const std::size_t at = topDown.size();
        topDown.resize(at + rowBytes);
        JSAMPROW row = cmyk ? scratch[0] : topDown.data() + at;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk)
            CmykToRgba(scratch[0], topDown.data() + at, cinfo.output_width, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

std::string Reason(const Session& session, const jpeg_decompress_struct& cinfo, std::size_t bytes) {
    switch (session.stop) {
    case Stop::Size:
        return "JPEG image is " + std::to_string(cinfo.image_width) + " x " + std::to_string(cinfo.image_height) +
               ", larger than the " + std::to_string(Image::MaxDimension) + " x " +
               std::to_string(Image::MaxDimension) + " limit";
    case Stop::TooShort:
        return "JPEG data is truncated: " + std::to_string(bytes) + " bytes cannot hold a " +
               std::to_string(cinfo.image_width) + " x " + std::to_string(cinfo.image_height) + " image";
    case Stop::Scans:
        return "JPEG has more than " + std::to_string(MaxScans) + " scans";
    default:
        break;
    }
    switch (session.errors.msg_code) {
    case JWRN_JPEG_EOF:
        return "JPEG data is truncated";
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
        return "JPEG needs more than " + std::to_string(MaxWorkingMemory >> 20) + " MiB to decode";
    default:
        return std::string("JPEG data is corrupt: ") + session.message;
    }
}

} // namespace

DecodeResult JpegCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
        return DecodeResult::Failure("not a JPEG file (no start-of-image marker)");
    Session session;
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = OnError;
    session.errors.emit_message = OnMessage;
    session.progress.progress_monitor = OnProgress;
    // Creation can only fail for lack of memory, which error_exit reports through the same jump.
    if (setjmp(session.jump))
        return DecodeResult::Failure("out of memory starting the JPEG decoder");
    jpeg_create_decompress(&cinfo);
    // From here on libjpeg jumps only into ReadRows, so this destructor is never skipped.
    const struct Destroyer {
        jpeg_decompress_struct& cinfo;
        ~Destroyer() { jpeg_destroy_decompress(&cinfo); }
    } destroyer{cinfo};
    cinfo.progress = &session.progress;
    cinfo.mem->max_memory_to_use = MaxWorkingMemory;

    std::vector<std::uint8_t> pixels;
    if (!ReadRows(cinfo, session, bytes, pixels))
        return DecodeResult::Failure(Reason(session, cinfo, bytes.size()));
    Image image = Image::FromPixels(int(cinfo.output_width), int(cinfo.output_height), std::move(pixels));
    image.FlipVertically();
    return DecodeResult::Success(std::move(image));
}

} // namespace engine
