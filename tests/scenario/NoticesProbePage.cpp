/*
 * Asks for pop-up notices once, after the page has been reached and the news fetch is over, then
 * logs whether one is showing.
 */
#include "tests/scenario/NoticesProbePage.h"

#include "engine/core/Log.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Notifications/NewsHelper.h"
#include "framework/Notifications/NotifyManager.h"

#include <chrono>
#include <thread>

namespace gridgami::testing {

void NoticesProbePage::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    _arrived = true;
}

void NoticesProbePage::Update() {
    PageBase::Update();
    if (!_arrived || _asked)
        return;
    if (BrightloomLib::NewsHelper::Instance()->IsFetching()) {
        // Gives the fetch some real time before the next Update checks again.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return;
    }
    // Set even when there is no entry point to ask, so the result is logged just once.
    _asked = true;
    if (BrightloomLib::EntryPointBase* root = BrightloomLib::EntryPointBase::Current.Get())
        root->PromoNotifyManager->ShowPopUps();
    engine::Log::Info(BrightloomLib::NotifyManager::PopUpIsShowing() ? "NoticesProbePage: a notice is showing"
                                                                     : "NoticesProbePage: nothing is showing");
}

} // namespace gridgami::testing
