#include "framework/FrameworkTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Timer/DispatcherTimer.h"

namespace BrightloomLib {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    registry.Register<DispatcherTimer, engine::Component>("DispatcherTimer");
    registry.Register<Storyboard, engine::Component>("Storyboard");
}

} // namespace BrightloomLib
