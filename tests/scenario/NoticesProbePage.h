#pragma once

#include "framework/Pages/PageBase.h"

namespace gridgami::testing {

// Stands in for the mode menu: once the app has started it asks the root's PromoNotifyManager to show its
// notices, as the mode menu does when it has appeared. While the news is still on its way it waits for it,
// sleeping a little each frame, so a scenario on the virtual clock sees the news whatever the machine's speed.
class NoticesProbePage : public BrightloomLib::PageBase {
public:
    void OnNavigatedToCompleted() override;

protected:
    void Update() override;

private:
    bool _arrived = false;
    bool _asked = false;
};

} // namespace gridgami::testing
