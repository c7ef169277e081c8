#include "framework/Pages/NavigationControl.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/resources/ResourceStore.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"

#include <algorithm>
#include <chrono>

namespace BrightloomLib {

void NavigationControl::OnOnPageLoaded() {
    IsActiv = true;
    OnPageLoaded.Raise(this, engine::EventArgs::Empty);
}

void NavigationControl::OnNavigatedTo(const engine::Boxed& /*arg*/) {
    if (WaitTimeLoadScreen < 0)
        WaitTimeLoadScreen = 1;
    const double started = WallClockSeconds();
    LoadTexturesAndMaterials();
    const double elapsed = WallClockSeconds() - started;
    StartRoutine(Wait(std::max(WaitTimeLoadScreen - static_cast<float>(elapsed), 0.f)));
}

engine::Routine NavigationControl::Wait(float seconds) {
    co_await engine::Seconds{seconds};
    co_await engine::EndOfFrame{};
    OnOnPageLoaded();
}

void NavigationControl::OnNavigatedToCompleted() {}

void NavigationControl::OnNavigatedFrom() {
    IsActiv = false;
    UnLoadTextures();
}

void NavigationControl::OnNavigatedFromCompleted() {
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        store->UnloadUnusedAssets();
}

// A page's images come from its page resource settings, which load on navigation and release when it is left.
// They arrive with the resource helpers; until then a page has no settings and nothing to load or release here.
void NavigationControl::LoadTexturesAndMaterials() {}
void NavigationControl::UnLoadTextures() {}

std::size_t NavigationControl::LivePopUpCount() {
    std::erase_if(PopUps, [](const engine::Ref<PopUpBase>& popup) { return !popup; });
    return PopUps.size();
}

double NavigationControl::WallClockSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void NavigationControl::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape))
        return;
    EntryPointBase* root = EntryPointBase::Current.Get();
    NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
    if (!root || !controller)
        return;
    if (!controller->CanGoBack() && root->ShowPromotion) {
        // Promotions of other apps arrive with their module. Until then nothing would be offered, and clearing
        // BackNavigationByEscape for it would leave the back key dead at the start page, so it goes back as usual.
        engine::Log::Warning("ShowPromotion is set but promotions are not available; the back key quits");
    }
    if (root->BackNavigationByEscape)
        GoBackByEscape();
}

void NavigationControl::GoBackByEscape() {
    EntryPointBase::NavigationController->GoBack();
}

void NavigationControl::Reflect(engine::TypeBuilder<NavigationControl>& type) {
    type.Field("WaitTimeLoadScreen", &NavigationControl::WaitTimeLoadScreen)
        .Lookup("IsActiv", &NavigationControl::IsActiv)
        .NotReflected("PopUps")
        .NotReflected("OnPageLoaded");
}

} // namespace BrightloomLib
