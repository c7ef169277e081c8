/*
 * Recognises a sound file by its leading bytes and decodes it whole into interleaved 16-bit
 * samples. WAV data is loaded by SDL and converted in one step if its format differs, while Ogg
 * Vorbis is pulled chunk by chunk through callbacks over the input bytes. Both paths keep the
 * file's own frequency and channel count, enforce the same length limit, and report failure
 * through `error` with an empty result.
 */
#include "engine/audio/AudioDecoder.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

// The size is checked before comparing, so a file shorter than the tag simply does not match.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, const char* tag) {
    const std::size_t length = std::strlen(tag);
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, tag, length) == 0;
}

// At 44100 Hz the limit is 44100 × 900 = 39,690,000 frames; a sound of exactly that length still
// passes.
bool TooLong(std::size_t frames, int frequency) {
    return frames > static_cast<std::size_t>(frequency) * AudioDecoder::MaximumSeconds;
}

// libvorbisfile reads through these callbacks, so an in-memory file needs no temporary copy on disk.
struct MemoryReader {
    // Borrowed, so the caller's bytes must stay alive while the stream is open.
    std::span<const std::uint8_t> Bytes;
    std::size_t Position = 0;

    static std::size_t Read(void* destination, std::size_t size, std::size_t count, void* source) {
        auto& reader = *static_cast<MemoryReader*>(source);
        if (size == 0)
            return 0;
        // Follows fread: only whole items are copied and counted, and 0 at the end of the bytes
        // tells the library that the file is over.
        const std::size_t available = (reader.Bytes.size() - reader.Position) / size;
        const std::size_t items = std::min(count, available);
        std::memcpy(destination, reader.Bytes.data() + reader.Position, items * size);
        reader.Position += items * size;
        return items;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto& reader = *static_cast<MemoryReader*>(source);
        const auto size = static_cast<ogg_int64_t>(reader.Bytes.size());
        ogg_int64_t target = offset;
        if (whence == SEEK_CUR)
            target += static_cast<ogg_int64_t>(reader.Position);
        else if (whence == SEEK_END)
            target += size;
        // The position just past the last byte is valid, since seeking to the end is how the
        // library measures the file. A refused seek leaves Position as it was, which keeps the
        // subtraction in Read from wrapping.
        if (target < 0 || target > size)
            return -1;
        reader.Position = static_cast<std::size_t>(target);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->Position); }
};

std::string VorbisReason(int code) {
    switch (code) {
    case OV_ENOTVORBIS:
        return "the Ogg stream holds no Vorbis audio";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "bad Vorbis header";
    case OV_EREAD:
    case OV_EFAULT:
        return "the Ogg data is cut short or damaged";
    default:
        return "damaged Vorbis data (code " + std::to_string(code) + ")";
    }
}

} // namespace

std::optional<DecodedAudio> AudioDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    // A RIFF container can hold other things than sound; its type stands at offset 8, after the
    // tag and a four-byte size.
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE"))
        return DecodeWav(bytes, error);
    if (StartsWith(bytes, 0, "OggS"))
        return DecodeOggVorbis(bytes, error);
    error = "neither a WAV nor an Ogg Vorbis file";
    return std::nullopt;
}

