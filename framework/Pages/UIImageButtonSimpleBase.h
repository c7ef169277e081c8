#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Shows a button pressed while it is held. It lets go when deactivated and when the app resumes from a pause,
// so a button never stays drawn pressed after the release went unheard.
class UIImageButtonSimpleBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UIImageButtonSimpleBase>& type);

    // Resize the sprite to the source pixels of the sprite it switches to.
    bool SetSourceSize = false;
    std::string PressedSpriteName;
    // Empty: the sprite's own at the first frame.
    std::string NormalSpriteName;

    virtual void OnPress(bool /*pressed*/) {}

protected:
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
};

} // namespace BrightloomLib
