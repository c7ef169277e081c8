/*
 * Shows queued helpers one after another, the closing of one starting the search for the next.
 * Init must come before the first showing, since it subscribes to the closings. OnHelperClosed
 * passes false to ShowPopUps to get past the once-only check.
 */
#include "framework/Notifications/NotifyManager.h"

#include <algorithm>

namespace BrightloomLib {

bool NotifyManager::_popUpIsShowing = false;

NotifyManager::~NotifyManager() {
    // The handlers capture this manager, so none may stay behind on a living helper.
    for (auto& [helper, subscription] : _closedHandlers)
        if (const std::shared_ptr<NotifyHelperBase> alive = helper.lock())
            alive->PopUpClosedEvent.Remove(subscription);
}

void NotifyManager::Init() {
    _showedOptionalSequentallyCount = 1;
    for (const std::shared_ptr<NotifyHelperBase>& helper : Notifies) {
        helper->Init();
        _closedHandlers.emplace_back(helper, helper->PopUpClosedEvent.Add([this] { OnHelperClosed(); }));
    }
}

void NotifyManager::OnHelperClosed() {
    _popUpIsShowing = false;
    ShowPopUps(false);
}

void NotifyManager::ShowPopUps(bool runOnlyOnce) {
    if (runOnlyOnce && _isFirstPopupShown)
        return;
    _isFirstPopupShown = true;
    // A failed showing tries the next candidate; looping rather than recursing keeps a long queue of failures flat.
    while (true) {
        auto picked = Notifies.end();
        for (auto helper = Notifies.begin(); helper != Notifies.end(); ++helper)
            if ((*helper)->NeedShowPopUp() && (picked == Notifies.end() || (*helper)->Priority >= (*picked)->Priority))
                picked = helper;
        // The count starts at 1 with a limit of 1: 1 > 1 is false, so an optional popup may open
        // and raises the count to 2. After its closing, 2 > 1 ends the sequence.
        if (picked == Notifies.end() || _showedOptionalSequentallyCount > MaxOptionalSequentCount) {
            // Copied: a helper releasing its resources may change the queue.
            const std::vector<std::shared_ptr<NotifyHelperBase>> remaining = Notifies;
            for (const std::shared_ptr<NotifyHelperBase>& helper : remaining)
                helper->UnloadResoursesIfNotShowed();
            return;
        }
        const std::shared_ptr<NotifyHelperBase> helper = *picked;
        // Removed before the showing, while the iterator is still valid; the local copy keeps the
        // helper alive.
        Notifies.erase(picked);
        if (!helper->ShowPopUp()) {
            _popUpIsShowing = false;
            continue;
        }
        _popUpIsShowing = true;
        if (helper->Status == NotifyStatus::Optional)
            ++_showedOptionalSequentallyCount;
        return;
    }
}

} // namespace BrightloomLib
