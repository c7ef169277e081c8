/*
 * Builds a scrolling column of colour buttons from a template and keeps their frames in step with
 * the chosen colour. Init makes the copies and selects the first colour; OnDisable destroys them
 * again. A tap travels from the button through OnColorButtonClick to the page controller, and the
 * frames change when OnColorChanged is called on the column. The arrows start Fade, a routine that
 * moves the view a little each frame between the position noted in Start and a limit worked out
 * from the number of buttons.
 */
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButtonSet.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButton.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"

#include <cmath>
#include <cstdlib>

namespace gridgami {
namespace {

// One arrow click moves the view by at most 20 steps of 10, that is 200 units, over 20 frames.
constexpr int FadeSteps = 20;
constexpr float FadeStepDistance = 10.f;
// Lets the last button's frame clear the bottom of the view.
constexpr float BottomMargin = 15.f;

} // namespace

void ColorButtonSet::Reflect(engine::TypeBuilder<ColorButtonSet>& type) {
    type.Field("UIScrolView", &ColorButtonSet::UIScrolView)
        .Field("ButtonArrowUp", &ColorButtonSet::ButtonArrowUp)
        .Field("ButtonArrowDown", &ColorButtonSet::ButtonArrowDown)
        .Field("ColorButtonTemplate", &ColorButtonSet::ColorButtonTemplate)
        .Field("ColorButtonsParent", &ColorButtonSet::ColorButtonsParent)
        .Field("DrawingPage", &ColorButtonSet::DrawingPage)
        .Field("DrawingSheet", &ColorButtonSet::DrawingSheet)
        .Lookup("_startScrollPosition", &ColorButtonSet::_startScrollPosition)
        .Lookup("_grid", &ColorButtonSet::_grid)
        .NotReflected("_colorButtons");
}

void ColorButtonSet::Awake() {
    if (widgets::ScrollView* view = UIScrolView.Get())
        _grid = view->GetSceneObject().GetComponentInChildren<widgets::GridLayout>(true);
    if (BrightloomLib::UIButtonSimple* up = ButtonArrowUp.Get())
        up->Click.Add(this, &ColorButtonSet::OnArrowUpClick);
    if (BrightloomLib::UIButtonSimple* down = ButtonArrowDown.Get())
        down->Click.Add(this, &ColorButtonSet::OnArrowDownClick);
}

// Takes back the two handlers added in Awake, so the arrows do not keep handlers bound to a
// destroyed column.
void ColorButtonSet::OnDestroy() {
    if (BrightloomLib::UIButtonSimple* up = ButtonArrowUp.Get())
        up->Click.Remove(this, &ColorButtonSet::OnArrowUpClick);
    if (BrightloomLib::UIButtonSimple* down = ButtonArrowDown.Get())
        down->Click.Remove(this, &ColorButtonSet::OnArrowDownClick);
}

void ColorButtonSet::Start() {
    if (const widgets::ScrollView* view = UIScrolView.Get())
        _startScrollPosition = view->GetTransform().Position();
}

void ColorButtonSet::OnEnable() {
    StartRoutine(ResetScrollAtEndOfFrame());
}

engine::Routine ColorButtonSet::ResetScrollAtEndOfFrame() {
    // Waiting for the end of the frame lets an Init made in the same frame add its buttons before
    // the scroll is reset.
    co_await engine::EndOfFrame{};
    if (widgets::ScrollView* view = UIScrolView.Get())
        view->ResetPosition();
}

void ColorButtonSet::OnDisable() {
    Clear();
}

void ColorButtonSet::Clear() {
    for (engine::Ref<ColorButton>& button : _colorButtons) {
        if (ColorButton* live = button.Get()) {
            // The listeners go first, so a button that outlives this call for a moment can no
            // longer report a tap to the column.
            live->OnClickAction.Clear();
            BrightloomLib::SceneObjectExtendetMethods::Destroy(&live->GetSceneObject());
        }
    }
    _colorButtons.clear();
}

// Without a list the column offers all of DrawableColors; an empty list gives no buttons and
// leaves the sheet's colour as it was. Buttons are appended, so the column must have been emptied,
// as OnDisable does, before Init runs again.
void ColorButtonSet::Init(const std::optional<std::vector<GameColor>>& colorList) {
    std::vector<GameColor> colors;
    if (colorList)
        colors = *colorList;
    else
        colors.assign(DrawableColors.begin(), DrawableColors.end());
    for (GameColor color : colors) {
        engine::SceneObject* copy =
            BrightloomLib::SceneObjectExtendetMethods::AddChild(ColorButtonsParent.Get(), ColorButtonTemplate.Get());
        ColorButton* button = copy ? copy->GetComponent<ColorButton>() : nullptr;
        if (!button) {
            engine::Log::Error("The colour column '" + GetSceneObject().Path() +
                               "' has no ColorButtonTemplate with a ColorButton; it shows no colours.");
            if (copy)
                BrightloomLib::SceneObjectExtendetMethods::Destroy(copy);
            // Leaves before the sheet's colour, the arrows and the grid are touched.
            return;
        }
        button->SetColor(color);
        button->OnClickAction.Add(this, &ColorButtonSet::OnColorButtonClick);
        _colorButtons.emplace_back(button);
    }
    if (!colors.empty()) {
        // The first colour is set on the sheet directly, not through the page controller as a tap
        // is. The call after it moves the frame from the White that a fresh button assumes to this
        // colour.
        if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
            sheet->SetFigureColor(colors.front());
        OnColorChanged(colors.front());
    }
    // Exactly VisibleButtons buttons still fit, so the arrows appear from one more on. MovesScroll
    // makes the same test.
    const bool arrows = _colorButtons.size() > VisibleButtons;
    for (const engine::Ref<BrightloomLib::UIButtonSimple>& arrow : {ButtonArrowUp, ButtonArrowDown}) {
        if (BrightloomLib::UIButtonSimple* live = arrow.Get())
            live->GetSceneObject().SetActive(arrows);
    }
    if (widgets::GridLayout* grid = _grid.Get())
        grid->SetRepositionNow(true);
}

void ColorButtonSet::OnColorChanged(GameColor color) {
    for (const engine::Ref<ColorButton>& button : _colorButtons) {
        if (ColorButton* live = button.Get())
            live->OnColorChanged(color);
    }
}

void ColorButtonSet::OnModeChanged() {
    for (const engine::Ref<ColorButton>& button : _colorButtons) {
        if (ColorButton* live = button.Get())
            live->OnGameModeChanged();
    }
}

// Reports the tap to the controller and does not touch the frames itself.
void ColorButtonSet::OnColorButtonClick(GameColor color) {
    if (DrawingPageController* controller = DrawingPage.Get())
        controller->OnColorChanged(color);
}

void ColorButtonSet::OnArrowUpClick(engine::Object*, const engine::EventArgs&) {
    MovesScroll(true);
}

void ColorButtonSet::OnArrowDownClick(engine::Object*, const engine::EventArgs&) {
    MovesScroll(false);
}

void ColorButtonSet::MovesScroll(bool up) {
    if (_colorButtons.size() > VisibleButtons)
        StartRoutine(Fade(up ? -FadeSteps : FadeSteps));
}

// The sign of the distance gives the direction, negative for up, and its size the number of
// frames. The routine runs through all its steps even after the end is reached; the remaining ones
// just do not move the view.
engine::Routine ColorButtonSet::Fade(int distance) {
    const bool up = distance < 0;
    const int steps = std::abs(distance);
    const float cellHeight = _grid ? _grid->cellHeight : 0.f;
    for (int i = 0; i < steps; ++i) {
        // Fetched anew at each step, since the view may be destroyed while the routine waits for
        // the next frame.
        widgets::ScrollView* view = UIScrolView.Get();
        if (!view)
            co_return;
        if (up) {
            // The up arrow may pass the start by one step before this stops it.
            if (_startScrollPosition.y - view->GetTransform().Position().y <= 0)
                view->MoveRelative({0, -FadeStepDistance, 0});
        } else {
            // The content's height plus the margin, less the visible height. Twelve buttons of 60
            // in a view of 600 give 720 + 15 - 600 = 135, so steps of 10 from 0 end at 140, the
            // first position past it.
            const float limit =
                cellHeight * static_cast<float>(_colorButtons.size()) + BottomMargin - view->GetViewSize().y;
            const float y = view->GetTransform().LocalPosition().y;
            // Both halves must hold to stop. With a limit of 0 or more the first half decides;
            // with a limit of -100 the second does, and the view moves until y is above 80.
            if (!(y > limit && y > std::abs(limit) - 20))
                view->MoveRelative({0, FadeStepDistance, 0});
        }
        co_await engine::EndOfFrame{};
    }
}

} // namespace gridgami
