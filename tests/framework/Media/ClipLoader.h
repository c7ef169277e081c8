/*
 * Serves silent audio clips from memory in place of real files and records the paths requested, so
 * tests can count loads. Clips are registered with AddClip under their full path and stay owned by
 * the loader; Load and Clip hand out plain pointers, so the loader must outlive their users.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BrightloomLib::test {

// A loader that has the silent clips a test adds, and notes every path it is asked for.
class ClipLoader : public ResourcesLoaderBase {
public:
    void AddClip(const std::string& path, double seconds) {
        const int frequency = 1000;
        const int samples = static_cast<int>(seconds * frequency);
        const std::vector<float> pcm(static_cast<std::size_t>(samples), 0.0f);
        // Sounds/click gives click. Without a slash, npos + 1 wraps to 0 and the whole path is the
        // name.
        const std::string name = path.substr(path.rfind('/') + 1);
        _clips[path] = engine::AudioClip::Create(name, samples, 1, frequency, pcm);
    }
    engine::AudioClip* Clip(const std::string& path) { return _clips.at(path).get(); }

    using ResourcesLoaderBase::Load;
    engine::Object* Load(std::string_view path, std::string_view typeName) override {
        // Noted before the lookup, so failed requests count too.
        Requests.emplace_back(path);
        const auto found = _clips.find(std::string(path));
        return typeName == "AudioClip" && found != _clips.end() ? found->second.get() : nullptr;
    }
    void Unload(engine::Object*) override {}
    std::vector<engine::Sprite*> ExtractSprites(std::string_view, engine::Texture*) override { return {}; }
    void SetNavigationController(NavigationControllerBase*) override {}

    std::vector<std::string> Requests;

private:
    std::map<std::string, std::unique_ptr<engine::AudioClip>> _clips;
};

} // namespace BrightloomLib::test
