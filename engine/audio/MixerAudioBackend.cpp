/*
 * Maps voices onto SDL_mixer channels and clips onto chunks in the device's format. Play frees
 * unused chunks, finds or converts one for the clip, claims a free channel and returns a handle of
 * channel index and serial. The other voice calls go through Find, which rejects a handle whose
 * channel has since been given to another voice. Whether a channel still plays is worked out from
 * the finish counts that the audio thread raises, so an ended voice needs no cleanup before its
 * channel is reused.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int DeviceBufferSamples = 1024;

// Written by SDL_mixer's audio thread when a chunk ends (and on the main thread inside Mix_HaltChannel); read by
// the main thread. A count rather than a flag, so a voice compares with the count it started at and a report
// about an earlier voice on the channel can never end a later one.
std::array<std::atomic<std::uint32_t>, MixerAudioBackend::MaximumMixingChannels> FinishedCounts;
// Enforces one backend at a time, since the mixer, its finished callback and FinishedCounts are
// shared by the whole process.
bool DeviceOpen = false;

// May run on the audio thread, so it does no more than raise a count; SDL_mixer must not be called
// from this callback.
void SDLCALL OnChannelFinished(int channel) {
    if (channel >= 0 && channel < MixerAudioBackend::MaximumMixingChannels)
        FinishedCounts[static_cast<std::size_t>(channel)].fetch_add(1, std::memory_order_release);
}

// Maps 0..1 to 0..128, so 0.5 gives 64. The clamp matters below zero too, where SDL_mixer would
// read the value as a query and leave the volume unchanged.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

// Owns the samples that Mix points to: Source when the clip's buffer is used as it is, Converted
// otherwise. It has to outlive any channel playing it, because the mixer holds no copy.
struct MixerAudioBackend::Chunk {
    ObjectId Clip;
    // Chunks at another pitch than 1 are made for one voice and released when it ends, so random pitches do not
    // pile up converted copies.
    bool Transient = false;
    std::shared_ptr<const std::vector<std::int16_t>> Source;
    std::vector<Uint8> Converted;
    Mix_Chunk* Mix = nullptr;

    ~Chunk() {
        if (Mix)
            Mix_FreeChunk(Mix);
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (DeviceOpen) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(Frequency, AUDIO_S16SYS, OutputChannels, DeviceBufferSamples) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have settled on another rate or channel count than requested, and conversion
    // must aim at what it really uses.
    Mix_QuerySpec(&frequency, &format, &channels);
    DeviceOpen = true;
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, std::uint16_t format, int channels)
    : _frequency(frequency), _format(format), _outputChannels(channels) {
    // _channels mirrors the mixer's channel count, so one index is valid in both.
    _channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(InitialMixingChannels)));
    Mix_ChannelFinished(OnChannelFinished);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Halting first means no channel still reads a chunk when the chunks are freed.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    // Cleared by hand because the chunks would otherwise be freed with the members, after the
    // mixer has closed.
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    DeviceOpen = false;
}

std::optional<VoiceHandle> MixerAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    // Has to come before ChunkFor: a new transient chunk is not yet tied to a channel and would be
    // released as unused.
    ReleaseUnusedChunks();
    const Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk)
        return std::nullopt;
    const int index = FreeChannel();
    if (index < 0) {
        Log::Warning("All " + std::to_string(MaximumMixingChannels) + " mixing channels are busy; sound '" +
                     clip.Name() + "' is not played");
        return std::nullopt;
    }
    Channel& channel = _channels[static_cast<std::size_t>(index)];
    // Read before playback starts. A very short chunk could end before Mix_PlayChannel returns,
    // and a count read afterwards would already include that end, leaving the voice busy for good.
    channel.FinishedAtStart = FinishedCounts[static_cast<std::size_t>(index)].load(std::memory_order_acquire);
    Mix_Volume(index, ToMixVolume(volume));
    if (Mix_PlayChannel(index, chunk->Mix, loop ? -1 : 0) < 0) {
        Log::Error("Cannot play sound '" + clip.Name() + "': " + Mix_GetError());
        return std::nullopt;
    }
    // PausedOnItsOwn stays false below, so lifting the global pause starts this voice.
    if (_allPaused)
        Mix_Pause(index);
    // A fresh serial makes handles to earlier voices on this channel stale.
    channel.Serial = NextSerial();
    channel.InUse = true;
    channel.PausedOnItsOwn = false;
    channel.Playing = chunk;
    return VoiceHandle{index, channel.Serial};
}

void MixerAudioBackend::Stop(VoiceHandle voice) {
    Channel* channel = Find(voice);
    if (!channel)
        return;
    // Asked while InUse is still set, as IsBusy depends on it. Halting also raises the finish
    // count, which no longer matters once InUse is cleared.
    if (IsBusy(voice.Channel))
        Mix_HaltChannel(voice.Channel);
    channel->InUse = false;
    channel->Playing = nullptr;
}

void MixerAudioBackend::SetPaused(VoiceHandle voice, bool paused) {
    Channel* channel = Find(voice);
    if (!channel || !IsBusy(voice.Channel))
        return;
    // Under a global pause, resuming a voice only clears this flag; SetAllPaused(false) then
    // resumes the channel.
    channel->PausedOnItsOwn = paused;
    if (paused)
        Mix_Pause(voice.Channel);
    else if (!_allPaused)
        Mix_Resume(voice.Channel);
}

void MixerAudioBackend::SetVolume(VoiceHandle voice, float volume) {
    if (Find(voice))
        Mix_Volume(voice.Channel, ToMixVolume(volume));
}

bool MixerAudioBackend::HasEnded(VoiceHandle voice, double, double) {
    // The count does not move while a channel is paused, so a paused voice has not ended; a stale
    // handle has.
    return !Find(voice) || !IsBusy(voice.Channel);
}

void MixerAudioBackend::SetAllPaused(bool paused) {
    _allPaused = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // Resumed one by one, since a resume of all channels would also wake voices paused on their
    // own.
    for (std::size_t index = 0; index < _channels.size(); ++index)
        if (IsBusy(static_cast<int>(index)) && !_channels[index].PausedOnItsOwn)
            Mix_Resume(static_cast<int>(index));
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(ToMixVolume(volume));
}

// Returns a chunk owned by _chunks, or null after logging why. Only pitch 1 is looked up and
// shared; any other pitch builds a new chunk for each call.
const MixerAudioBackend::Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    const bool transient = pitch != 1.0f;
    if (!transient)
        for (const auto& chunk : _chunks)
            if (!chunk->Transient && chunk->Clip == clip.Id())
                return chunk.get();

    auto chunk = std::make_unique<Chunk>();
    chunk->Clip = clip.Id();
    chunk->Transient = transient;
    chunk->Source = clip.Pcm();
    // Playing at a pitch is playing the samples as if they were recorded at a proportionally other rate.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.Frequency() * static_cast<double>(pitch))));
    SDL_AudioCVT convert;
    const int needed = SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), sourceRate,
                                         _format, static_cast<Uint8>(_outputChannels), _frequency);
    const std::size_t bytes = chunk->Source->size() * sizeof(std::int16_t);
    // Conversion runs in place in a buffer len_mult times the input, whose size must fit an int:
    // with len_mult 4 the limit is 536870911 bytes.
    if (needed < 0 || bytes > static_cast<std::size_t>(INT32_MAX / std::max(convert.len_mult, 1))) {
        Log::Error("Cannot convert sound '" + clip.Name() +
                   "' for the audio device: " + (needed < 0 ? std::string(SDL_GetError()) : std::string("too large")));
        return nullptr;
    }
    Uint8* samples = nullptr;
    Uint32 length = static_cast<Uint32>(bytes);
    if (needed == 0) {
        // SDL_mixer only reads the samples, so the clip's own buffer serves without a copy.
        samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(chunk->Source->data()));
    } else {
        chunk->Converted.resize(bytes * static_cast<std::size_t>(convert.len_mult));
        std::memcpy(chunk->Converted.data(), chunk->Source->data(), bytes);
        convert.buf = chunk->Converted.data();
        convert.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&convert) != 0) {
            Log::Error("Cannot convert sound '" + clip.Name() + "' for the audio device: " + SDL_GetError());
            return nullptr;
        }
        // Trims the working space to the converted length, which is the length the mixer is given.
        chunk->Converted.resize(static_cast<std::size_t>(convert.len_cvt));
        // The chunk has its own samples now, so it stops keeping the clip's buffer alive.
        chunk->Source.reset();
        samples = chunk->Converted.data();
        length = static_cast<Uint32>(chunk->Converted.size());
    }
    chunk->Mix = Mix_QuickLoad_RAW(samples, length);
    if (!chunk->Mix) {
        Log::Error("Cannot load sound '" + clip.Name() + "' into the mixer: " + Mix_GetError());
        return nullptr;
    }
    // Chunks are held by pointer, so those in Channel::Playing stay valid as this vector grows.
    _chunks.push_back(std::move(chunk));
    return _chunks.back().get();
}

// A chunk may go once no channel plays it any more and either its clip is gone or it was made for one voice.
void MixerAudioBackend::ReleaseUnusedChunks() {
    // Ended voices let go of their chunks first; otherwise the test below would still count them
    // as playing.
    for (std::size_t index = 0; index < _channels.size(); ++index)
        if (!IsBusy(static_cast<int>(index)))
            _channels[index].Playing = nullptr;
    std::erase_if(_chunks, [this](const std::unique_ptr<Chunk>& chunk) {
        if (!chunk->Transient && ObjectTable::Find(chunk->Clip))
            return false;
        return std::none_of(_channels.begin(), _channels.end(),
                            [&](const Channel& channel) { return channel.Playing == chunk.get(); });
    });
}

// A voice started at count 7 is busy while the count is 7 and over once it is 8. Only equality is
// tested, so the counter may wrap around.
bool MixerAudioBackend::IsBusy(int index) const {
    const Channel& channel = _channels[static_cast<std::size_t>(index)];
    return channel.InUse &&
           FinishedCounts[static_cast<std::size_t>(index)].load(std::memory_order_acquire) == channel.FinishedAtStart;
}

MixerAudioBackend::Channel* MixerAudioBackend::Find(VoiceHandle voice) {
    // Also turns away the -1 channel of DeferredAudioBackend's placeholder handles.
    if (voice.Channel < 0 || voice.Channel >= static_cast<int>(_channels.size()))
        return nullptr;
    Channel& channel = _channels[static_cast<std::size_t>(voice.Channel)];
    return channel.InUse && channel.Serial == voice.Serial ? &channel : nullptr;
}

// Takes the lowest idle channel, or doubles the pool (16, 32, up to 256) and returns the first new
// index; -1 when it cannot grow. Growing can move the Channel objects, so references to them must
// be taken after this call.
int MixerAudioBackend::FreeChannel() {
    for (std::size_t index = 0; index < _channels.size(); ++index)
        if (!IsBusy(static_cast<int>(index)))
            return static_cast<int>(index);
    const int count = static_cast<int>(_channels.size());
    if (count >= MaximumMixingChannels)
        return -1;
    const int grown = Mix_AllocateChannels(std::min(count * 2, MaximumMixingChannels));
    _channels.resize(static_cast<std::size_t>(grown));
    return grown > count ? count : -1;
}

} // namespace engine
