#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Pages/UIButtonNavigateTo.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// One card of the theme strip: the theme's picture, its written name and the button that opens the task menu.
// Main thread only.
class ScrollItemBehavior : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ScrollItemBehavior>& type);

    engine::Ref<widgets::TextureWidget> ThemePicture;
    engine::Ref<widgets::SpriteWidget> ThemeName;
    engine::Ref<BrightloomLib::UIButtonNavigateTo> NavigateButton;
    GameTheme Theme = GameTheme::Aircraft;

    // The picture through the resource loader, the name from the page's atlas.
    void LoadData();
    void SetNavigateTarget(engine::SceneObject* target);

    static std::string PicturePath(GameTheme theme);
    static std::string NameSprite(GameTheme theme);

protected:
    void Start() override;
};

} // namespace gridgami
