#pragma once

#include <string_view>

namespace engine {

// What the animator drives beyond the transform. A component that has an animatable property (the widget
// layer's widgets: "alpha"; sprite widgets: "spriteName") implements this, so the animator goes through the
// component's own setters, which mark it changed for redraw, rather than writing a reflected field behind its
// back. Each returns whether this component has that property; the animator offers a value to every component
// of the target object until one takes it. Called from Animator::Update on the main thread.
class IAnimatedProperties {
public:
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
    virtual bool SetAnimatedString(std::string_view property, std::string_view value) = 0;

protected:
    ~IAnimatedProperties() = default;
};

} // namespace engine
