/*
 * Turns a click on one of three mode buttons into a navigation with that mode's number as the
 * argument. Each click handler picks a target, an argument and a way of loading, and Navigate does
 * the shared checks and the call to the navigation controller. Once navigation to this page has
 * completed, it also lets the promo notifications show their pop-ups.
 */
#include "game/Scripts/Pages/MenuMode/MenuModePage.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Notifications/NotifyManager.h"
#include "framework/Pages/NavigationControllerBase.h"

namespace gridgami {

using BrightloomLib::EntryPointBase;

void MenuModePage::Reflect(engine::TypeBuilder<MenuModePage>& type) {
    type.Field("StencilTarget", &MenuModePage::StencilTarget)
        .Field("FreestyleTarget", &MenuModePage::FreestyleTarget)
        .Field("GalleryTarget", &MenuModePage::GalleryTarget)
        .Field("StencilBtn", &MenuModePage::StencilBtn)
        .Field("FreestyleBtn", &MenuModePage::FreestyleBtn)
        .Field("GalleryBtn", &MenuModePage::GalleryBtn);
}

// Once, for the page's whole life: the page is never destroyed by navigation, so the handlers never double.
void MenuModePage::Start() {
    PageBase::Start();
    if (StencilBtn)
        StencilBtn->Click.Add(this, &MenuModePage::OnStencilClick);
    if (FreestyleBtn)
        FreestyleBtn->Click.Add(this, &MenuModePage::OnFreestyleClick);
    if (GalleryBtn)
        GalleryBtn->Click.Add(this, &MenuModePage::OnGalleryClick);
}

// Mirrors Start, with the same null tests, and leaves the base clean-up until the handlers are
// off.
void MenuModePage::OnDestroy() {
    if (StencilBtn)
        StencilBtn->Click.Remove(this, &MenuModePage::OnStencilClick);
    if (FreestyleBtn)
        FreestyleBtn->Click.Remove(this, &MenuModePage::OnFreestyleClick);
    if (GalleryBtn)
        GalleryBtn->Click.Remove(this, &MenuModePage::OnGalleryClick);
    PageBase::OnDestroy();
}

// The target is passed on as its link, not as a pointer. A missing controller or an unset target
// is logged with this page's path, and the player stays on the page.
void MenuModePage::Navigate(BrightloomLib::PageBase* target, int argument, EntryPointBase::LoadPage loadType) const {
    BrightloomLib::NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
    if (!controller || !target) {
        engine::Log::Error("MenuModePage '" + GetSceneObject().Path() + "': a mode button has no page to open");
        return;
    }
    // The argument is boxed as an int, so the receiving page has to unbox an int.
    controller->NavitageTo(target->GetLink(), engine::Boxed(argument), loadType);
}

void MenuModePage::OnStencilClick(engine::Object*, const engine::EventArgs&) {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    // The entry point chooses how pages change; Scrolling is the fallback when there is none.
    Navigate(StencilTarget.Get(), StencilArgument, root ? root->LoadTypeBase : EntryPointBase::LoadPage::Scrolling);
}

void MenuModePage::OnFreestyleClick(engine::Object*, const engine::EventArgs&) {
    // Goes through the loading page whatever LoadTypeBase says, unlike the other two modes.
    Navigate(FreestyleTarget.Get(), FreestyleArgument, EntryPointBase::LoadPage::LoadingPage);
}

void MenuModePage::OnGalleryClick(engine::Object*, const engine::EventArgs&) {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    Navigate(GalleryTarget.Get(), GalleryArgument, root ? root->LoadTypeBase : EntryPointBase::LoadPage::Scrolling);
}

// The news and the rate prompt wait for this page: by then the child has started playing and the start-up
// notices are done.
void MenuModePage::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    const EntryPointBase* root = EntryPointBase::Current.Get();
    // Both the entry point and its notification manager are optional; without either, nothing is
    // shown.
    if (root && root->PromoNotifyManager)
        root->PromoNotifyManager->ShowPopUps();
}

} // namespace gridgami
