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
// ItemSpacing apart, from the top centre down; EmptyNote shows when the catalogue lists nothing for this build.
// The root's MoreGamesTemplate carries the icon set for every item.
class UIMoreGames : public UIMoreGamesBase {
public:
    static void Reflect(engine::TypeBuilder<UIMoreGames>& type);

    engine::Ref<engine::SceneObject> ItemsList;
    std::vector<engine::AssetRef<engine::Sprite>> Icons;
    engine::Ref<UIMoreGamesItem> KitboxButton;
    engine::Ref<engine::SceneObject> ReserveEventSystem;
    engine::Ref<engine::SceneObject> EmptyNote;
    int Columns = 4;
    float ItemSpacing = 320;

    void AddItem(int itemIndex, const AppBuildData& app, bool isLast) override;
    void AddHeader(const std::string& /*text*/, int /*itemIndex*/) override {}
    void AddEmptySpace() override {}
    using UIMoreGamesBase::Init;
    void Init(bool showKitbox) override;
    void EnableForCustomLoading();
    void DisableForCustomLoading();
    // Takes the view away (its close button, the back key).
    void Close();

    // Opens a copy of the root's MoreGamesTemplate over everything and fills it, or gives the one already open;
    // null (logged) without a template or a view on it. The copy is a canvas of its own at the top of the scene:
    // a canvas scales itself to the screen, so under the root's scaled tree it would be scaled twice.
    static UIMoreGames* ShowOverActivePage();
    // The view that is open, or null.
    static UIMoreGames* Shown();
    // Closes the open view; false when none is open, so the back key goes on to the page.
    static bool CloseShown();
};

} // namespace BrightloomLib
