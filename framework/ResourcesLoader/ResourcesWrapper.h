#pragma once

#include "engine/core/Object.h"
#include "engine/image/PixelFormat.h"
#include "engine/render/Texture.h"

#include <string_view>

namespace BrightloomLib {

// The legacy per-widget loader's texture calls. Textures it decodes from raw bytes are adopted by the resource
// store and held by a process-wide list until UnloadAsset. Main thread only.
class ResourcesWrapper {
public:
    // LoadBytes when the current entry point's LoadType is Bytes, otherwise (or without an entry point) the
    // built-in store's texture at `path`.
    static engine::Texture* Load(std::string_view path, engine::PixelFormat textureFormat,
                                 engine::FilterMode filterMode);
    // The raw-bytes asset `path`, else `path` + ".png", decoded into a new texture; null when neither exists or
    // the bytes do not decode (logged).
    static engine::Texture* LoadBytes(std::string_view path, engine::PixelFormat textureFormat,
                                      engine::FilterMode filterMode);
    // A texture LoadBytes made is destroyed; anything else is unloaded from the built-in store.
    static void UnloadAsset(engine::Object* assetToUnload);
};

} // namespace BrightloomLib
