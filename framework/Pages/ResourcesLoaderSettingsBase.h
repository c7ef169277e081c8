#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/Pages/AccessResources.h"
#include "framework/Pages/AssetToLoad.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// The big images a page (or any object) shows while it is visible: loaded through the app's resource loader into
// the listed targets, and released again, so only the pages on screen hold their pixels. By default it loads
// when activated and releases when deactivated; with those flags off the page's navigation events do it
// (NavigationControl). Targets of a type with an accessor in ComponentsWithoutReflection are written through it,
// any other by field name (ReflectionLoader). A target that cannot take its image is logged once per operation,
// naming the object, the component and the field, and the others are still served. Main thread only.
class ResourcesLoaderSettingsBase : public engine::Component {
public:
    static constexpr std::string_view PathToResources = "Assets/Resources/";

    std::vector<AssetToLoad> DetectedImages;
    std::vector<AssetToLoad> ImagesToLoad;
    std::vector<AssetToLoad> DetectedMaterials;
    std::vector<AssetToLoad> MaterialsToLoad;
    bool LoadOnEnable = true;
    bool UnloadOnDisable = true;
    bool UnloadOnNavigateFromCompleted = false;
    engine::Event<> LoadStarted;
    engine::Event<> LoadFinished;
    engine::Event<> UnloadStarted;
    engine::Event<> UnloadFinished;
    // Looked up by the target component's exact type.
    std::unordered_map<std::type_index, std::vector<AccessResources>> ComponentsWithoutReflection;

    void LoadAssets();
    void UnloadAssets();
    // Loads, then removes this component at once; the targets keep what was loaded.
    void RemoveSafely();
    // The resource files the page depends on, each on a new line with its .meta file.
    std::string GetLoadUnloadRules() const;

    static void Reflect(engine::TypeBuilder<ResourcesLoaderSettingsBase>& type);

protected:
    virtual void OnLoadStarted();
    virtual void OnLoadFinished();
    virtual void OnUnloadStarted();
    virtual void OnUnloadFinished();
    // Clears the map and adds the accessors this flavour knows (the canvas image's sprite).
    virtual void InitComponentsWithoutReflection();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The accessors are made when the component wakes; a load before that (on an object not yet active) makes
    // them first.
    void EnsureAccessors();
    void LoadMaterials();
    void LoadImages();
    void ResetMaterials();
    void ResetImages();
    void ApplyImage(const AssetToLoad& image, const ObjectToAttach& target);
    void ResetImage(const ObjectToAttach& target);
    const std::vector<AccessResources>* AccessorsOf(const engine::Component& component) const;
    void ReportTarget(const ObjectToAttach& target, const std::string& path, const std::string& reason) const;

    bool _accessorsReady = false;
    bool _removing = false;
};

} // namespace BrightloomLib
