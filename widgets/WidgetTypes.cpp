/*
 * Describes the widget library to the engine's type registry: the enums with a text name for each
 * value, the atlas as an asset type, and the component classes with the base each one extends.
 * Everything goes into the registry that is passed in; no state is kept here. The names are
 * separate string literals, so renaming a C++ class or enumerator does not change the name it is
 * registered under.
 */
#include "widgets/WidgetTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "widgets/assets/Atlas.h"
#include "widgets/canvas/Canvas.h"
#include "widgets/canvas/CanvasEventSystem.h"
#include "widgets/canvas/CanvasImage.h"
#include "widgets/canvas/CanvasText.h"
#include "widgets/controls/DragScrollView.h"
#include "widgets/controls/ImageButton.h"
#include "widgets/controls/ScrollView.h"
#include "widgets/controls/Slider.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/Toggle.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"
#include "widgets/core/UIRoot.h"
#include "widgets/core/Widget.h"
#include "widgets/layout/GridLayout.h"
#include "widgets/layout/WidgetAnchor.h"
#include "widgets/layout/WidgetContainer.h"
#include "widgets/layout/WidgetStretch.h"
#include "widgets/text/LabelWidget.h"
#include "widgets/tweens/AlphaTween.h"
#include "widgets/tweens/SpringPosition.h"

namespace widgets {

// A new widget type needs its own line here, and so does an enum that should be known by name. In
// this list each widget base class comes before the classes that name it as their base; keep that
// order when adding to it.
void RegisterWidgetTypes(engine::TypeRegistry& registry) {
    // Every text name is paired with its enumerator and not with a position, so reordering the C++
    // enum does not shift the names.
    registry.RegisterEnum<WidgetPivot>("WidgetPivot", {{"TopLeft", WidgetPivot::TopLeft},
                                                       {"Top", WidgetPivot::Top},
                                                       {"TopRight", WidgetPivot::TopRight},
                                                       {"Left", WidgetPivot::Left},
                                                       {"Center", WidgetPivot::Center},
                                                       {"Right", WidgetPivot::Right},
                                                       {"BottomLeft", WidgetPivot::BottomLeft},
                                                       {"Bottom", WidgetPivot::Bottom},
                                                       {"BottomRight", WidgetPivot::BottomRight}});
    registry.RegisterEnum<SpriteType>(
        "SpriteType", {{"Simple", SpriteType::Simple}, {"Sliced", SpriteType::Sliced}, {"Tiled", SpriteType::Tiled}});
    // The value for no flip is called "Nothing" here, whereas the clipping, sorting and stretch
    // enums below use "None"; the two words are not interchangeable.
    registry.RegisterEnum<SpriteFlip>("SpriteFlip", {{"Nothing", SpriteFlip::Nothing},
                                                     {"Horizontally", SpriteFlip::Horizontally},
                                                     {"Vertically", SpriteFlip::Vertically},
                                                     {"Both", SpriteFlip::Both}});
    registry.RegisterEnum<PanelClipping>("PanelClipping", {{"None", PanelClipping::None},
                                                           {"SoftClip", PanelClipping::SoftClip},
                                                           {"AlphaClip", PanelClipping::AlphaClip}});
    // "Left", "Center" and "Right" also occur in WidgetPivot and AnchorSide. Names only have to be
    // distinct within their own enum, since each list belongs to one C++ type.
    registry.RegisterEnum<TextAlignment>("TextAlignment", {{"Automatic", TextAlignment::Automatic},
                                                           {"Left", TextAlignment::Left},
                                                           {"Center", TextAlignment::Center},
                                                           {"Right", TextAlignment::Right}});
    // The enum is nested in GridLayout, and its registered name carries "Grid" in place of that
    // scope. The other nested enums below are named in the same way, with a word from their owner
    // in front.
    registry.RegisterEnum<GridLayout::Arrangement>("GridArrangement",
                                                   {{"Horizontal", GridLayout::Arrangement::Horizontal},
                                                    {"Vertical", GridLayout::Arrangement::Vertical},
                                                    {"CellSnap", GridLayout::Arrangement::CellSnap}});
    // "Horizontal" and "Vertical" are listed for the arrangement too, but there they map to values
    // of a different enum.
    registry.RegisterEnum<GridLayout::Sorting>("GridSorting", {{"None", GridLayout::Sorting::None},
                                                               {"Alphabetic", GridLayout::Sorting::Alphabetic},
                                                               {"Horizontal", GridLayout::Sorting::Horizontal},
                                                               {"Vertical", GridLayout::Sorting::Vertical},
                                                               {"Custom", GridLayout::Sorting::Custom}});
    // Registered as "ScrollMovement", since plain "Movement" would not say which class it belongs
    // to.
    registry.RegisterEnum<ScrollView::Movement>("ScrollMovement",
                                                {{"Horizontal", ScrollView::Movement::Horizontal},
                                                 {"Vertical", ScrollView::Movement::Vertical},
                                                 {"Unrestricted", ScrollView::Movement::Unrestricted}});
    // Each name gives both the start and the end, so the two directions along one axis stay apart.
    registry.RegisterEnum<Slider::Direction>("SliderDirection", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                                 {"RightToLeft", Slider::Direction::RightToLeft},
                                                                 {"BottomToTop", Slider::Direction::BottomToTop},
                                                                 {"TopToBottom", Slider::Direction::TopToBottom}});
    // Here the registered name shortens the owner: WidgetStretch::Style becomes "StretchStyle", so
    // searching for the C++ name will not find the string.
    registry.RegisterEnum<WidgetStretch::Style>(
        "StretchStyle", {{"None", WidgetStretch::Style::None},
                         {"Horizontal", WidgetStretch::Style::Horizontal},
                         {"Vertical", WidgetStretch::Style::Vertical},
                         {"Both", WidgetStretch::Style::Both},
                         {"BasedOnHeight", WidgetStretch::Style::BasedOnHeight},
                         {"FillKeepingRatio", WidgetStretch::Style::FillKeepingRatio},
                         {"FitInternalKeepingRatio", WidgetStretch::Style::FitInternalKeepingRatio}});
    // Has the same nine names as WidgetPivot in another order. They are separate types, so a value
    // of one cannot be passed as the other, and a name added to one list does not appear in the
    // other.
    registry.RegisterEnum<WidgetAnchor::Side>("AnchorSide", {{"BottomLeft", WidgetAnchor::Side::BottomLeft},
                                                             {"Left", WidgetAnchor::Side::Left},
                                                             {"TopLeft", WidgetAnchor::Side::TopLeft},
                                                             {"Top", WidgetAnchor::Side::Top},
                                                             {"TopRight", WidgetAnchor::Side::TopRight},
                                                             {"Right", WidgetAnchor::Side::Right},
                                                             {"BottomRight", WidgetAnchor::Side::BottomRight},
                                                             {"Bottom", WidgetAnchor::Side::Bottom},
                                                             {"Center", WidgetAnchor::Side::Center}});
    // The atlas is registered through the asset call, without a base class, unlike the components
    // below.
    registry.RegisterAsset<Atlas>("Atlas");

