/*
 * Runs the rate-this-app prompt. NeedShowPopUp checks whether it is due; ShowPopUp marks it as
 * shown, opens the popup on the current page and attaches its buttons, and each button ends in
 * Answer, which goes back and records whether to ask again. When the popup closes, the template is
 * released and OnPopUpClosedEvent is called. The options are held weakly, so each use locks them
 * first. The handlers take shared_from_this, so the helper has to be owned by a shared_ptr.
 */
#include "framework/RateApplication/RateThisAppHelper.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/LocalStorage/OptionsProviderBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "framework/Popup/SimpleImagePopUpBase.h"

namespace BrightloomLib {
namespace {

// The template may bring its buttons with it; otherwise the root makes them, Yes behind the child lock.
UIButtonSimpleBase* ButtonOn(engine::SceneObject* object, bool guarded) {
    EntryPointBase* root = EntryPointBase::Current.Get();
    if (!object || !root)
        return nullptr;
    // A button the template brings is returned as it is; the child lock and banner flags below are
    // set only on a button made here, even for Yes.
    if (auto* existing = object->GetComponent<UIButtonSimpleBase>())
        return existing;
    if (!guarded)
        return root->CreateUiButtonSimple(*object);
    UIButtonLockableBase* button = root->CreateUiButtonLockable(*object);
    button->UseChildLock = true;
    button->ShowBanner = true;
    return button;
}

} // namespace

RateThisAppHelper::RateThisAppHelper(std::shared_ptr<OptionsProviderBase> options) : _options(std::move(options)) {}

void RateThisAppHelper::Init() {
    _nativePlugin.GetNativePlugin();
}

bool RateThisAppHelper::NeedShowPopUp() {
    const std::shared_ptr<OptionsProviderBase> options = _options.lock();
    // The plugin is asked last, only once the stored flag and the launch count allow a prompt.
    return options && !options->MbRateWasShowed() && options->LaunchCount() >= FirstPromptLaunch &&
           _nativePlugin.GetNativePlugin()->CanOpenStorePages();
}

bool RateThisAppHelper::ShowPopUp() {
    const std::shared_ptr<OptionsProviderBase> options = _options.lock();
    if (!options)
        return false;
    // Set before the popup is made, so a prompt that fails or closes without an answer is not
    // repeated; of the buttons, only Later clears it again.
    options->SetMbRateWasShowed(true);
    EntryPointBase* root = EntryPointBase::Current.Get();
    NavigationControl* page =
        EntryPointBase::NavigationController ? EntryPointBase::NavigationController->ActivPage() : nullptr;
    SimpleImagePopUpBase* popup = root && page ? page->CreateSimpleImagePopUp(root->RateUsTemplate.Get()) : nullptr;
    if (!popup) {
        engine::Log::Warning("RateThisAppHelper: no rate-this-app popup could be made; the prompt is skipped");
        return false;
    }
    // The helper has left the queue; the popup's closing keeps it until then.
    popup->ClosedEvent.Add([self = shared_from_this()] {
        self->ReleaseResources();
        self->OnPopUpClosedEvent();
    });
    if (UIButtonSimpleBase* yes = ButtonOn(popup->YesButton.Get(), true))
        yes->Click.Add([self = shared_from_this()](engine::Object*, const engine::EventArgs&) {
            self->_nativePlugin.GetNativePlugin()->RateThisApp();
            self->Answer(false);
        });
    if (UIButtonSimpleBase* later = ButtonOn(popup->LaterButton.Get(), false))
        later->Click.Add(
            [self = shared_from_this()](engine::Object*, const engine::EventArgs&) { self->Answer(true); });
    for (engine::SceneObject* cancel : {popup->CancelButton.Get(), popup->CancelCrossButton.Get()})
        if (UIButtonSimpleBase* button = ButtonOn(cancel, false))
            button->Click.Add(
                [self = shared_from_this()](engine::Object*, const engine::EventArgs&) { self->Answer(false); });
    return true;
}

void RateThisAppHelper::Answer(bool askAgain) {
    if (EntryPointBase::NavigationController)
        EntryPointBase::NavigationController->GoBack();
    // The stored flag is the opposite of the answer: Later passes true and stores false, so
    // NeedShowPopUp can return true again.
    if (const std::shared_ptr<OptionsProviderBase> options = _options.lock())
        options->SetMbRateWasShowed(!askAgain);
}

void RateThisAppHelper::ReleaseResources() {
    // Dropped before the unload, since an asset that is still referenced would not count as
    // unused.
    if (EntryPointBase* root = EntryPointBase::Current.Get())
        root->RateUsTemplate = {};
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        store->UnloadUnusedAssets();
}

} // namespace BrightloomLib
