/*
 * Plays sounds by name or clip, keeping one AudioSource per name on a shared root object. A
 * request looks in NameSoundMap first; on a miss the clip is loaded, CacheAudioClip adds a source
 * for it and TuneAudioSource sets its starting state. Lines of sounds are scheduled in full at
 * once, each with its own delay, and are remembered in _soundLines so they can be stopped
 * together. Muting stops what plays and blocks new starts, but sounds are still loaded and cached.
 */
#include "framework/Media/MediaPlayerBase.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Lifecycle.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include <algorithm>
#include <stdexcept>

namespace BrightloomLib {

MediaPlayerBase::MediaPlayerBase(engine::SceneObject& root, std::string soundsPath, ResourcesLoaderBase& loader)
    : _root(root), _soundsPath(std::move(soundsPath)), _loader(loader) {}

MediaPlayerBase::~MediaPlayerBase() = default;

void MediaPlayerBase::SetIsMuted(bool isMuted) {
    // Stopping also forgets the sounds lines, so unmuting resumes nothing; it only lets later
    // calls play.
    if (isMuted)
        StopAllSounds();
    _isMuted = isMuted;
}

engine::AudioSource* MediaPlayerBase::LoadSound(std::string_view soundFileName) {
    // A cached source counts only if it still has a clip. After a failed load the source has none,
    // so calling LoadSound again tries the loader again.
    if (const auto found = NameSoundMap.find(soundFileName); found != NameSoundMap.end())
        if (engine::AudioSource* source = found->second.Get(); source && source->Clip)
            return source;
    engine::AudioSource* source =
        CacheAudioClip(LoadAudioClip(_soundsPath + std::string(soundFileName)), soundFileName);
    if (source)
        TuneAudioSource(*source, 1, false, false, 0);
    return source;
}

engine::AudioSource* MediaPlayerBase::LoadSound(engine::AudioClip* audioClip) {
    if (audioClip == nullptr)
        return nullptr;
    // The clip's name is the key, so a cached source of that name is returned even when it was
    // made for another clip object.
    if (const auto found = NameSoundMap.find(audioClip->Name()); found != NameSoundMap.end())
        if (engine::AudioSource* source = found->second.Get(); source && source->Clip)
            return source;
    engine::AudioSource* source = CacheAudioClip(audioClip, audioClip->Name());
    if (source)
        TuneAudioSource(*source, 1, false, false, 0);
    return source;
}

engine::AudioClip* MediaPlayerBase::LoadAudioClip(std::string_view path) {
    // Only std::invalid_argument is treated as a missing sound; other exceptions reach the caller.
    // The null result still gets a source in CacheAudioClip, one without a clip that PlaySound
    // skips.
    try {
        return _loader.Load<engine::AudioClip>(path);
    } catch (const std::invalid_argument& error) {
        engine::Log::Error("MediaPlayer: no sound '" + std::string(path) + "': " + error.what());
        return nullptr;
    }
}

engine::AudioSource* MediaPlayerBase::CacheAudioClip(engine::AudioClip* audioClip, std::string_view soundFileName) {
    engine::SceneObject* root = _root.Get();
    if (root == nullptr) {
        engine::Log::Error("MediaPlayer: the object that carries the sounds is gone; '" + std::string(soundFileName) +
                           "' stays silent");
        return nullptr;
    }
    // An empty name falls back to the clip's own, so the entry can be found by clip later.
    const std::string name = soundFileName.empty() && audioClip ? audioClip->Name() : std::string(soundFileName);
    auto& source = root->AddComponent<engine::AudioSource>();
    source.Clip = audioClip;
    // The source this one replaces would otherwise stay on the root for good, unreachable.
    if (const auto found = NameSoundMap.find(name); found != NameSoundMap.end())
        engine::Destroy(found->second.Get());
    NameSoundMap.insert_or_assign(name, engine::Ref<engine::AudioSource>(source));
    // Both maps change together: a name has an entry in _clips only while its source was created
    // with a clip.
    if (audioClip)
        _clips.insert_or_assign(name, engine::AssetRef<engine::AudioClip>(audioClip));
    else
        _clips.erase(name);
    return &source;
}

void MediaPlayerBase::TuneAudioSource(engine::AudioSource& audioSource, float volume, bool playOnAwake, bool isLooped,
                                      float panLevel) {
    audioSource.Volume = volume;
    audioSource.PlayOnAwake = playOnAwake;
    audioSource.Loop = isLooped;
    audioSource.SpatialBlend = panLevel;
}

void MediaPlayerBase::StopSound(std::string_view soundFileName) {
    if (const auto found = NameSoundMap.find(soundFileName); found != NameSoundMap.end())
        if (engine::AudioSource* source = found->second.Get())
            source->Stop();
}

void MediaPlayerBase::StopSound(engine::AudioClip* audioClip) {
    if (audioClip)
        StopSound(audioClip->Name());
}

void MediaPlayerBase::PlaySound(engine::AudioClip* audioClip, bool isStopAllSounds, bool isLooped) {
    if (audioClip == nullptr)
        return;
    // Caches the clip under its name first, so the call below finds it there instead of asking the
    // loader for a file of that name under _soundsPath.
    if (!NameSoundMap.contains(audioClip->Name()))
        LoadSound(audioClip);
    PlaySound(audioClip->Name(), isStopAllSounds, isLooped);
}

void MediaPlayerBase::PlaySound(std::string_view soundFileName, bool isStopAllSounds, bool isLooped) {
    engine::AudioSource* source = CachedOrLoaded(soundFileName);
    // Stopping comes before the start, or it would silence the sound being started. It happens
    // even when the sound is missing or the player is muted.
    if (isStopAllSounds)
        StopAllSounds();
    // All plays of a name share one source, so Loop is set each time; otherwise the choice of an
    // earlier call would remain.
    if (source)
        source->Loop = isLooped;
    PlaySound(source);
}

void MediaPlayerBase::PlaySound(engine::AudioClip* audioClip) {
    PlaySound(audioClip, true, false);
}

void MediaPlayerBase::PlaySound(std::string_view soundFileName) {
    PlaySound(soundFileName, true, false);
}

void MediaPlayerBase::PlaySound(std::string_view soundFileName, bool isStopAllSounds) {
    PlaySound(soundFileName, isStopAllSounds, false);
}

// Starts the source as it stands: Loop is left alone and other sounds keep playing.
void MediaPlayerBase::PlaySound(engine::AudioSource* audioSource) {
    if (audioSource == nullptr || !audioSource->Clip || IsMuted())
        return;
    InnerPlay(*audioSource);
}

void MediaPlayerBase::InnerPlay(engine::AudioSource& audioSource) {
    // Play starts the clip from its beginning.
    audioSource.Play();
}

void MediaPlayerBase::DeferredSoundPlay(engine::AudioSource* audioSource, engine::TimeSpan timeSpan,
                                        bool isStopAllSounds) {
    if (audioSource == nullptr)
        return;
    if (isStopAllSounds)
        StopAllSounds();
    // Muting is checked when the call is made, not when the delay ends, so a sound requested while
    // muted does not start after unmuting. 1500 milliseconds become 1.5 seconds here.
    if (!IsMuted() && audioSource->Clip)
        audioSource->PlayDelayed(static_cast<float>(timeSpan.TotalSeconds()));
}

void MediaPlayerBase::DeferredSoundPlay(std::string_view soundFileName, engine::TimeSpan timeSpan,
                                        bool isStopAllSounds) {
    DeferredSoundPlay(CachedOrLoaded(soundFileName), timeSpan, isStopAllSounds);
}

void MediaPlayerBase::DeferredSoundPlay(std::string_view soundFileName, int milliseconds, bool isStopAllSounds) {
    DeferredSoundPlay(soundFileName, engine::TimeSpan::FromMilliseconds(milliseconds), isStopAllSounds);
}

MediaPlayerBase::SoundsLine MediaPlayerBase::PlaySoundsLine(const std::vector<std::string>& sounds) {
    return PlaySoundsLine(engine::TimeSpan::Zero(), OffsetTime, sounds);
}

MediaPlayerBase::SoundsLine MediaPlayerBase::PlaySoundsLine(engine::TimeSpan startTimeOffset,
                                                            const std::vector<std::string>& sounds) {
    return PlaySoundsLine(startTimeOffset, OffsetTime, sounds);
}

MediaPlayerBase::SoundsLine MediaPlayerBase::PlaySoundsLine(engine::TimeSpan startTimeOffset, engine::TimeSpan offset,
                                                            const std::vector<std::string>& sounds) {
    // The shared pointer is the line's identity as well as its contents: two lines with the same
    // names are different handles, and StopSoundsLine needs the one returned here.
    SoundsLine line = std::make_shared<const std::vector<std::string>>(sounds);
    _soundLines.push_back(line);
    double start = startTimeOffset.TotalSeconds();
    for (const std::string& name : *line) {
        engine::AudioSource* source = CachedOrLoaded(name);
        // Passing true would stop the sounds already scheduled for this line and drop the line
        // from _soundLines.
        DeferredSoundPlay(source, engine::TimeSpan::FromSeconds(start), false);
        // With a start of 0, an offset of 0.1 s and clips of 2 s and 3 s, the sounds begin at 0
        // and 2.1 s, and a third would begin at 5.2 s. A sound without a clip adds only the
        // offset.
        start += GetSoundDuration(source).TotalSeconds() + offset.TotalSeconds();
    }
    return line;
}

void MediaPlayerBase::StopSoundsLine(const SoundsLine& soundsLine) {
    const auto found = std::ranges::find(_soundLines, soundsLine);
    // A line already forgotten by StopAllSounds or Clear is ignored, so an old handle cannot stop
    // sounds started since.
    if (soundsLine == nullptr || found == _soundLines.end())
        return;
    // Stops by name, so a sound of this line that was also started on its own is silenced too.
    for (const std::string& name : *soundsLine)
        StopSound(name);
    _soundLines.erase(found);
}

engine::TimeSpan MediaPlayerBase::GetSoundDuration(std::string_view soundFileName) {
    // Asking for a length may load the sound and add its source to the root.
    return GetSoundDuration(CachedOrLoaded(soundFileName));
}

engine::TimeSpan MediaPlayerBase::GetSoundDuration(engine::AudioSource* audioSource) const {
    if (audioSource == nullptr || !audioSource->Clip)
        return engine::TimeSpan::Zero();
    return engine::TimeSpan::FromSeconds(audioSource->Clip->LengthSeconds());
}

void MediaPlayerBase::StopAllSounds() {
    for (const auto& [name, source] : NameSoundMap)
        if (source)
            source->Stop();
    // The sources stay cached for the next play; only the lines are dropped, which makes their
    // handles inactive.
    _soundLines.clear();
}

void MediaPlayerBase::Clear() {
    for (const auto& [name, source] : NameSoundMap) {
        if (engine::AudioSource* alive = source.Get()) {
            alive->Stop();
            engine::Destroy(alive);
        }
    }
    // The references are dropped before the unload, so this player no longer holds the clips when
    // the store looks for unused assets. Later requests load their sounds again.
    NameSoundMap.clear();
    _soundLines.clear();
    _clips.clear();
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        store->UnloadUnusedAssets();
}

engine::AudioSource* MediaPlayerBase::CachedOrLoaded(std::string_view soundFileName) {
    // Unlike LoadSound, this accepts a source without a clip, so a name that failed to load is not
    // loaded and logged again at every play.
    if (const auto found = NameSoundMap.find(soundFileName); found != NameSoundMap.end() && found->second)
        return found->second.Get();
    return LoadSound(soundFileName);
}

} // namespace BrightloomLib
