#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace BrightloomLib {

// A popup on top of a page; a page's PopUps list is its stack. Page navigation needs only Close: the popup
// module adds the opening and closing slides and the popup kinds on top of this base.
class PopUpBase : public engine::Component {
public:
    // Starts closing; `onComplete` (may be empty) runs once the popup has gone, possibly in a later frame.
    virtual void Close(std::function<void()> onComplete) = 0;
};

} // namespace BrightloomLib
