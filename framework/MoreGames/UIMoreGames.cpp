/*
 * Shows a view of other apps, with one item placed in a grid for each app that AppData gives.
 * ShowOverActivePage copies the root's template, records the copy in ShownView, enables it and
 * then fills it through Init. While the recorded view is there, a further call returns it instead
 * of making a second one; Close drops the record and destroys the view.
 */
#include "framework/MoreGames/UIMoreGames.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/MoreGames/AppData.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "widgets/canvas/CanvasEventSystem.h"

namespace BrightloomLib {
namespace {

engine::Ref<UIMoreGames>& ShownView() {
    static engine::Ref<UIMoreGames> shown;
    return shown;
}

} // namespace

void UIMoreGames::Init(bool /*showKitbox*/) {
    const std::vector<AppBuildData> related = AppData::GetRelatedApps();
    const std::vector<AppBuildData> other = AppData::GetOtherApps();
    if (const std::optional<AppBuildData> kitbox = KitboxEntry(); kitbox && KitboxButton) {
        engine::Log::Info("Showing kitbox");
        KitboxButton->SetIcon(kitbox->Icon);
        KitboxButton->SetLink(kitbox->Id);
    }
    // Numbering runs on across both lists, so they share one grid: after two related apps the
    // first other app is item 3.
    int index = 1;
    for (std::size_t i = 0; i < related.size(); ++i)
        AddItem(index++, related[i], i + 1 == related.size());
    for (std::size_t i = 0; i < other.size(); ++i)
        AddItem(index++, other[i], i + 1 == other.size());
    // The index is still 1 only when both lists were empty. It also counts an app whose item could
    // not be made, so the note tells of missing apps, not of missing items.
    if (engine::SceneObject* note = EmptyNote.Get())
        note->SetActive(index == 1);
}

void UIMoreGames::AddItem(int itemIndex, const AppBuildData& app, bool /*isLast*/) {
    engine::SceneObject* item = SceneObjectExtendetMethods::AddChild(ItemsList.Get(), ItemTemplate.Get());
    if (!item) {
        engine::Log::Error("UIMoreGames: no ItemsList or ItemTemplate for " + app.Name);
        return;
    }
    item->SetName("Item " + std::to_string(itemIndex));
    item->SetActive(true);
    // The remainder and division below need a positive divisor, so a count of zero or less is
    // taken as one column.
    const int columns = Columns > 0 ? Columns : 1;
    const int slot = itemIndex - 1;
    // Columns are centred on x = 0 and rows go down from y = 0. With 3 columns and a spacing of
    // 100, item 1 is at (-100, 0), and item 5 has slot 4, column 1 of row 1, which gives (0,
    // -100).
    const float x = (static_cast<float>(slot % columns) - static_cast<float>(columns - 1) / 2.f) * ItemSpacing;
    const float y = -static_cast<float>(slot / columns) * ItemSpacing;
    item->GetTransform().SetLocalPosition({x, y, 0});
    if (auto* entry = item->GetComponent<UIMoreGamesItem>()) {
        entry->SetIcon(app.Icon);
        entry->SetLabel(app.Name);
        entry->SetLink(app.Id);
    }
}

void UIMoreGames::EnableForCustomLoading() {
    GetSceneObject().SetActive(true);
    // The reserve is turned on only when no event system is current at this moment; the choice is
    // not made again until the next enabling.
    if (engine::SceneObject* reserve = ReserveEventSystem.Get())
        reserve->SetActive(widgets::CanvasEventSystem::Current() == nullptr);
}

void UIMoreGames::DisableForCustomLoading() {
    if (engine::SceneObject* reserve = ReserveEventSystem.Get())
        reserve->SetActive(false);
    GetSceneObject().SetActive(false);
}

void UIMoreGames::Close() {
    // Closing a view that is not the recorded one must not make Shown() forget the open one.
    // Dropping the record before Destroy makes Shown() empty at once.
    if (ShownView().Get() == this)
        ShownView() = nullptr;
    SceneObjectExtendetMethods::Destroy(&GetSceneObject());
}

UIMoreGames* UIMoreGames::ShowOverActivePage() {
    if (UIMoreGames* open = Shown())
        return open;
    const EntryPointBase* root = EntryPointBase::Current.Get();
    const engine::SceneObject* view = root ? root->MoreGamesTemplate.Get() : nullptr;
    // The template is checked before it is copied, so a missing or unsuitable one leaves no stray
    // object behind.
    if (!view || !view->GetComponent<UIMoreGames>()) {
        engine::Log::Error("UIMoreGames: the more-apps view needs the root's MoreGamesTemplate with a view on it");
        return nullptr;
    }
    engine::SceneObject* copy = SceneObjectExtendetMethods::AddChild(nullptr, view);
    copy->SetName("MoreGames");
    auto* games = copy->GetComponent<UIMoreGames>();
    ShownView() = games;
    games->EnableForCustomLoading();
    games->Init();
    return games;
}

UIMoreGames* UIMoreGames::Shown() {
    return ShownView().Get();
}

bool UIMoreGames::CloseShown() {
    UIMoreGames* open = Shown();
    if (!open)
        return false;
    open->Close();
    return true;
}

void UIMoreGames::Reflect(engine::TypeBuilder<UIMoreGames>& type) {
    type.Field("ItemsList", &UIMoreGames::ItemsList)
        .Field("Icons", &UIMoreGames::Icons)
        .Field("KitboxButton", &UIMoreGames::KitboxButton)
        .Field("ReserveEventSystem", &UIMoreGames::ReserveEventSystem)
        .Field("EmptyNote", &UIMoreGames::EmptyNote)
        .Field("Columns", &UIMoreGames::Columns)
        .Field("ItemSpacing", &UIMoreGames::ItemSpacing);
}

} // namespace BrightloomLib
