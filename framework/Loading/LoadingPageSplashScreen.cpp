#include "framework/Loading/LoadingPageSplashScreen.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void LoadingPageSplashScreen::Init() {}

void LoadingPageSplashScreen::OnEnable() {
    _renderCount = 0;
    _updateCount = 0;
    // The report needs two frames that an idle loop would not otherwise run.
    _ticking.Start();
}

void LoadingPageSplashScreen::OnDisable() {
    _ticking.Stop();
}

void LoadingPageSplashScreen::OnFrameRendered() {
    if (_renderCount != -1)
        ++_renderCount;
}

void LoadingPageSplashScreen::Update() {
    if (_updateCount == -1)
        return;
    ++_updateCount;
    if (_updateCount < 1 || _renderCount < 1)
        return;
    _renderCount = -1;
    _updateCount = -1;
    _ticking.Stop();
    // Copied first: the switch it runs may assign the next transition's action.
    if (std::function<void()> report = OnRenderFirstly)
        report();
}

void LoadingPageSplashScreen::Reflect(engine::TypeBuilder<LoadingPageSplashScreen>& type) {
    type.Lookup("_renderCount", &LoadingPageSplashScreen::_renderCount)
        .Lookup("_updateCount", &LoadingPageSplashScreen::_updateCount)
        .NotReflected("OnRenderFirstly")
        .NotReflected("_ticking");
}

} // namespace BrightloomLib
