#pragma once

#include "engine/core/EventArgs.h"
#include "engine/runtime/TickRequest.h"
#include "engine/scene/Component.h"
#include "framework/Animations/SimpleAnimationBase.h"

#include <memory>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Advances its animations every frame and raises Completed in the frame after the last one delivered its final
// value; then it removes itself. A storyboard is used once.
class Storyboard : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Storyboard>& type);

    std::vector<std::shared_ptr<SimpleAnimationBase>> Children;
    bool IsEnabled = false;
    bool IsDestroyOnStop = true;
    engine::EventHandler Completed;

    void Begin();
    // Stops without raising Completed.
    void Stop();

protected:
    virtual void OnCompleted();
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TickRequest _ticking;
};

} // namespace BrightloomLib
