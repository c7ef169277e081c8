#pragma once

#include "framework/NativePlugins/NativePluginFactory.h"
#include "framework/Notifications/NotifyHelperBase.h"

#include <memory>

namespace BrightloomLib {

class OptionsProviderBase;

// The rate-this-app prompt, queued in the root's PromoNotifyManager: from the fourth launch on, until the user
// has said Yes or Cancel (Later asks again at the next launch), and only where store pages lead anywhere. The
// popup is a copy of the root's RateUsTemplate; Yes is behind the child lock. Once the popup has closed, or the
// queue stopped without it, the template is let go for the rest of the run. Main thread only.
class RateThisAppHelper : public NotifyHelperBase, public std::enable_shared_from_this<RateThisAppHelper> {
public:
    static constexpr int FirstPromptLaunch = 4;

    explicit RateThisAppHelper(std::shared_ptr<OptionsProviderBase> options);

    void Init() override;
    // False (logged) when no popup could be made from the template.
    bool ShowPopUp() override;
    bool NeedShowPopUp() override;
    void UnloadResoursesIfNotShowed() override { ReleaseResources(); }

private:
    void ReleaseResources();
    void Answer(bool askAgain);

    NativePluginFactory _nativePlugin;
    // Weak: the root decides when the store goes.
    std::weak_ptr<OptionsProviderBase> _options;
};

} // namespace BrightloomLib
