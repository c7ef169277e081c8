#pragma once

namespace engine {

// The engine's typed asset loaders, registered with AssetTypes once at start-up so that the resource store and
// bundles load them by path:
//  - "Texture" from .png, .jpg, .jpeg, .bmp, .tif, .tga, .psd (in that order of preference), decoded by
//    ImageDecoder; formats it refuses (TIFF, PSD) fail with a message naming them.
//  - "AudioClip" from .wav and .ogg through AudioClip::FromBytes.
//  - "AnimationClip" from .anim or .json, "AnimatorController" from .controller or .json (docs/animation.md);
//    clips a controller names by path come from the current resource store.
// Returns false (each refusal logged) when a type of one of these names is already registered; the others are
// registered anyway. Main thread.
bool RegisterEngineAssetLoaders();
void UnregisterEngineAssetLoaders();

} // namespace engine
