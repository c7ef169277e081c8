#pragma once

#include "engine/core/Event.h"
#include "framework/Notifications/NotifyHelperBase.h"

#include <memory>
#include <utility>
#include <vector>

namespace BrightloomLib {

// A queue of notices shown one at a time, the highest Priority first (of equals, the one queued last), that stops
// after one optional popup until ResetShowsCounter. A helper leaves the queue when it is tried; one whose
// ShowPopUp fails is dropped and the next is tried at once. When the queue stops, every helper still in it may
// release what it holds. Main thread only.
class NotifyManager {
public:
    static constexpr int MaxOptionalSequentCount = 1;

    NotifyManager() = default;
    // Lets go of the closing handlers it gave its helpers, which may outlive it.
    virtual ~NotifyManager();
    NotifyManager(const NotifyManager&) = delete;
    NotifyManager& operator=(const NotifyManager&) = delete;

    std::vector<std::shared_ptr<NotifyHelperBase>> Notifies;

    // True from a successful showing until its closing has reached the manager that showed it.
    static bool PopUpIsShowing() { return _popUpIsShowing; }

    virtual void Init();
    // Starts a showing sequence, once per manager: later calls do nothing.
    void ShowPopUps() { ShowPopUps(true); }
    virtual void ShowPopUps(bool runOnlyOnce);
    void ResetShowsCounter() { _showedOptionalSequentallyCount = 1; }

private:
    void OnHelperClosed();

    static bool _popUpIsShowing;
    int _showedOptionalSequentallyCount = 1;
    bool _isFirstPopupShown = false;
    std::vector<std::pair<std::weak_ptr<NotifyHelperBase>, engine::Subscription>> _closedHandlers;
};

} // namespace BrightloomLib
