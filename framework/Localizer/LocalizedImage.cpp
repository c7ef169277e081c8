/*
 * Swaps a sprite widget's atlas to match the current language and can resize the widget to its
 * sprite. Start and Update both run ChangeAtlas and then UpdateSize; the order matters because the
 * size is read from the sprite of the atlas just set. The language code comes from
 * LocalizationManager, while Update compares only the device's language to decide when to choose
 * again.
 */
#include "framework/Localizer/LocalizedImage.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Localizer/AppLocalizer.h"
#include "framework/Localizer/LocalizationManager.h"
#include "framework/ResourcesLoader/GraphicCoefficient.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "widgets/core/SpriteWidget.h"

namespace BrightloomLib {

// The name is both the folder and the file: "he" gives "Graphics/Atlases/texts_he/texts_he".
std::string LocalizedImage::AtlasPath(std::string_view code) {
    const std::string name = std::string(LocalizedAtlasName) + std::string(code);
    return "Graphics/Atlases/" + name + "/" + name;
}

void LocalizedImage::Awake() {
    FindAppLocalizer();
}

void LocalizedImage::FindAppLocalizer() {
    if (const EntryPointBase* root = EntryPointBase::Current.Get())
        _appLocalizer = engine::Ref<AppLocalizer>(root->GetSceneObject().GetComponent<AppLocalizer>());
}

void LocalizedImage::Start() {
    ChangeAtlas();
    UpdateSize();
}

// Only the device's language is watched: a fixed language never changes while the app runs.
void LocalizedImage::Update() {
    const engine::SystemLanguage device = engine::Application::GetSystemLanguage();
    if (device == _currentLanguage)
        return;
    // Remembered before the atlas is loaded, so a missing atlas is logged once per language change
    // and not on every frame.
    _currentLanguage = device;
    ChangeAtlas();
    UpdateSize();
}

void LocalizedImage::ChangeAtlas() {
    auto* widget = GetSceneObject().GetComponent<widgets::SpriteWidget>();
    ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
    if (!widget || !loader) {
        engine::Log::Error("LocalizedImage on '" + GetSceneObject().Path() +
                           "': " + (widget ? "there is no resources loader" : "there is no sprite widget"));
        return;
    }
    // Second chance for the lookup made in Awake. If there is still no localizer, the null pointer
    // passed below selects "en".
    if (!_appLocalizer)
        FindAppLocalizer();
    const std::string path = AtlasPath(LocalizationManager::GetCurrentLanguageExtension(_appLocalizer.Get()));
    // The widget is changed only after a successful load; on failure it keeps the atlas it had.
    if (auto* atlas = loader->Load<widgets::Atlas>(path))
        widget->Atlas = atlas;
    else
        engine::Log::Error("LocalizedImage on '" + GetSceneObject().Path() + "': no atlas \"" + path + "\"");
}

void LocalizedImage::UpdateSize() {
    if (!Scale)
        return;
    auto* widget = GetSceneObject().GetComponent<widgets::SpriteWidget>();
    const widgets::AtlasSprite* sprite = widget ? widget->GetAtlasSprite() : nullptr;
    if (!sprite)
        return;
    const float coefficient = GraphicCoefficient::GetCoefficient();
    // The cast drops the fraction: a sprite 301 wide with a coefficient of 2 gives 150.
    widget->Width = static_cast<int>(sprite->Rect.width / coefficient);
    widget->Height = static_cast<int>(sprite->Rect.height / coefficient);
}

void LocalizedImage::Reflect(engine::TypeBuilder<LocalizedImage>& type) {
    type.Field("Scale", &LocalizedImage::Scale).NotReflected("_currentLanguage").NotReflected("_appLocalizer");
}

} // namespace BrightloomLib
