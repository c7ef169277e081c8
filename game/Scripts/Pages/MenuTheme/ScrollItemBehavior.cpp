/*
 * Fills a theme card from its Theme value, deriving both the picture's resource path and the
 * name's sprite from the theme's lower-case name. Theme has to be set before LoadData, which does
 * not run again by itself when the field changes.
 */
#include "game/Scripts/Pages/MenuTheme/ScrollItemBehavior.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "game/Scripts/GameConsts.h"

namespace gridgami {

void ScrollItemBehavior::Reflect(engine::TypeBuilder<ScrollItemBehavior>& type) {
    type.Field("ThemePicture", &ScrollItemBehavior::ThemePicture)
        .Field("ThemeName", &ScrollItemBehavior::ThemeName)
        .Field("NavigateButton", &ScrollItemBehavior::NavigateButton)
        .Field("Theme", &ScrollItemBehavior::Theme);
}

// Folder, prefix and lower-case theme name, joined with no separator or file extension added here.
std::string ScrollItemBehavior::PicturePath(GameTheme theme) {
    return std::string(GameConsts::ThemeImagesPath) + std::string(GameConsts::ThemeImageNamePrefix) +
           ToLowerString(theme);
}

std::string ScrollItemBehavior::NameSprite(GameTheme theme) {
    return std::string(GameConsts::ThemeButtonNamePrefix) + ToLowerString(theme);
}

void ScrollItemBehavior::Start() {
    // Forces the card to its natural size, whatever local scale it had before Start.
    GetTransform().SetLocalScale(engine::Vector3::One());
}

void ScrollItemBehavior::LoadData() {
    BrightloomLib::ResourcesLoaderBase* loader = BrightloomLib::EntryPointBase::ResourcesLoader.get();
    // Without a loader or a picture widget only this step is skipped; the name below is still set.
    if (widgets::TextureWidget* picture = ThemePicture.Get(); picture && loader)
        picture->Texture = loader->Load<engine::Texture>(PicturePath(Theme));
    if (widgets::SpriteWidget* name = ThemeName.Get())
        name->SpriteName = NameSprite(Theme);
}

// Only stores the target for the button to use later; a card without a button ignores the call.
void ScrollItemBehavior::SetNavigateTarget(engine::SceneObject* target) {
    if (BrightloomLib::UIButtonNavigateTo* button = NavigateButton.Get())
        button->TargetPanel = target;
}

} // namespace gridgami
