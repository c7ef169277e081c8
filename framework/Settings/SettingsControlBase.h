#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <utility>

namespace BrightloomLib {

template <class T>
using SettingsDelegate = std::function<void(const T&)>;

// One control of the settings panel: it holds a value and reports the user's changes; keeping the value (in the
// options store, say) is the caller's business. The control reads its value before its first frame, so a caller
// sets fields and InitValue in the frame it added the control. Main thread only.
template <class T>
class SettingsControlBase : public engine::Component {
public:
    // Called with the new value each time Value is set, also when it did not change.
    SettingsDelegate<T> OnChange;

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        if (OnChange)
            OnChange(_value);
    }
    // Stores the value without calling OnChange: the value the control starts with.
    void InitValue(T value) { _value = std::move(value); }

protected:
    T _value{};
};

} // namespace BrightloomLib
