/*
 * Fills a text popup from a notification and wires its two buttons. Show needs a current root,
 * which makes the buttons, and a page, which makes the popup; without either it reports false and
 * nothing is subscribed. Both buttons leave through GoBack, and the closing then reaches the
 * notification through ClosedEvent.
 */
#include "framework/Notifications/TextNotification.h"

#include "engine/application/Application.h"
#include "engine/application/UrlPolicy.h"
#include "engine/core/Log.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "framework/Popup/TextPopUpBase.h"

namespace BrightloomLib {
namespace {

void GoBack() {
    if (EntryPointBase::NavigationController)
        EntryPointBase::NavigationController->GoBack();
}

} // namespace

bool TextNotification::Show(NavigationControl& page) {
    EntryPointBase* root = EntryPointBase::Current.Get();
    TextPopUpBase* popup = root ? page.CreatePopUp() : nullptr;
    if (!popup)
        return false;
    FollowClosing(popup->ClosedEvent);
    popup->SetTitle(Title);
    popup->SetMessage(Text);
    popup->SetButtonsCount(2, false);
    popup->SetCancelButtonLable(CancelText);
    popup->SetOkButtonLable(OkText);
    // A popup without this button is still shown; only the handler is left out.
    if (engine::SceneObject* cancel = popup->CancelButton.Get())
        root->CreateUiButtonSimple(*cancel)->Click.Add([](engine::Object*, const engine::EventArgs&) { GoBack(); });
    if (engine::SceneObject* ok = popup->OkButton.Get()) {
        UIButtonLockableBase* button = root->CreateUiButtonLockable(*ok);
        button->UseChildLock = true;
        button->ShowBanner = true;
        // The address comes from the server: only a web page may be opened, never a file or another scheme.
        button->Click.Add([weak = weak_from_this(), action = OkAction](engine::Object*, const engine::EventArgs&) {
            // The notification may have gone by the time of the click. The address was copied into
            // the handler, so going back and opening it do not depend on the notification.
            if (const std::shared_ptr<NotificationBase> self = weak.lock())
                self->DoNotShowLater();
            GoBack();
            // An empty reason means the address may be opened. A refused one is only logged, as
            // the notification is already accepted and the page has gone back by then.
            if (const std::string_view refused = engine::UrlPolicy::RefusalReason(action); !refused.empty())
                engine::Log::Warning("News: the OK address is not opened: " + std::string(refused));
            else
                engine::Application::OpenURL(action);
        });
    }
    return true;
}

} // namespace BrightloomLib
