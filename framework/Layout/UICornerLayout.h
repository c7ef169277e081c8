#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "framework/Layout/ScaleMode.h"
#include "framework/Layout/UICornerLayoutBase.h"

namespace widgets {
class Panel;
class Widget;
} // namespace widgets

namespace BrightloomLib {

// The corner layout of the widget toolkit: sizes the widget on its object to DefaultSize and places it
// DefaultMarginSize from the chosen corner of its parent area (ParentWidget, else ParentPanel, else the
// screen), both scaled from StandardScreenSizes by ScaleMode, with the parent's centre as the origin. The
// middle positions sit at half the parent's height. Then it sizes the object's box collider as
// ColliderExtensionMode says.
class UICornerLayout : public UICornerLayoutBase {
public:
    static void Reflect(engine::TypeBuilder<UICornerLayout>& type);

    engine::Ref<widgets::Panel> ParentPanel;
    engine::Ref<widgets::Widget> ParentWidget;
    engine::Ref<widgets::Widget> BaseWidget;
    engine::Vector2 StandardScreenSizes{648.f, 388.f};
    engine::Vector2 DefaultSize{46.f, 46.f};
    BrightloomLib::ScaleMode ScaleMode = BrightloomLib::ScaleMode::MinOfWidthAndHeight;

    void Redraw() override;
    // The coefficient of the last Redraw.
    float ScaleCoefficient() const { return _scaleCoeff; }

protected:
    void Awake() override;

private:
    float FindScaleCoefficient() const;
    engine::Vector2 ParentSize() const;
    void ExtendCollider(engine::Vector2 margin);

    float _scaleCoeff = 0.f;
    engine::Ref<widgets::Widget> _widget;
};

} // namespace BrightloomLib
