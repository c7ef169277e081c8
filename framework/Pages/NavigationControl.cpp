/*
 * Runs a page's life between navigation events and creates its popups. OnNavigatedTo loads the
 * images and starts Wait, which reports the page loaded after the minimum time. Leaving unloads
 * the images in one of two events, as the resource settings choose, and the completed event then
 * lets the store drop unused assets. The popup factories share AddPopUp, and Update turns the
 * Escape key into back navigation or a promotion.
 */
#include "framework/Pages/NavigationControl.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/resources/ResourceStore.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/ResourcesLoaderSettingsBase.h"
#include "framework/Popup/ImagePopUpBase.h"
#include "framework/Popup/InputPopUpBase.h"
#include "framework/Popup/PopUpDepth.h"
#include "framework/Popup/SimpleImagePopUpBase.h"
#include "framework/Popup/TextPopUpBase.h"
#include "framework/Promotions/PromotionsHelper.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace BrightloomLib {
namespace {

// Takes a pointer to the member, so the root is checked before its field is read. No root and an
// unset template both give null, which AddPopUp logs as missing.
const engine::SceneObject* RootTemplate(engine::Ref<engine::SceneObject> EntryPointBase::*field) {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    return root ? (root->*field).Get() : nullptr;
}

} // namespace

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
    // Loading time counts towards the minimum: with 1 second set, loading for 0.3 leaves a wait of
    // 0.7, while loading for 1.4 would give -0.4 and is raised to 0.
    StartRoutine(Wait(std::max(WaitTimeLoadScreen - static_cast<float>(elapsed), 0.f)));
}

// Even a wait of 0 goes through the end of the frame, so the loaded report does not come from
// inside OnNavigatedTo.
engine::Routine NavigationControl::Wait(float seconds) {
    co_await engine::Seconds{seconds};
    co_await engine::EndOfFrame{};
    OnOnPageLoaded();
}

void NavigationControl::OnNavigatedToCompleted() {}

ResourcesLoaderSettingsBase* NavigationControl::ResourcesSettings() const {
    return GetSceneObject().GetComponent<ResourcesLoaderSettingsBase>();
}

bool NavigationControl::UnloadsAtNavigateFromCompleted() const {
    const ResourcesLoaderSettingsBase* settings = ResourcesSettings();
    return settings && settings->UnloadOnNavigateFromCompleted;
}

void NavigationControl::OnNavigatedFrom() {
    IsActiv = false;
    // The opposite test stands in OnNavigatedFromCompleted, so for a given setting just one of the
    // two events unloads. Without settings this branch is taken and UnLoadTextures does nothing.
    if (!UnloadsAtNavigateFromCompleted())
        UnLoadTextures();
}

// The page's own unload comes first, so what it released is unused by the time the store looks.
void NavigationControl::OnNavigatedFromCompleted() {
    if (UnloadsAtNavigateFromCompleted())
        UnLoadTextures();
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        store->UnloadUnusedAssets();
}

void NavigationControl::LoadTexturesAndMaterials() {
    // With LoadOnEnable set, loading is left to the settings component, and a call here would ask
    // for it a second time. UnLoadTextures treats UnloadOnDisable the same way.
    if (ResourcesLoaderSettingsBase* settings = ResourcesSettings(); settings && !settings->LoadOnEnable)
        settings->LoadAssets();
}

void NavigationControl::UnLoadTextures() {
    if (ResourcesLoaderSettingsBase* settings = ResourcesSettings(); settings && !settings->UnloadOnDisable)
        settings->UnloadAssets();
}

std::size_t NavigationControl::LivePopUpCount() {
    // A Ref to a popup that has gone tests as false, so counting also tidies the list.
    std::erase_if(PopUps, [](const engine::Ref<PopUpBase>& popup) { return !popup; });
    return PopUps.size();
}

// Checks the template before copying it, so a failure leaves no stray child on the page. The names
// passed in serve only the log messages. The returned pointer belongs to the page's child object,
// and PopUps holds just a Ref to it.
template <class Kind>
Kind* NavigationControl::AddPopUp(const engine::SceneObject* popupTemplate, const char* factory,
                                  const char* templateName, const char* kind) {
    if (!popupTemplate) {
        engine::Log::Error(std::string(factory) + ": " + templateName + " is missing");
        return nullptr;
    }
    if (!popupTemplate->GetComponent<Kind>()) {
        engine::Log::Error(std::string(factory) + ": " + templateName + " has no " + kind);
        return nullptr;
    }
    // Taken before the copy exists: once awake, its own panels count as used.
    const int depth = NextFreePopUpDepth(PopUps);
    engine::SceneObject* popup = SceneObjectExtendetMethods::AddChild(&GetSceneObject(), popupTemplate, true);
    // Scale and position are set explicitly, so the popup sits at the page's origin whatever the
    // template's own values are.
    popup->GetTransform().SetLocalScale(engine::Vector3::One());
    popup->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    MovePopUpPanelsTo(*popup, depth);
    Kind* component = popup->GetComponent<Kind>();
    PopUps.emplace_back(component);
    return component;
}

TextPopUpBase* NavigationControl::CreatePopUp() {
    return AddPopUp<TextPopUpBase>(RootTemplate(&EntryPointBase::PopUpTemplate), "CreatePopUp", "PopUpTemplate",
                                   "TextPopUpBase");
}

ImagePopUpBase* NavigationControl::CreateImagePopUp() {
    return AddPopUp<ImagePopUpBase>(RootTemplate(&EntryPointBase::ImagePopUpTemplate), "CreateImagePopUp",
                                    "ImagePopUpTemplate", "ImagePopUpBase");
}

InputPopUpBase* NavigationControl::CreateInputPopUp() {
    return AddPopUp<InputPopUpBase>(RootTemplate(&EntryPointBase::InputPopUpTemplate), "CreateInputPopUp",
                                    "InputPopUpTemplate", "InputPopUpBase");
}

SimpleImagePopUpBase* NavigationControl::CreateSimpleImagePopUp(const engine::SceneObject* popupTemplate) {
    return AddPopUp<SimpleImagePopUpBase>(popupTemplate, "CreateSimpleImagePopUp", "the template",
                                          "SimpleImagePopUpBase");
}

double NavigationControl::WallClockSeconds() const {
    // The starting point of this clock has no meaning, so only differences between two readings
    // are useful. Being steady, it cannot make the elapsed time negative when the system time is
    // changed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void NavigationControl::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape))
        return;
    EntryPointBase* root = EntryPointBase::Current.Get();
    NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
    if (!root || !controller)
        return;
    // Tested before BackNavigationByEscape: with nowhere to go back to, a promotion is prepared
    // even when that flag is false. The flag is cleared first, so Escape does not also navigate
    // back from here on while it stays false.
    if (!controller->CanGoBack() && root->ShowPromotion) {
        root->BackNavigationByEscape = false;
        PromotionsHelper().PreparePromotion(*this);
        return;
    }
    if (root->BackNavigationByEscape)
        GoBackByEscape();
}

void NavigationControl::GoBackByEscape() {
    // Relies on Update having checked that the controller exists; an override or another caller
    // must keep to that.
    EntryPointBase::NavigationController->GoBack();
}

void NavigationControl::Reflect(engine::TypeBuilder<NavigationControl>& type) {
    type.Field("WaitTimeLoadScreen", &NavigationControl::WaitTimeLoadScreen)
        .Lookup("IsActiv", &NavigationControl::IsActiv)
        .NotReflected("PopUps")
        .NotReflected("OnPageLoaded");
}

} // namespace BrightloomLib
