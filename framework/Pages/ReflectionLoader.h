#pragma once

#include "engine/core/Object.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/Component.h"
#include "framework/Pages/AssetToLoad.h"
#include "framework/Pages/ObjectToAttach.h"

namespace BrightloomLib {

// Puts a page's loaded image into the field of a component that has no registered accessor, by name through the
// type registry: a texture or sprite field, or chosen positions of an array or list of them. Each operation throws
// engine::FieldNotFound for a field the component's type lacks and engine::FieldTypeMismatch for one that holds
// neither textures nor sprites (or an array that cannot take the positions), having written nothing.
class ReflectionLoader {
public:
    // Writes currentImageObject's LoadedTexture, or the sprite of it named SpriteName (none when no sprite has
    // that name), into the field objectToAttach names.
    static void SetImageWithReflection(const ObjectToAttach& objectToAttach, const AssetToLoad& currentImageObject);
    // Clears what SetImageWithReflection wrote: the field, or the flagged positions.
    static void ResetImageWithReflection(const ObjectToAttach& objectToAttach);

    // Only for a field that is an array (or list) of T: one shorter than PositionsInCollection is replaced by a
    // new one of that length (its contents are not kept); image goes to every flagged position. T is
    // engine::Texture or engine::Sprite.
    template <class T>
    static void LoadArrayOfImages(const engine::FieldInfo& field, const ObjectToAttach& objectToAttach,
                                  engine::Component& component, engine::Object* image);
    template <class T>
    static void LoadListOfImages(const engine::FieldInfo& field, const ObjectToAttach& objectToAttach,
                                 engine::Component& component, engine::Object* image);
};

} // namespace BrightloomLib
