#pragma once

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/ResourcesLoader/AssetKind.h"

#include <string_view>
#include <vector>

namespace BrightloomLib {

class NavigationControllerBase;

// Where the app's textures, sprites, sounds and templates come from. Callers name an asset by its path relative to
// the resource root, '/' separators, no extension. One loader serves the whole app; it is created before any
// page and lives until the end. Main thread only; no locks.
class ResourcesLoaderBase {
public:
    virtual ~ResourcesLoaderBase() = default;

    // The asset of the registered type `typeName` at `path`, or null when there is none (each kind of loader says
    // when it throws instead). The loader, a store or a bundle owns it: hold an AssetRef to keep it.
    virtual engine::Object* Load(std::string_view path, std::string_view typeName) = 0;
    template <class T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, AssetKind<T>()));
    }
    // Releases something Load returned (scene objects and components are destroyed at the end of the frame).
    virtual void Unload(engine::Object* asset) = 0;
    // The sprites cut from the image at `path`, which Load returned as `texture`. They live until that image is
    // unloaded.
    virtual std::vector<engine::Sprite*> ExtractSprites(std::string_view path, engine::Texture* texture) = 0;
    // Called once, after the navigation controller exists; it outlives the loader's use of it.
    virtual void SetNavigationController(NavigationControllerBase* navigationController) = 0;

protected:
    // Destroys scene objects and components (at the end of the frame); unloads anything else from the built-in
    // store, which refuses, with an error, what it does not own.
    static void DestroyOrUnload(engine::Object* asset);
};

} // namespace BrightloomLib
