/*
 * Builds the row of theme cards from one template and records the theme of a tapped card. Start
 * scales the page, creates the cards and listens for touches. Each card gets its theme first, then
 * its pictures, target and click handler, and last its place in the strip. OnCardClick goes the
 * other way, from the clicked button back to its card, and saves that card's theme in the shared
 * options.
 */
#include "game/Scripts/Pages/MenuTheme/MenuThemePage.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Instantiate.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/Scripts/Pages/PageScaling.h"

namespace gridgami {

void MenuThemePage::Reflect(engine::TypeBuilder<MenuThemePage>& type) {
    type.Field("TargetPage", &MenuThemePage::TargetPage)
        .Field("StripManager", &MenuThemePage::StripManager)
        .Field("TextureBackground", &MenuThemePage::TextureBackground)
        .Field("ItemTemplate", &MenuThemePage::ItemTemplate)
        .Field("TouchReporter", &MenuThemePage::TouchReporter);
}

void MenuThemePage::Start() {
    PageBase::Start();
    ScaleToScreen(TextureBackground, StripManager.Get());
    CreateItems();
    if (TouchReporter)
        TouchReporter->Manipulated.Add(this, &MenuThemePage::PlaySwipeSound);
}

void MenuThemePage::OnDestroy() {
    if (TouchReporter)
        TouchReporter->Manipulated.Remove(this, &MenuThemePage::PlaySwipeSound);
    PageBase::OnDestroy();
}

void MenuThemePage::CreateItems() {
    const ScrollItemBehavior* itemTemplate = ItemTemplate.Get();
    BrightloomLib::StripManager* strip = StripManager.Get();
    // Both are required; without them the error is logged and the row stays empty.
    if (!itemTemplate || !strip) {
        engine::Log::Error("MenuThemePage '" + GetSceneObject().Path() + "' has no card template or no strip");
        return;
    }
    for (int i = 0; i < PoolSize; ++i) {
        ScrollItemBehavior& card = engine::Instantiate(*itemTemplate, strip->Strip.Get());
        // The index is the theme's numeric value, so GameTheme has to run from 0 to PoolSize - 1
        // without gaps. Index 0 gives Aircraft, index 9 the last card.
        const auto theme = static_cast<GameTheme>(i);
        card.GetSceneObject().SetActive(true);
        card.Theme = theme;
        card.GetSceneObject().SetName(std::string(ItemName) + ToString(theme));
        // Needs Theme to be set already, as the picture path and sprite name are built from it.
        card.LoadData();
        card.SetNavigateTarget(TargetPage.Get());
        if (card.NavigateButton)
            card.NavigateButton->Click.Add(this, &MenuThemePage::OnCardClick);
        if (auto* item = card.GetSceneObject().GetComponent<BrightloomLib::StripItemBase>())
            strip->AddNewItem(item);
    }
    // One redraw after the loop lays out the whole row, instead of one for each card.
    strip->Redraw();
}

void MenuThemePage::OnCardClick(engine::Object* sender, const engine::EventArgs&) {
    auto* button = dynamic_cast<engine::Component*>(sender);
    // Looks on the button's own object, so the card component and its navigate button must sit on
    // the same one.
    const ScrollItemBehavior* card = button ? button->GetSceneObject().GetComponent<ScrollItemBehavior>() : nullptr;
    if (OptionsProvider* options = Application::AppOptions.get(); options && card)
        options->SaveCurrentTheme(card->Theme);
}

// Reacts to the finger going up, not to movement. Two fingers lifted in one report ask for the
// sound twice.
void MenuThemePage::PlaySwipeSound(engine::Object*, std::vector<BrightloomLib::Pointer>& pointers) {
    for (const BrightloomLib::Pointer& pointer : pointers)
        if (pointer.Action() == BrightloomLib::PointerActionEnum::Up)
            MediaPlayer::PlayEffect(MediaPlayer::SliderSound);
}

} // namespace gridgami
