#include "game/GameTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/Scripts/Application.h"

namespace gridgami {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Register<Application, BrightloomLib::ApplicationBase>("Application");
}

} // namespace gridgami
