/*
 * Brings the main scene to the point where the drawing page is open, and gives tests the page's
 * components and the screen position of a sheet cell. Opening is indirect: a hook on the entry
 * point's AppStarted navigates to the page, and Open then lets time pass and asserts that the page
 * is active. The accessors look their object up by scene path at each call, so nothing cached here
 * can outlive a visit.
 */
#include "tests/scenario/DrawingPageHarness.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/PageBase.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButtonSet.h"
#include "game/Scripts/Pages/Drawing/DrawingPage.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"

#include <stdexcept>

namespace gridgami::test {

void DrawingPageHarness::Open(const engine::Boxed& arg, BrightloomLib::TasksManagerBase* manager) {
    ASSERT_TRUE(LoadMainScene());
    BrightloomLib::EntryPointBase* root = BrightloomLib::EntryPointBase::Current.Get();
    ASSERT_NE(root, nullptr);
    DrawingPage* page = &Page();
    // Set before the navigation, so the page already has this manager when it opens.
    if (manager)
        page->SetTasksManager(manager);
    // The earlier handler is moved into the new one and runs first, so the game's own start work
    // comes before the navigation. The lambda is mutable because it flips its own latch, which
    // keeps a second AppStarted from navigating again.
    root->AppStarted = [previous = std::move(root->AppStarted),
                        link = engine::Ref<BrightloomLib::PageBase>(static_cast<BrightloomLib::PageBase*>(page)), arg,
                        opened = false]() mutable {
        if (previous)
            previous();
        BrightloomLib::NavigationControllerBase* navigation = BrightloomLib::EntryPointBase::NavigationController.get();
        if (opened || !link || !navigation)
            return;
        opened = true;
        navigation->NavitageTo(link->GetLink(), arg);
    };
    // As long as the scripts give it: the start page loads, then the loading page's transition ends.
    Wait(3);
    ASSERT_TRUE(Active("Root/DrawingPage"));
}

void DrawingPageHarness::Reopen(const engine::Boxed& arg) {
    ASSERT_FALSE(Active("Root/DrawingPage"));
    BrightloomLib::NavigationControllerBase* navigation = BrightloomLib::EntryPointBase::NavigationController.get();
    ASSERT_NE(navigation, nullptr);
    navigation->NavitageTo(Page().GetLink(), arg);
    Wait(2);
    ASSERT_TRUE(Active("Root/DrawingPage"));
}

engine::Vector2 DrawingPageHarness::Cell(int h, int v) const {
    const engine::Transform& sheet = Sheet().GetTransform();
    // The sheet's origin is its middle, and the half added moves from a cell's corner to its
    // centre. With 4 cells across, h = 0 would give -1.5 cell sizes and h = 3 would give 1.5.
    // Dividing by 2.f keeps the half when the count is odd.
    const float x = (static_cast<float>(h) - DrawingSheet::CellCountH / 2.f + 0.5f) * DrawingSheet::CellSize;
    const float y = (static_cast<float>(v) - DrawingSheet::CellCountV / 2.f + 0.5f) * DrawingSheet::CellSize;
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(sheet.TransformPoint({x, y, 0}));
    return {screen.x, screen.y};
}

namespace {

template <class T>
T& Component(engine::SceneObject& object) {
    T* component = object.GetComponent<T>();
    // Throws instead of asserting, because a gtest ASSERT needs a function that returns void and
    // the accessors must return a reference.
    if (!component)
        throw std::runtime_error(object.Path() + " has no such component");
    return *component;
}

} // namespace

DrawingPage& DrawingPageHarness::Page() const {
    return Component<DrawingPage>(Object("Root/DrawingPage"));
}

DrawingPageController& DrawingPageHarness::Controller() const {
    return Component<DrawingPageController>(Object("Root/DrawingPage"));
}

DrawingSheet& DrawingPageHarness::Sheet() const {
    return Component<DrawingSheet>(Object("Root/DrawingPage/DrawingBoard/Board/MainBackground/Sheet"));
}

ColorButtonSet& DrawingPageHarness::Colors() const {
    return Component<ColorButtonSet>(Object("Root/DrawingPage"));
}

MouseController& DrawingPageHarness::Board() const {
    return Component<MouseController>(Object("Root/DrawingPage/DrawingBoard/Board"));
}

} // namespace gridgami::test
