#include "widgets/WidgetTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "widgets/assets/Atlas.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"
#include "widgets/core/UIRoot.h"
#include "widgets/core/Widget.h"
#include "widgets/text/LabelWidget.h"

namespace widgets {

void RegisterWidgetTypes(engine::TypeRegistry& registry) {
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
    registry.RegisterEnum<SpriteFlip>("SpriteFlip", {{"Nothing", SpriteFlip::Nothing},
                                                     {"Horizontally", SpriteFlip::Horizontally},
                                                     {"Vertically", SpriteFlip::Vertically},
                                                     {"Both", SpriteFlip::Both}});
    registry.RegisterEnum<PanelClipping>("PanelClipping", {{"None", PanelClipping::None},
                                                           {"SoftClip", PanelClipping::SoftClip},
                                                           {"AlphaClip", PanelClipping::AlphaClip}});
    registry.RegisterEnum<TextAlignment>("TextAlignment", {{"Automatic", TextAlignment::Automatic},
                                                           {"Left", TextAlignment::Left},
                                                           {"Center", TextAlignment::Center},
                                                           {"Right", TextAlignment::Right}});
    registry.RegisterAsset<Atlas>("Atlas");

    registry.Register<UIRoot, engine::Component>("UIRoot");
    registry.Register<Panel, engine::Component>("Panel");
    registry.Register<Widget, engine::Component>("Widget");
    registry.Register<SpriteWidget, Widget>("SpriteWidget");
    registry.Register<TextureWidget, Widget>("TextureWidget");
    registry.Register<LabelWidget, Widget>("LabelWidget");
}

} // namespace widgets
