#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace BrightloomLib {

// The sprites the built-in store keeps for one image: the named rectangles of the atlas at that path, or else
// one sprite covering the plain texture there, named as its file. This is the default loader's stored-sprite
// source in the running app. Main thread only.
struct PackSprites {
    // New sprites, owned by the caller, on the store's texture of `stemPath` (a path without extension), which
    // they hold. Empty without a store or when it holds neither (a bad atlas is logged by the store).
    static std::vector<std::unique_ptr<engine::Sprite>> Of(std::string_view stemPath);
};

} // namespace BrightloomLib