std::optional<DecodedAudio> AudioDecoder::DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself, even when loading fails, so no path here frees it.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) {
        error = std::string("bad WAV file: ") + SDL_GetError();
        return std::nullopt;
    }
    // Frees SDL's buffer on every return below.
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, SDL_FreeWAV);
    // 16-bit stereo takes 16 / 8 × 2 = 4 bytes a frame, so 4098 bytes make 1024 frames and the
    // last 2 bytes are dropped.
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const std::size_t frames = frameBytes ? length / frameBytes : 0;
    if (frames == 0) {
        error = "the WAV file holds no samples";
        return std::nullopt;
    }
    if (TooLong(frames, spec.freq)) {
        error = "the WAV file is longer than " + std::to_string(MaximumSeconds / 60) + " minutes";
        return std::nullopt;
    }

    SDL_AudioCVT convert;
    // Only the sample format changes; channels and rate are the same on both sides. The result is
    // negative if SDL cannot convert, 0 if the data already fits and 1 if a conversion must run.
    const int needed =
        SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
    if (needed < 0) {
        error = std::string("unsupported WAV sample format: ") + SDL_GetError();
        return std::nullopt;
    }
    const std::size_t usable = frames * frameBytes;
    // SDL converts in place and needs len × len_mult bytes of room, with lengths held as int.
    // Dividing the limit avoids the overflow that multiplying first could cause.
    if (usable > static_cast<std::size_t>(INT32_MAX / std::max(convert.len_mult, 1))) {
        error = "the WAV file is too large to convert";
        return std::nullopt;
    }
    std::vector<Uint8> work(usable * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(work.data(), buffer, usable);
    std::size_t converted = usable;
    if (needed > 0) {
        convert.buf = work.data();
        convert.len = static_cast<int>(usable);
        if (SDL_ConvertAudio(&convert) != 0) {
            error = std::string("cannot convert the WAV samples: ") + SDL_GetError();
            return std::nullopt;
        }
        // The converted length can be smaller than the work buffer, so only this much is copied
        // out.
        converted = static_cast<std::size_t>(convert.len_cvt);
    }
    DecodedAudio audio{spec.freq, spec.channels, std::vector<std::int16_t>(converted / sizeof(std::int16_t))};
    std::memcpy(audio.Pcm.data(), work.data(), audio.Pcm.size() * sizeof(std::int16_t));
    return audio;
}

std::optional<DecodedAudio> AudioDecoder::DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string& error) {
    MemoryReader reader{bytes};
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
    OggVorbis_File file;
    if (const int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); opened != 0) {
        error = "bad Ogg Vorbis file: " + VorbisReason(opened);
        return std::nullopt;
    }
    // Set up only after a successful open, as a failed one leaves nothing to clear. `reader` is
    // declared earlier and so outlives the file that reads through it.
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> owned(&file, ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "bad Ogg Vorbis file: no stream information";
        return std::nullopt;
    }
    DecodedAudio audio{static_cast<int>(info->rate), info->channels, {}};

    char chunk[4096];
    int section = 0;
    for (;;) {
        // Asks for signed two-byte samples in host byte order. The result is a byte count, 0 at
        // the end of the stream or a negative code.
        const long read = ov_read(&file, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (read == 0)
            break;
        // A gap in the data is not fatal: the library picks up again after it, so the sound merely
        // loses that piece.
        if (read == OV_HOLE)
            continue;
        if (read < 0) {
            error = "bad Ogg Vorbis file: " + VorbisReason(static_cast<int>(read));
            return std::nullopt;
        }
        // An Ogg file may chain several streams, each with its own format. The samples go into one
        // buffer with one rate and channel count, so a differing link has to be refused.
        const vorbis_info* link = ov_info(&file, section);
        if (!link || link->channels != audio.Channels || link->rate != audio.Frequency) {
            error = "the Ogg file chains streams of different formats";
            return std::nullopt;
        }
        const std::size_t before = audio.Pcm.size();
        audio.Pcm.resize(before + static_cast<std::size_t>(read) / sizeof(std::int16_t));
        std::memcpy(audio.Pcm.data() + before, chunk, static_cast<std::size_t>(read));
        // Checked after each chunk, so an overlong file is dropped at most 4096 bytes past the
        // limit instead of being decoded to its end.
        if (TooLong(audio.Pcm.size() / static_cast<std::size_t>(audio.Channels), audio.Frequency)) {
            error = "the Ogg file is longer than " + std::to_string(MaximumSeconds / 60) + " minutes";
            return std::nullopt;
        }
    }
    // Less than one value per channel is not even a single frame.
    if (audio.Pcm.size() < static_cast<std::size_t>(audio.Channels)) {
        error = "the Ogg file holds no samples";
        return std::nullopt;
    }
    return audio;
}

} // namespace engine
