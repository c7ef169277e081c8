/*
 * Loads the listed textures, puts them on materials and components, and later takes them off and
 * hands them back to the loader. Both passes make sure the accessor map exists, call their started
 * hook, handle materials and then images, and call their finished hook. An image is applied target
 * by target: a component whose exact type is in the map is written through its accessors, any
 * other through ReflectionLoader, whose errors are caught and logged per target. LoadedTexture in
 * each entry links the two passes, since unloading gives back what that entry holds.
 */
#include "framework/Pages/ResourcesLoaderSettingsBase.h"

#include "engine/core/Log.h"
#include "engine/reflection/ReflectionError.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/ReflectionLoader.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "widgets/canvas/CanvasImage.h"

namespace BrightloomLib {
namespace {

// Fetched anew on each call, because the loader may not exist yet. A missing one is logged here,
// so callers only have to skip their work on null.
ResourcesLoaderBase* Loader() {
    ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
    if (!loader)
        engine::Log::Error("ResourcesLoaderSettings: there is no resources loader yet");
    return loader;
}

// Null entries are skipped and the first sprite with the name wins. With no match the caller
// writes the null on, so the target ends up without a sprite.
engine::Sprite* SpriteNamed(ResourcesLoaderBase& loader, const AssetToLoad& image, const std::string& name) {
    for (engine::Sprite* sprite : loader.ExtractSprites(image.Path, image.LoadedTexture.Get()))
        if (sprite && sprite->Name() == name)
            return sprite;
    return nullptr;
}

// Hands the texture back to the loader, which frees it; the entry reads unloaded from here on.
void Release(ResourcesLoaderBase& loader, AssetToLoad& image) {
    // The pointer is taken out before Reset, since the entry's reference is empty afterwards. An
    // entry that never loaded gives null, and nothing is unloaded.
    engine::Texture* texture = image.LoadedTexture.Get();
    image.LoadedTexture.Reset();
    if (texture)
        loader.Unload(texture);
}

// Drops the references only: unlike Release, it hands nothing to the loader.
void ClearDetected(std::vector<AssetToLoad>& detected) {
    for (AssetToLoad& image : detected)
        image.LoadedTexture.Reset();
}

} // namespace

void ResourcesLoaderSettingsBase::Awake() {
    EnsureAccessors();
}

// The init call is virtual. Making it from Awake or the first load, and not from a constructor,
// lets a subclass's override run and add its own accessors.
void ResourcesLoaderSettingsBase::EnsureAccessors() {
    if (_accessorsReady)
        return;
    // Set before the call, so a load or unload started from inside an override does not build the
    // map a second time.
    _accessorsReady = true;
    InitComponentsWithoutReflection();
}

void ResourcesLoaderSettingsBase::OnEnable() {
    if (LoadOnEnable)
        LoadAssets();
}

void ResourcesLoaderSettingsBase::OnDisable() {
    // RemoveSafely sets _removing so that being disabled during its own destruction does not
    // unload the images it has just loaded.
    if (UnloadOnDisable && !_removing)
        UnloadAssets();
}

void ResourcesLoaderSettingsBase::InitComponentsWithoutReflection() {
    // Accessors are appended below, so without the clear a second call would leave two for the
    // type. An override has to call this version before adding its own entries.
    ComponentsWithoutReflection.clear();
    ComponentsWithoutReflection[typeid(widgets::CanvasImage)].push_back(
        {[](engine::Component& component, engine::Object* value) {
             // The static_cast relies on the lookup by exact type. A value that is no sprite, null
             // included, comes out of the dynamic_cast as null and empties the image.
             static_cast<widgets::CanvasImage&>(component).Sprite = dynamic_cast<engine::Sprite*>(value);
         },
         [](engine::Component& component) -> engine::Object* {
             return static_cast<widgets::CanvasImage&>(component).Sprite.Get();
         },
         AccessResourceType::Sprite});
}

// The finished hook also runs when there is no loader or a texture was not found, so it marks the
// end of the pass and not its success.
void ResourcesLoaderSettingsBase::LoadAssets() {
    EnsureAccessors();
    OnLoadStarted();
    LoadMaterials();
    LoadImages();
    OnLoadFinished();
}

void ResourcesLoaderSettingsBase::UnloadAssets() {
    // Clearing targets goes through the accessors just as loading does, so an unload before Awake
    // has to build the map too.
    EnsureAccessors();
    OnUnloadStarted();
    ResetMaterials();
    ResetImages();
    OnUnloadFinished();
}

void ResourcesLoaderSettingsBase::RemoveSafely() {
    LoadAssets();
    _removing = true;
    // Must stay last: the object is gone after this call, so no member may be used below it.
    engine::DestroyImmediate(this);
}

std::string ResourcesLoaderSettingsBase::GetLoadUnloadRules() const {
    std::string rules;
    for (const std::vector<AssetToLoad>* list : {&MaterialsToLoad, &ImagesToLoad})
        for (const AssetToLoad& image : *list) {
            // A Path of "Pages/Home.png" gives "Assets/Resources/Pages/Home.png" and the same with
            // ".meta", each after a line break. Materials come before images, a file listed twice
            // appears twice, and empty lists give an empty string.
            const std::string file = std::string(PathToResources) + image.Path;
            rules += "\n" + file + "\n" + file + ".meta";
        }
    return rules;
}

void ResourcesLoaderSettingsBase::LoadMaterials() {
    // The loader is asked for only when there are entries, so a component without materials logs
    // no error about a missing loader.
    ResourcesLoaderBase* loader = MaterialsToLoad.empty() ? nullptr : Loader();
    if (!loader)
        return;
    for (AssetToLoad& image : MaterialsToLoad) {
        if (image.Path.empty())
            continue;
        image.LoadedTexture = loader->Load<engine::Texture>(image.PathWithoutExtension());
        for (const ObjectToAttach& target : image.ObjectsToLoading) {
            // A missing material is logged and passed over, so the entry's other targets still get
            // the texture.
            if (!target.Material)
                engine::Log::Error("Missing material! " + image.Path);
            else
                target.Material->SetMainTexture(image.LoadedTexture.AsRef());
        }
    }
}

void ResourcesLoaderSettingsBase::LoadImages() {
    ResourcesLoaderBase* loader = ImagesToLoad.empty() ? nullptr : Loader();
    if (!loader)
        return;
    for (AssetToLoad& image : ImagesToLoad) {
        // An image without targets is not loaded at all. ResetImages skips entries by the same
        // test, so the two must change together.
        if (image.Path.empty() || image.ObjectsToLoading.empty())
            continue;
        image.LoadedTexture = loader->Load<engine::Texture>(image.PathWithoutExtension());
        // Stops before any target is touched: a texture accessor would write the null and blank
        // its widget.
        if (!image.LoadedTexture) {
            engine::Log::Error("ResourcesLoaderSettings on '" + GetSceneObject().Path() + "': no texture \"" +
                               image.Path + "\"; its targets keep what they show");
            continue;
        }
        for (const ObjectToAttach& target : image.ObjectsToLoading)
            ApplyImage(image, target);
    }
}

void ResourcesLoaderSettingsBase::ApplyImage(const AssetToLoad& image, const ObjectToAttach& target) {
    engine::Component* component = target.Component.Get();
    if (!component) {
        ReportTarget(target, image.Path, "the target component is missing");
        return;
    }
    const std::vector<AccessResources>* accessors = AccessorsOf(*component);
    if (!accessors) {
        // Caught per target, so the loop in LoadImages goes on to the next one.
        try {
            ReflectionLoader::SetImageWithReflection(target, image);
        } catch (const engine::ReflectionError& error) {
            ReportTarget(target, image.Path, error.what());
        }
        return;
    }
    // Accessors of the Material kind match neither branch, so loading leaves their components
    // alone; they are used only on reset.
    for (const AccessResources& accessor : *accessors) {
        // The loader is dereferenced unchecked below because LoadImages, which calls this, returns
        // early without one.
        if (accessor.Type == AccessResourceType::Texture)
            accessor.SetResources(*component, image.LoadedTexture.Get());
        else if (accessor.Type == AccessResourceType::Sprite)
            accessor.SetResources(*component, SpriteNamed(*EntryPointBase::ResourcesLoader, image, target.SpriteName));
    }
}

void ResourcesLoaderSettingsBase::ResetMaterials() {
    ResourcesLoaderBase* loader = MaterialsToLoad.empty() ? nullptr : Loader();
    if (loader) {
        for (AssetToLoad& image : MaterialsToLoad) {
            if (image.Path.empty())
                continue;
            for (const ObjectToAttach& target : image.ObjectsToLoading) {
                if (!target.Material)
                    engine::Log::Error("Missing material! " + image.Path);
                else
                    target.Material->SetMainTexture(nullptr);
            }
            // Comes after the loop, so none of this entry's materials still uses the texture when
            // the loader unloads it.
            Release(*loader, image);
        }
    }
    // Outside the loader check, so the detected entries are cleared even when there is no loader
    // or nothing to load.
    ClearDetected(DetectedMaterials);
}

void ResourcesLoaderSettingsBase::ResetImages() {
    ResourcesLoaderBase* loader = ImagesToLoad.empty() ? nullptr : Loader();
    if (loader) {
        for (AssetToLoad& image : ImagesToLoad) {
            if (image.Path.empty() || image.ObjectsToLoading.empty())
                continue;
            // Targets are cleared even if the image never loaded; Release then finds no texture to
            // unload.
            for (const ObjectToAttach& target : image.ObjectsToLoading)
                ResetImage(target);
            Release(*loader, image);
        }
    }
    ClearDetected(DetectedImages);
}

void ResourcesLoaderSettingsBase::ResetImage(const ObjectToAttach& target) {
    engine::Component* component = target.Component.Get();
    if (!component)
        return;
    if (const std::vector<AccessResources>* accessors = AccessorsOf(*component)) {
        // Null goes through every accessor whatever its kind, the Material ones included, which is
        // where loading and resetting differ.
        for (const AccessResources& accessor : *accessors)
            accessor.SetResources(*component, nullptr);
        return;
    }
    try {
        ReflectionLoader::ResetImageWithReflection(target);
    } catch (const engine::ReflectionError& error) {
        ReportTarget(target, "", error.what());
    }
}

const std::vector<AccessResources>* ResourcesLoaderSettingsBase::AccessorsOf(const engine::Component& component) const {
    // typeid on the reference gives the object's dynamic type, so a class derived from CanvasImage
    // does not find CanvasImage's entry and goes through ReflectionLoader. The returned pointer
    // holds until the map is cleared or the entry is removed.
    const auto found = ComponentsWithoutReflection.find(typeid(component));
    return found == ComponentsWithoutReflection.end() ? nullptr : &found->second;
}

// Copes with a target whose component is gone, and leaves the image part out when path is empty,
// as it is on reset.
void ResourcesLoaderSettingsBase::ReportTarget(const ObjectToAttach& target, const std::string& path,
                                               const std::string& reason) const {
    const engine::Component* component = target.Component.Get();
    std::string where = component ? component->TypeName() + " on '" + component->GetSceneObject().Path() + "'"
                                  : std::string("a missing component");
    std::string message = "ResourcesLoaderSettings on '" + GetSceneObject().Path() + "': " + where + ", field \"" +
                          target.FieldName + "\"";
    if (!path.empty())
        message += ", image \"" + path + "\"";
    engine::Log::Error(message + ": " + reason);
}

// An override of one of these four hooks that does not call the base version also silences its
// event, as the event is raised nowhere else here.
void ResourcesLoaderSettingsBase::OnLoadStarted() {
    LoadStarted.Raise();
}
void ResourcesLoaderSettingsBase::OnLoadFinished() {
    LoadFinished.Raise();
}
void ResourcesLoaderSettingsBase::OnUnloadStarted() {
    UnloadStarted.Raise();
}
void ResourcesLoaderSettingsBase::OnUnloadFinished() {
    UnloadFinished.Raise();
}

// The lists and flags set per page are registered by name; the events, the accessor map and the
// two private flags are runtime state and stay out.
void ResourcesLoaderSettingsBase::Reflect(engine::TypeBuilder<ResourcesLoaderSettingsBase>& type) {
    type.Field("DetectedImages", &ResourcesLoaderSettingsBase::DetectedImages)
        .Field("ImagesToLoad", &ResourcesLoaderSettingsBase::ImagesToLoad)
        .Field("DetectedMaterials", &ResourcesLoaderSettingsBase::DetectedMaterials)
        .Field("MaterialsToLoad", &ResourcesLoaderSettingsBase::MaterialsToLoad)
        .Field("LoadOnEnable", &ResourcesLoaderSettingsBase::LoadOnEnable)
        .Field("UnloadOnDisable", &ResourcesLoaderSettingsBase::UnloadOnDisable)
        .Field("UnloadOnNavigateFromCompleted", &ResourcesLoaderSettingsBase::UnloadOnNavigateFromCompleted)
        .NotReflected("LoadStarted")
        .NotReflected("LoadFinished")
        .NotReflected("UnloadStarted")
        .NotReflected("UnloadFinished")
        .NotReflected("ComponentsWithoutReflection")
        .NotReflected("_accessorsReady")
        .NotReflected("_removing");
}

} // namespace BrightloomLib
