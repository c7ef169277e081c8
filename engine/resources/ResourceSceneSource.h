#pragma once

#include "engine/serialization/SceneSource.h"

namespace engine {

class ResourceStore;

// Scene and prefab files inside a resource store, for the game's own scenes and for prefabs loaded as assets:
// "prefabs/Popup" is the store's file that the "Prefab" asset type finds for that path ("prefabs/Popup.json"), and
// "scenes/main" likewise. `store` must outlive the source. Main thread.
class ResourceSceneSource : public SceneSource {
public:
    explicit ResourceSceneSource(ResourceStore& store) : _store(store) {}

    std::optional<std::string> Read(std::string_view path) override;
    std::string DisplayName(std::string_view path) const override;
    std::unique_ptr<SceneSource> Keep() const override { return std::make_unique<ResourceSceneSource>(_store); }

private:
    ResourceStore& _store;
};

} // namespace engine
