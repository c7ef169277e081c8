#pragma once

#include "engine/scene/Component.h"

namespace BrightloomLib {

class NavigationControllerBase;
class ResourcesLoaderStreamingAssets;

// A scene's policy for the streaming-assets loader: which bundles to load (through LoadBundles) and when to
// unload them, for example on page changes. The app itself has none; a scene may carry one subclass.
class StreamingAssetsHelperBase : public engine::Component {
public:
    // Called once by the loader that found this helper; the loader outlives the scene.
    virtual void Init(ResourcesLoaderStreamingAssets& loader) = 0;
    virtual void InitNavigationControllerActions(NavigationControllerBase* navigationController) = 0;
};

} // namespace BrightloomLib
