/*
 * Fills one app entry and sends its click to the platform plugin. SetLink only stores the id, and
 * GoToStore later hands it to ShowOtherApp, so the link must be set before a click can open the
 * intended page. Icons come from the view on the root's template, not from the view the item sits
 * in.
 */
#include "framework/MoreGames/UIMoreGamesItem.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/MoreGames/UIMoreGames.h"

namespace BrightloomLib {

void UIMoreGamesItem::Start() {
    _nativePlugin.GetNativePlugin();
}

void UIMoreGamesItem::SetIcon(const std::string& iconName) {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    const engine::SceneObject* view = root ? root->MoreGamesTemplate.Get() : nullptr;
    const UIMoreGames* set = view ? view->GetComponent<UIMoreGames>() : nullptr;
    widgets::CanvasImage* image = Icon.Get();
    // A missing root, template or view component each ends as a null set, so this one test covers
    // them together with an unset Icon.
    if (!set || !image) {
        engine::Log::Warning("UIMoreGamesItem: no icon set or no icon image for " + iconName);
        return;
    }
    for (const engine::AssetRef<engine::Sprite>& sprite : set->Icons) {
        // Empty entries in the set are skipped before their name is read.
        if (sprite && sprite->Name() == iconName) {
            image->Sprite = sprite;
            image->GetSceneObject().SetName(iconName);
            image->MarkAsChanged();
            return;
        }
    }
    engine::Log::Warning("UIMoreGamesItem: the icon set has no " + iconName);
}

void UIMoreGamesItem::SetLabel(const std::string& text) {
    if (widgets::CanvasText* label = Label.Get())
        label->Text = text;
}

void UIMoreGamesItem::SetLink(const std::string& appId) {
    _appId = appId;
}

void UIMoreGamesItem::GoToStore() {
    _nativePlugin.GetNativePlugin()->ShowOtherApp(_appId);
}

void UIMoreGamesItem::OnPointerClick(const widgets::PointerEventData& /*data*/) {
    GoToStore();
}

void UIMoreGamesItem::Reflect(engine::TypeBuilder<UIMoreGamesItem>& type) {
    type.Field("Label", &UIMoreGamesItem::Label)
        .Field("Icon", &UIMoreGamesItem::Icon)
        .NotReflected("_nativePlugin")
        .NotReflected("_appId");
}

} // namespace BrightloomLib
