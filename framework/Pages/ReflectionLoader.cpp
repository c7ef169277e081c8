/*
 * Puts a loaded texture, or a sprite cut from it, into a component field that is known only by
 * name, and can empty that field again. Both entry points first resolve and check the field
 * through ImageField, then offer it to a set of writers for single, array and list fields. The
 * array and list writers do nothing when the field's type does not match, so they are called in
 * turn without a selection. Single fields are written directly.
 */
#include "framework/Pages/ReflectionLoader.h"

#include "engine/reflection/ReflectionError.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include <string_view>

namespace BrightloomLib {
namespace {

// Left without a body on purpose of use: only the asset types specialized below have a name, so
// another type cannot be used with the loaders.
template <class T>
constexpr std::string_view AssetName();
template <>
constexpr std::string_view AssetName<engine::Texture>() {
    return "Texture";
}
template <>
constexpr std::string_view AssetName<engine::Sprite>() {
    return "Sprite";
}

// Accepts the three shapes the writers can fill: a single reference, an array or a list of the
// asset.
bool HoldsImages(const engine::FieldType& type, std::string_view asset) {
    return type.IsAssetRefTo(asset) || type.IsArrayOf(asset) || type.IsListOf(asset);
}

// Throws for a missing component or a field that holds neither textures nor sprites, so the
// callers fail before anything is written and may dereference the component afterwards.
const engine::FieldInfo& ImageField(const ObjectToAttach& objectToAttach) {
    const engine::Component* component = objectToAttach.Component.Get();
    if (!component)
        throw engine::FieldNotFound("a missing component", objectToAttach.FieldName);
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    const engine::FieldInfo& field = registry.FindField(*component, objectToAttach.FieldName);
    if (!HoldsImages(field.Type, "Texture") && !HoldsImages(field.Type, "Sprite"))
        throw engine::FieldTypeMismatch(component->TypeName(), field.Name, field.Type.ToString(),
                                        "a texture or a sprite");
    return field;
}

// Returns the first sprite with exactly this name. The result is null without a loader, without a
// loaded texture or without a match, and the caller then writes an empty reference.
engine::Sprite* SpriteNamed(const AssetToLoad& image, const std::string& name) {
    ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
    if (!loader || !image.LoadedTexture)
        return nullptr;
    for (engine::Sprite* sprite : loader->ExtractSprites(image.Path, image.LoadedTexture.Get()))
        if (sprite && sprite->Name() == name)
            return sprite;
    return nullptr;
}

// Arrays and lists differ only in the field kind; the registry refuses a list of another length for an array.
void LoadSequence(bool fits, const engine::FieldInfo& field, const ObjectToAttach& objectToAttach,
                  engine::Component& component, engine::Object* image) {
    // fits carries the caller's check of the field kind, which the unpacking of the value as a
    // list below relies on.
    if (!fits || field.Name != objectToAttach.FieldName)
        return;
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::FieldValue value = registry.GetField(component, field.Name);
    // A copy of the field's content; the component sees no change until SetField at the end.
    engine::FieldList items = *value.TryGet<engine::FieldList>();
    const std::vector<bool>& positions = objectToAttach.PositionsInCollection;
    // A list too short for the positions is replaced by empty references, not extended: two items
    // and four positions give four empty slots. A later call with as many positions finds the list
    // long enough and keeps what earlier calls stored.
    if (items.size() < positions.size())
        items.assign(positions.size(), engine::AssetReference{});
    // Only marked positions are written. With three items and positions {true, false}, item 0 gets
    // the image while items 1 and 2 keep theirs.
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (positions[i])
            items[i] = engine::AssetReference{engine::Ref<engine::Object>(image)};
    registry.SetField(component, field.Name, items);
}

} // namespace

template <class T>
void ReflectionLoader::LoadArrayOfImages(const engine::FieldInfo& field, const ObjectToAttach& objectToAttach,
                                         engine::Component& component, engine::Object* image) {
    LoadSequence(field.Type.IsArrayOf(AssetName<T>()), field, objectToAttach, component, image);
}

template <class T>
void ReflectionLoader::LoadListOfImages(const engine::FieldInfo& field, const ObjectToAttach& objectToAttach,
                                        engine::Component& component, engine::Object* image) {
    LoadSequence(field.Type.IsListOf(AssetName<T>()), field, objectToAttach, component, image);
}

// The template bodies are in this source file, so other files can link only to the instantiations
// listed here. A further asset type needs its own lines as well as an AssetName.
template void ReflectionLoader::LoadArrayOfImages<engine::Texture>(const engine::FieldInfo&, const ObjectToAttach&,
                                                                   engine::Component&, engine::Object*);
template void ReflectionLoader::LoadArrayOfImages<engine::Sprite>(const engine::FieldInfo&, const ObjectToAttach&,
                                                                  engine::Component&, engine::Object*);
template void ReflectionLoader::LoadListOfImages<engine::Texture>(const engine::FieldInfo&, const ObjectToAttach&,
                                                                  engine::Component&, engine::Object*);
template void ReflectionLoader::LoadListOfImages<engine::Sprite>(const engine::FieldInfo&, const ObjectToAttach&,
                                                                 engine::Component&, engine::Object*);

// Writes the texture first if the field takes textures, and looks for a sprite only if it takes
// sprites. A texture that is not loaded is written as an empty reference.
void ReflectionLoader::SetImageWithReflection(const ObjectToAttach& objectToAttach,
                                              const AssetToLoad& currentImageObject) {
    const engine::FieldInfo& field = ImageField(objectToAttach);
    // Valid only after ImageField, which has thrown if the component is missing.
    engine::Component& component = *objectToAttach.Component.Get();
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::Texture* texture = currentImageObject.LoadedTexture.Get();
    if (field.Type.IsAssetRefTo("Texture"))
        registry.SetField(component, field.Name, engine::AssetReference{engine::Ref<engine::Object>(texture)});
    LoadArrayOfImages<engine::Texture>(field, objectToAttach, component, texture);
    LoadListOfImages<engine::Texture>(field, objectToAttach, component, texture);
    // Returns before SpriteNamed, so a texture field does not cause sprites to be extracted.
    if (!HoldsImages(field.Type, "Sprite"))
        return;
    engine::Sprite* sprite = SpriteNamed(currentImageObject, objectToAttach.SpriteName);
    if (field.Type.IsAssetRefTo("Sprite"))
        registry.SetField(component, field.Name, engine::AssetReference{engine::Ref<engine::Object>(sprite)});
    LoadListOfImages<engine::Sprite>(field, objectToAttach, component, sprite);
    LoadArrayOfImages<engine::Sprite>(field, objectToAttach, component, sprite);
}

// Runs the same writers with a null image. In an array or list that is long enough only the marked
// positions are emptied, so images placed at other positions stay.
void ReflectionLoader::ResetImageWithReflection(const ObjectToAttach& objectToAttach) {
    const engine::FieldInfo& field = ImageField(objectToAttach);
    engine::Component& component = *objectToAttach.Component.Get();
    if (field.Type.IsAssetRefTo("Texture") || field.Type.IsAssetRefTo("Sprite"))
        engine::TypeRegistry::Global().SetField(component, field.Name, engine::AssetReference{});
    LoadArrayOfImages<engine::Texture>(field, objectToAttach, component, nullptr);
    LoadListOfImages<engine::Texture>(field, objectToAttach, component, nullptr);
    LoadArrayOfImages<engine::Sprite>(field, objectToAttach, component, nullptr);
    LoadListOfImages<engine::Sprite>(field, objectToAttach, component, nullptr);
}

} // namespace BrightloomLib
