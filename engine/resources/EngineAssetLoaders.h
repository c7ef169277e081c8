#pragma once

namespace engine {

// The engine's typed asset loaders, registered with AssetTypes once at start-up so that the resource store and
// bundles load them by path:
//  - "Texture" from .png, .jpg, .jpeg, .bmp, .tif, .tga, .psd (in that order of preference), decoded by
//    ImageDecoder; formats it refuses (TIFF, PSD) fail with a message naming them.
//  - "AudioClip" from .wav and .ogg through AudioClip::FromBytes.
//  - "AnimationClip" from .anim or .json, "AnimatorController" from .controller or .json (docs/animation.md);
//    clips a controller names by path come from the current resource store.
//  - "Sprite": the current store's texture of the same path, as one sprite covering it (the sprite refers to
//    the texture weakly, as sprites do).
//  - "Prefab" from .json or .prefab: a one-root prefab file read by the SceneLoader into the engine's prefab
//    store, its includes and assets from the current store; needs a live Engine.
// Returns false (each refusal logged) when a type of one of these names is already registered; the others are
// registered anyway. Main thread.
bool RegisterEngineAssetLoaders();
void UnregisterEngineAssetLoaders();

} // namespace engine
