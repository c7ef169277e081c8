/*
 * Fills a type registry with the engine's enums, asset classes and components, each under the
 * string name by which it can be looked up. The enum and asset entries give the field codecs their
 * targets: a reflected enum or asset field points at the registry slot of its type. Components are
 * listed with Component as their base, and Component itself goes in ahead of them.
 */
#include "engine/reflection/EngineTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/application/SystemLanguage.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Component.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // Rigidbody2D reflects its _bodyType with this enum. The enum codec refuses a number that has
    // no registered name, so a new enumerator needs an entry here before a field can be set to it.
    registry.RegisterEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                               {"Kinematic", RigidbodyType2D::Kinematic},
                                                               {"Static", RigidbodyType2D::Static}});
    registry.RegisterEnum<SystemLanguage>("SystemLanguage", {{"English", SystemLanguage::English},
                                                             {"German", SystemLanguage::German},
                                                             {"French", SystemLanguage::French},
                                                             {"Spanish", SystemLanguage::Spanish},
                                                             {"Italian", SystemLanguage::Italian},
                                                             {"Portuguese", SystemLanguage::Portuguese},
                                                             {"Russian", SystemLanguage::Russian},
                                                             {"Hebrew", SystemLanguage::Hebrew},
                                                             {"Unknown", SystemLanguage::Unknown}});
    // Classes that an AssetRef field can name as its target. The codec also accepts assets of a
    // derived class.
    registry.RegisterAsset<Texture>("Texture");
    registry.RegisterAsset<Sprite>("Sprite");
    registry.RegisterAsset<Material>("Material");
    registry.RegisterAsset<AudioClip>("AudioClip");
    registry.RegisterAsset<TextAsset>("TextAsset");
    registry.RegisterAsset<AnimationClip>("AnimationClip");
    registry.RegisterAsset<AnimatorController>("AnimatorController");
    registry.RegisterAsset<Prefab>("Prefab");

    // The base has no parent argument; each component after it names Component as its parent. A
    // new engine component needs a line here as well as its own Reflect.
    registry.Register<Component>("Component");
    registry.Register<Camera, Component>("Camera");
    registry.Register<BoxCollider, Component>("BoxCollider");
    registry.Register<Rigidbody2D, Component>("Rigidbody2D");
    registry.Register<SpringJoint2D, Component>("SpringJoint2D");
    registry.Register<AudioSource, Component>("AudioSource");
    registry.Register<Animator, Component>("Animator");
}

} // namespace engine
