#pragma once

#include "engine/core/EventArgs.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// The one thing every tappable control of the app raises: Click, with the button as sender. The rest of the app
// subscribes to Click only; HandleUsersAction raises it without a touch. Main thread only.
class UIButtonSimpleBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UIButtonSimpleBase>& type);

    engine::EventHandler Click;

    virtual void HandleUsersAction();
};

} // namespace BrightloomLib
