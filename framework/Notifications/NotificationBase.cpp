/*
 * Ties a notification to its stored flag and to the closing of its popup.
 */
#include "framework/Notifications/NotificationBase.h"

#include "framework/LocalStorage/OptionsProviderBase.h"

namespace BrightloomLib {

std::weak_ptr<OptionsProviderBase> NotificationBase::Options;

bool NotificationBase::NeedShowLater() const {
    const std::shared_ptr<OptionsProviderBase> options = Options.lock();
    return !options || options->IsShowNotificationLater(NotificationId());
}

void NotificationBase::DoNotShowLater() {
    // Without a store the acceptance is not kept, and NeedShowLater stays true.
    if (const std::shared_ptr<OptionsProviderBase> options = Options.lock())
        options->ShowNotificationLater(NotificationId(), false);
}

void NotificationBase::FollowClosing(engine::Event<>& popupClosed) {
    // Held weakly, so the popup's handler does not keep the notification alive.
    popupClosed.Add([weak = weak_from_this()] {
        if (const std::shared_ptr<NotificationBase> self = weak.lock())
            self->OnPopUpClosed();
    });
}

} // namespace BrightloomLib
