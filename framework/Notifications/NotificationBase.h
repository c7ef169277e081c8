#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace BrightloomLib {

class NavigationControl;
class OptionsProviderBase;

// One news item from the maker's server. Whether the user still wants to see it is a stored flag per id
// ("notification_" + Id), cleared when the user accepts it. PopUpClosed is raised when its popup has gone.
// Main thread only.
class NotificationBase : public std::enable_shared_from_this<NotificationBase> {
public:
    static constexpr std::string_view NotificationPrefix = "notification_";
    // Set by the root at start-up; weak, so the store goes (and saves) when the root lets go of it.
    static std::weak_ptr<OptionsProviderBase> Options;

    virtual ~NotificationBase() = default;

    engine::Event<> PopUpClosed;
    std::string Type;
    std::string Id;

    virtual void OnPopUpClosed() { PopUpClosed.Raise(); }
    // Opens the notification's popup on `page`; false when no popup could be opened.
    virtual bool Show(NavigationControl& page) = 0;

    std::string NotificationId() const { return std::string(NotificationPrefix) + Id; }
    // True until DoNotShowLater; true as well without an options store.
    bool NeedShowLater() const;
    void DoNotShowLater();

protected:
    // ClosedEvent of the popup reaches OnPopUpClosed while this notification lives.
    void FollowClosing(engine::Event<>& popupClosed);
};

} // namespace BrightloomLib
