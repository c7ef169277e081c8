/*
 * Builds the popup for a picture news item and wires its buttons. Show gives up before asking the
 * page for a popup when the picture or the application root is missing. The click handlers run
 * later, so they capture copies and a weak pointer instead of `this`.
 */
#include "framework/Notifications/ImageNotification.h"

#include "engine/core/Log.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/NativePlugins/NativePluginFactory.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "framework/Popup/ImagePopUpBase.h"

namespace BrightloomLib {
namespace {

void GoBack() {
    // Tested at each click, because the controller is looked up then and not when the popup was
    // built.
    if (EntryPointBase::NavigationController)
        EntryPointBase::NavigationController->GoBack();
}

} // namespace

bool ImageNotification::Show(NavigationControl& page) {
    engine::Log::Info("News: Is showing");
    EntryPointBase* root = EntryPointBase::Current.Get();
    if (!Background || !root)
        return false;
    ImagePopUpBase* popup = page.CreateImagePopUp();
    if (!popup)
        return false;
    FollowClosing(popup->ClosedEvent);
    popup->MarginPercent = 5;
    popup->Init(Background.Get(), 1);
    popup->ShowCloseButton = true;
    // Either button may be absent; the popup is shown all the same.
    if (engine::SceneObject* close = popup->CloseButton.Get())
        root->CreateUiButtonSimple(*close)->Click.Add([](engine::Object*, const engine::EventArgs&) {
            engine::Log::Info(" click on CloseButton");
            GoBack();
        });
    if (engine::SceneObject* yes = popup->YesButton.Get()) {
        UIButtonLockableBase* button = root->CreateUiButtonLockable(*yes);
        button->UseChildLock = true;
        button->ShowBanner = true;
        // The weak pointer keeps the handler from holding the notification alive. The package name
        // is a copy, so the store page is still asked for when the notification has gone.
        button->Click.Add([weak = weak_from_this(), package = FreePackage](engine::Object*, const engine::EventArgs&) {
            GoBack();
            if (const std::shared_ptr<NotificationBase> self = weak.lock())
                self->DoNotShowLater();
            // The temporary factory lives until the end of this statement, and so does the plugin
            // it owns.
            NativePluginFactory().GetNativePlugin()->ShowOtherApp(package);
        });
    }
    return true;
}

} // namespace BrightloomLib
