#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Object.h"
#include "engine/image/Result.h"
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a float curve drives on its target object.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerAnglesZ,
    // A widget's alpha, through IAnimatedProperties.
    Alpha,
};

// A float curve on the object at `Path` below the animator's object ("" is that object itself).
struct CurveBinding {
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::LocalPositionX;
    AnimationCurve Curve;
};

// Step keys of a sprite name: from each key's time on, the name holds until the next key.
struct SpriteKey {
    float Time = 0;
    std::string SpriteName;
};
struct SpriteBinding {
    std::string Path;
    std::vector<SpriteKey> Keys;
};

// A call of the method `Function`, by name through the type registry, on the animator's object when the clip's
// time passes `Time`; the argument is none, a string, a float or an int.
struct AnimationEvent {
    float Time = 0;
    std::string Function;
    Boxed Argument;
};

// One animation: curves, sprite keys and events over `Length` seconds, read from a JSON file
// (docs/animation.md). Immutable once made. An asset owned by the resource store (or by the controller that
// holds it inline); refer to it through Ref or AssetRef. Main thread only.
class AnimationClip : public Object {
public:
    static constexpr std::string_view AssetTypeName = "AnimationClip";

    // The clip, or the reason the text is not one, starting with the JSON path of the fault.
    static Result<std::unique_ptr<AnimationClip>> FromJson(std::string_view text, std::string name);
    // The same for a clip object inside another file; throws AnimationFileError naming `path`.
    static std::unique_ptr<AnimationClip> FromJsonValue(const nlohmann::json& json, const std::string& path,
                                                        std::string name);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    const std::vector<CurveBinding>& Curves() const { return _curves; }
    const std::vector<SpriteBinding>& SpriteKeys() const { return _sprites; }
    // Sorted by time; events of equal time keep their file order.
    const std::vector<AnimationEvent>& Events() const { return _events; }

private:
    AnimationClip() = default;

    std::string _name;
    float _length = 0;
    std::vector<CurveBinding> _curves;
    std::vector<SpriteBinding> _sprites;
    std::vector<AnimationEvent> _events;
};

std::string_view ToString(AnimatedProperty property);

} // namespace engine
