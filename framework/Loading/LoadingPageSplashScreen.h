#pragma once

#include "engine/runtime/TickRequest.h"
#include "framework/Loading/LoadingPageSplashScreenBase.h"

#include <functional>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Reports once per activation, through OnRenderFirstly, that it has really been drawn: in the frame update after
// the first frame rendered while it was active (normally the second frame after activation), so the heavy page
// switch happens behind a visible loading screen. Hiding it again is the navigation controller's job.
class LoadingPageSplashScreen : public LoadingPageSplashScreenBase {
public:
    static void Reflect(engine::TypeBuilder<LoadingPageSplashScreen>& type);

    // Assigned, not added, by each loading-page transition: only the latest one runs.
    std::function<void()> OnRenderFirstly;

    void Init() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnFrameRendered() override;

private:
    // Both are -1 once this activation has reported.
    int _renderCount = 0;
    int _updateCount = 0;
    engine::TickRequest _ticking;
};

} // namespace BrightloomLib
