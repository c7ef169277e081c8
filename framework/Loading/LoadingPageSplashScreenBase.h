#pragma once

#include "engine/scene/Component.h"

namespace BrightloomLib {

// The loading page that covers a loading-page transition. The root component makes one instance before the
// first frame and calls Init on it.
class LoadingPageSplashScreenBase : public engine::Component {
public:
    virtual void Init() = 0;
};

} // namespace BrightloomLib
