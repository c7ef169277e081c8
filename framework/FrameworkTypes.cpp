#include "framework/FrameworkTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Input/PointerManipulationReporterBase.h"
#include "framework/Media/UIPlaySoundCanvas.h"
#include "framework/Timer/DispatcherTimer.h"

namespace BrightloomLib {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    registry.Register<DispatcherTimer, engine::Component>("DispatcherTimer");
    registry.Register<Storyboard, engine::Component>("Storyboard");
    registry.Register<PointerManipulationReporterBase, engine::Component>("PointerManipulationReporterBase");
    registry.RegisterEnum<Trigger>("Trigger", {{"OnClick", Trigger::OnClick},
                                               {"OnMouseOver", Trigger::OnMouseOver},
                                               {"OnMouseOut", Trigger::OnMouseOut},
                                               {"OnPress", Trigger::OnPress},
                                               {"OnRelease", Trigger::OnRelease}});
    registry.Register<UIPlaySoundCanvas, engine::Component>("UIPlaySoundCanvas");
}

} // namespace BrightloomLib