    // The second template argument is the direct base. UIRoot, Panel and Widget each extend
    // engine::Component, so none of them is a kind of another.
    registry.Register<UIRoot, engine::Component>("UIRoot");
    registry.Register<Panel, engine::Component>("Panel");
    registry.Register<Widget, engine::Component>("Widget");
    // These three name Widget as their base and not engine::Component, which records them as kinds
    // of Widget.
    registry.Register<SpriteWidget, Widget>("SpriteWidget");
    registry.Register<TextureWidget, Widget>("TextureWidget");
    registry.Register<LabelWidget, Widget>("LabelWidget");

    registry.Register<WidgetContainer, engine::Component>("WidgetContainer");
    // GridLayout is the one class here that extends WidgetContainer. The stretch and anchor
    // components below are not containers and hang directly from engine::Component.
    registry.Register<GridLayout, WidgetContainer>("GridLayout");
    registry.Register<WidgetStretch, engine::Component>("WidgetStretch");
    registry.Register<WidgetAnchor, engine::Component>("WidgetAnchor");
    registry.Register<SpringPosition, engine::Component>("SpringPosition");
    registry.Register<AlphaTween, engine::Component>("AlphaTween");
    registry.Register<ScrollView, engine::Component>("ScrollView");
    // DragScrollView is registered beside ScrollView and not beneath it, so it does not count as a
    // kind of ScrollView.
    registry.Register<DragScrollView, engine::Component>("DragScrollView");
    registry.Register<Toggle, engine::Component>("Toggle");
    registry.Register<Slider, engine::Component>("Slider");
    registry.Register<ImageButton, engine::Component>("ImageButton");
    registry.Register<TextInput, engine::Component>("TextInput");

    // The canvas classes build on types registered above, so they come after them: Canvas is a
    // UIRoot.
    registry.Register<Canvas, UIRoot>("Canvas");
    // The longest chain in the list: CanvasText is a LabelWidget, which is a Widget, which is an
    // engine::Component.
    registry.Register<CanvasText, LabelWidget>("CanvasText");
    // Extends Widget directly, so it is neither a SpriteWidget nor a TextureWidget.
    registry.Register<CanvasImage, Widget>("CanvasImage");
    registry.Register<CanvasEventSystem, engine::Component>("CanvasEventSystem");
}

} // namespace widgets
