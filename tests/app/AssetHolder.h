#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/Component.h"
#include "widgets/assets/Atlas.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami::app::testing {

// A field of every asset kind a scene file may name, for tests of how scene files reach the resource store.
class AssetHolder : public engine::Component {
public:
    engine::AssetRef<engine::Texture> Picture;
    engine::AssetRef<engine::Sprite> Icon;
    engine::AssetRef<widgets::Atlas> Sheet;
    engine::AssetRef<engine::AudioClip> Sound;
    engine::AssetRef<engine::AnimatorController> Motion;
    engine::AssetRef<engine::Prefab> Template;

    static void Reflect(engine::TypeBuilder<AssetHolder>& type);
};

} // namespace gridgami::app::testing
