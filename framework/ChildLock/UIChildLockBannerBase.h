#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

class UIButtonLockableBase;

// The balloon shown beside a held guarded button, telling the parent to keep holding. There is at most one; the
// guarded buttons drive it through the four operations below. After Finish it waits, fades and destroys its own
// object, after which the buttons' shared reference reads empty. A banner catches no pointer.
class UIChildLockBannerBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UIChildLockBannerBase>& type);

    // Attaches to `button` and appears.
    virtual void Show(UIButtonLockableBase& button) = 0;
    // Moves to another guarded button.
    virtual void Reattach(UIButtonLockableBase& button) = 0;
    // Appears again for the button it already belongs to.
    virtual void Restart(UIButtonLockableBase& button) = 0;
    // The button was released: the hide sequence begins.
    virtual void Finish() = 0;

    // Why a banner made from this object could not show ("has no panel"), or empty when it can. Asked of a
    // template before it is copied, so it must not rely on anything its own Awake prepares.
    virtual std::string UnusableReason() const { return {}; }
};

} // namespace BrightloomLib
