/*
 * Stands in for a real resource loader with textures and sprites made on demand. Load and
 * ExtractSprites create an asset on the first request and then keep returning the same one. The
 * two maps own the assets and callers get plain pointers, so a texture pointer is good only until
 * its Unload.
 */
#include "tests/framework/support/FakeResourcesLoader.h"

#include "framework/ResourcesLoader/ResourcePath.h"

namespace BrightloomLib::testing {

engine::Object* FakeResourcesLoader::Load(std::string_view path, std::string_view) {
    const std::string name(path);
    // Noted before the path is looked up, so a failed load shows in the record as well.
    if (Note)
        Note("Load " + name);
    if (!Known.contains(name))
        return nullptr;
    auto& texture = _textures[name];
    if (!texture)
        texture = std::make_unique<engine::Texture>(8, 8);
    return texture.get();
}

void FakeResourcesLoader::Unload(engine::Object* asset) {
    // The asset is found by address; one that this loader does not hold is ignored and leaves no
    // note.
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second.get() == asset) {
            if (Note)
                Note("Unload " + it->first);
            _sprites.erase(it->first);
            // This erase comes last because it->first lives in the entry being erased.
            _textures.erase(it);
            return;
        }
}

std::vector<engine::Sprite*> FakeResourcesLoader::ExtractSprites(std::string_view path, engine::Texture* texture) {
    const std::string stem = ResourcePath::WithoutExtension(path);
    auto& sprites = _sprites[stem];
    if (sprites.empty() && texture)
        for (const char* name : {"a", "b"}) {
            // The list is empty only for "a", so "a" is cut at x = 0 and "b" at x = 4.
            sprites.push_back(
                engine::Sprite::Create(engine::Ref<engine::Texture>(texture), {sprites.empty() ? 0.f : 4.f, 0, 4, 4}));
            sprites.back()->SetName(name);
        }
    std::vector<engine::Sprite*> result;
    for (const auto& sprite : sprites)
        result.push_back(sprite.get());
    return result;
}

engine::Texture* FakeResourcesLoader::Loaded(const std::string& path) const {
    // Uses find because operator[] would add an empty entry for a path that was never loaded.
    const auto found = _textures.find(path);
    return found == _textures.end() ? nullptr : found->second.get();
}

} // namespace BrightloomLib::testing
