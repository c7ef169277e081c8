#pragma once

#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/UIButtonSimple.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "widgets/controls/ScrollView.h"
#include "widgets/layout/GridLayout.h"

#include <optional>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class ColorButton;
class DrawingPageController;
class DrawingSheet;

// The scrollable colour column: one cloned button per colour offered, arrows when more than five, taps handed
// to the page's controller. The column is built by Init on each visit and emptied when the set is deactivated.
// Main thread only.
class ColorButtonSet : public engine::Component {
public:
    // More buttons than this need the arrows to reach them all.
    static constexpr std::size_t VisibleButtons = 5;

    static void Reflect(engine::TypeBuilder<ColorButtonSet>& type);

    engine::Ref<widgets::ScrollView> UIScrolView;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonArrowUp;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonArrowDown;
    engine::Ref<engine::SceneObject> ColorButtonTemplate;
    engine::Ref<engine::SceneObject> ColorButtonsParent;
    engine::Ref<DrawingPageController> DrawingPage;
    engine::Ref<gridgami::DrawingSheet> DrawingSheet;

    // Adds a button per colour, in order; none gives the fourteen drawable colours. The first colour becomes
    // the sheet's and is highlighted.
    void Init(const std::optional<std::vector<GameColor>>& colorList);
    void OnColorChanged(GameColor color);
    void OnModeChanged();
    // Scrolls toward the first colours (up) or the last, 10 units a frame for 20 frames; nothing with five
    // buttons or fewer.
    void MovesScroll(bool up);

    const std::vector<engine::Ref<ColorButton>>& ColorButtons() const { return _colorButtons; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnColorButtonClick(GameColor color);
    void OnArrowUpClick(engine::Object* sender, const engine::EventArgs& args);
    void OnArrowDownClick(engine::Object* sender, const engine::EventArgs& args);
    void Clear();
    engine::Routine Fade(int distance);
    engine::Routine ResetScrollAtEndOfFrame();

    engine::Vector3 _startScrollPosition;
    engine::Ref<widgets::GridLayout> _grid;
    std::vector<engine::Ref<ColorButton>> _colorButtons;
};

} // namespace gridgami
