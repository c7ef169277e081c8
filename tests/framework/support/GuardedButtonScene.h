#pragma once

#include "engine/input/InputScript.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/UIButtonLockable.h"
#include "widgets/input/UIEventSystem.h"

#include <functional>
#include <map>
#include <string>

namespace BrightloomLib::testing {

// A live engine (one per scene: make one per table case) with every framework type registered, a 1920 x 1200 screen
// seen by a main camera, a UIRoot (one widget unit is one pixel, the origin at the screen centre) carrying a panel, the
// pointer dispatcher, and guarded buttons made on request. At() places input in the frame that ends exactly at a given
// time, so holds are measured to the millisecond whatever the frame rate.
class GuardedButtonScene {
public:
    static constexpr int Width = 1920;
    static constexpr int Height = 1200;
    static constexpr double Frame = 1.0 / 60;

    struct Clicks {
        int Count = 0;
        // Clicks raised while no finger and no mouse button was down.
        int WithPointerUp = 0;
    };

    GuardedButtonScene();
    ~GuardedButtonScene();
    GuardedButtonScene(const GuardedButtonScene&) = delete;
    GuardedButtonScene& operator=(const GuardedButtonScene&) = delete;

    // A 200 x 200 button object centred on screen pixel (x, y) with a widget that keeps its collider in size;
    // `scale` is its own local scale.
    engine::SceneObject& AddButtonObject(const std::string& name, float x, float y, float scale = 1.f);
    // A guarded button there with BannerTemplate, counting its clicks in clicks[name].
    UIButtonLockable& AddButton(const std::string& name, float x, float y, float scale = 1.f);
    void CountClicks(UIButtonSimpleBase& button);
    // The framework banner's template under the inactive Templates object: a panel (unless left out), a
    // background, and Text holding the seconds and suffix sprites.
    engine::SceneObject& FrameworkBannerTemplate(const std::string& name, bool withPanel = true);
    // Banners active in the live scene, wherever they hang; the inactive templates never count.
    int BannerCount();

    // Runs frames up to `seconds - Frame`, then queues `action` and runs the frame that ends at `seconds`, which
    // is the frame that sees it.
    void At(double seconds, const std::function<void()>& action);
    // Runs frames up to `seconds`.
    void Until(double seconds);

    engine::Engine TheEngine;
    engine::InputScript Script;
    widgets::UIEventSystem Pointers{TheEngine};
    engine::SceneObject* Root = nullptr;
    engine::SceneObject* Templates = nullptr;
    // A framework banner template with everything it needs.
    engine::SceneObject* BannerTemplate = nullptr;
    std::map<std::string, Clicks> clicks;
    double now = 0;
};

} // namespace BrightloomLib::testing
