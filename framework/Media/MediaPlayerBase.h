#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BrightloomLib {

class ResourcesLoaderBase;

// The app's one sound player: music and effects by file name. Each sound is loaded once through the resource
// loader and gets one audio source on the root object, so a sound played again restarts instead of overlapping
// itself; it stays loaded until Clear(). Times are audio time (engine::AudioSystem). While muted nothing starts,
// delayed starts included. The root object and the loader must outlive the player's use of them (a destroyed
// root leaves the player silent). Main thread only.
class MediaPlayerBase {
public:
    // The handle of a sounds line: the names in order. Stop it with StopSoundsLine.
    using SoundsLine = std::shared_ptr<const std::vector<std::string>>;

    // `soundsPath` prefixes every name ("Sounds/").
    MediaPlayerBase(engine::SceneObject& root, std::string soundsPath, ResourcesLoaderBase& loader);
    virtual ~MediaPlayerBase();
    MediaPlayerBase(const MediaPlayerBase&) = delete;
    MediaPlayerBase& operator=(const MediaPlayerBase&) = delete;

    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> NameSoundMap;
    // Gap between the sounds of a sounds line.
    engine::TimeSpan OffsetTime = engine::TimeSpan::FromMilliseconds(500);

    virtual bool IsMuted() const { return _isMuted; }
    // Muting stops every sound at once; unmuting restarts nothing.
    virtual void SetIsMuted(bool isMuted);

    // The source of the name, loading its clip when it has none yet (a failed load leaves a source without a
    // clip, which plays silently; the next call tries again). Null only when the root object is gone.
    virtual engine::AudioSource* LoadSound(std::string_view soundFileName);
    // The same under the clip's own name, with this clip.
    virtual engine::AudioSource* LoadSound(engine::AudioClip* audioClip);
    // Null (logged) when the loader has no such clip.
    virtual engine::AudioClip* LoadAudioClip(std::string_view path);
    // A new, tuned source on the root object for the clip under the name (the clip's own name when empty). An
    // earlier source of that name is destroyed.
    virtual engine::AudioSource* CacheAudioClip(engine::AudioClip* audioClip, std::string_view soundFileName);
    virtual void TuneAudioSource(engine::AudioSource& audioSource, float volume, bool playOnAwake, bool isLooped,
                                 float panLevel);
    virtual void StopSound(std::string_view soundFileName);
    virtual void StopSound(engine::AudioClip* audioClip);
    virtual void PlaySound(engine::AudioClip* audioClip, bool isStopAllSounds, bool isLooped);
    virtual void PlaySound(std::string_view soundFileName, bool isStopAllSounds, bool isLooped);

    // Stops all other sounds, not looped.
    void PlaySound(engine::AudioClip* audioClip);
    void PlaySound(std::string_view soundFileName);
    // Not looped.
    void PlaySound(std::string_view soundFileName, bool isStopAllSounds);

    // The sounds one after another, `offset` apart, the first after `startTimeOffset`; all are scheduled now.
    SoundsLine PlaySoundsLine(const std::vector<std::string>& sounds);
    SoundsLine PlaySoundsLine(engine::TimeSpan startTimeOffset, const std::vector<std::string>& sounds);
    SoundsLine PlaySoundsLine(engine::TimeSpan startTimeOffset, engine::TimeSpan offset,
                              const std::vector<std::string>& sounds);
    // Stops the line's sounds when it is still scheduled.
    void StopSoundsLine(const SoundsLine& soundsLine);

    // The clip's length; zero without a clip.
    engine::TimeSpan GetSoundDuration(std::string_view soundFileName);
    engine::TimeSpan GetSoundDuration(engine::AudioSource* audioSource) const;

    // Without `isStopAllSounds` the other sounds keep playing. Neither the play position nor the loop flag is set.
    void DeferredSoundPlay(std::string_view soundFileName, engine::TimeSpan timeSpan, bool isStopAllSounds = true);
    void DeferredSoundPlay(std::string_view soundFileName, int milliseconds, bool isStopAllSounds = true);

    // Stops every sound and forgets the sounds lines.
    void StopAllSounds();
    // Destroys every source, forgets every sound and line, and frees the assets nothing holds any more.
    void Clear();
    void Finalize() { Clear(); }

protected:
    // Plays from the start, unless muted; nothing for a missing source or one without a clip.
    virtual void PlaySound(engine::AudioSource* audioSource);
    virtual void InnerPlay(engine::AudioSource& audioSource);
    virtual void DeferredSoundPlay(engine::AudioSource* audioSource, engine::TimeSpan timeSpan, bool isStopAllSounds);

    // The cached source of the name, loading it when there is none.
    engine::AudioSource* CachedOrLoaded(std::string_view soundFileName);

private:
    engine::Ref<engine::SceneObject> _root;
    bool _isMuted = false;
    std::vector<SoundsLine> _soundLines;
    std::string _soundsPath;
    ResourcesLoaderBase& _loader;
    // Sources refer to their clips weakly: these keep every cached clip loaded until Clear().
    std::map<std::string, engine::AssetRef<engine::AudioClip>, std::less<>> _clips;
};

} // namespace BrightloomLib
