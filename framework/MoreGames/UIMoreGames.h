#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "framework/MoreGames/UIMoreGamesBase.h"
#include "framework/MoreGames/UIMoreGamesItem.h"

#include <vector>

namespace BrightloomLib {

// The more-apps view on the canvas UI: copies of ItemTemplate under ItemsList, laid out in rows of Columns,
// ItemSpacing apart, from the top centre down. The root's MoreGamesTemplate carries the icon set for every item.
class UIMoreGames : public UIMoreGamesBase {
public:
    static void Reflect(engine::TypeBuilder<UIMoreGames>& type);

    engine::Ref<engine::SceneObject> ItemsList;
    std::vector<engine::AssetRef<engine::Sprite>> Icons;
    engine::Ref<UIMoreGamesItem> KitboxButton;
    engine::Ref<engine::SceneObject> ReserveEventSystem;
    int Columns = 4;
    float ItemSpacing = 320;

    void AddItem(int itemIndex, const AppBuildData& app, bool isLast) override;
    void AddHeader(const std::string& /*text*/, int /*itemIndex*/) override {}
    void AddEmptySpace() override {}
    using UIMoreGamesBase::Init;
    void Init(bool showKitbox) override;
    void EnableForCustomLoading();
    void DisableForCustomLoading();
    // Takes the view away (its close button).
    void Close();

    // Opens a copy of the root's MoreGamesTemplate over the active page and fills it; null (logged) without a
    // template, a view on it or an active page.
    static UIMoreGames* ShowOverActivePage();
};

} // namespace BrightloomLib
