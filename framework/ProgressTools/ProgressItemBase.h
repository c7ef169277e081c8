#pragma once

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// One star of a progress bar: lit or empty. The bar tells each star whether it is the first (always lit) or the
// last (drawn larger) before asking it to look empty.
class ProgressItemBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ProgressItemBase>& type);

    virtual void SetFill() = 0;
    // Lights the star with its zoom and its sound.
    virtual void AnimateFill() = 0;
    virtual void SetEmpty() = 0;
    virtual float GetWidth() const = 0;
    virtual float GetHeight() const = 0;

    bool IsFirst() const { return _isFirst; }
    virtual void SetIsFirst(bool value) { _isFirst = value; }
    bool IsLast() const { return _isLast; }
    virtual void SetIsLast(bool value) { _isLast = value; }

protected:
    bool _isFirst = false;
    bool _isLast = false;
};

} // namespace BrightloomLib
