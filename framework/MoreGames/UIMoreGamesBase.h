#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/MoreGames/AppBuildData.h"

#include <optional>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// The view that lists the maker's related and other apps from the catalogue, each item opening its store page.
// Free of the widget toolkit; UIMoreGames builds it on the canvas UI.
class UIMoreGamesBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UIMoreGamesBase>& type);

    std::string RelatedApplications = "Related applications";
    std::string OtherApplications = "Other applications";
    std::string KitboxBlock = "Brightloom Kitbox";
    std::string KitboxApp = "kitbox";
    engine::Ref<engine::SceneObject> HeaderTemplate;
    engine::Ref<engine::SceneObject> ItemTemplate;

    virtual void AddItem(int itemIndex, const AppBuildData& app, bool isLast) = 0;
    virtual void AddHeader(const std::string& text, int itemIndex) = 0;
    virtual void AddEmptySpace() = 0;
    void Init() { Init(false); }
    virtual void Init(bool showKitbox) = 0;
    // Adds the Kitbox block at `itemIndex` when the catalogue lists it for this build; returns the next index.
    int ShowKitboxBlock(int itemIndex);

protected:
    // The Kitbox product as this build lists it, if it does.
    std::optional<AppBuildData> KitboxEntry() const;
};

} // namespace BrightloomLib
