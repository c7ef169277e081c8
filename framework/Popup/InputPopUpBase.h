#pragma once

#include "framework/Popup/TextPopUpBase.h"

#include <string>

namespace BrightloomLib {

// A text popup with a single-line text field.
class InputPopUpBase : public TextPopUpBase {
public:
    static void Reflect(engine::TypeBuilder<InputPopUpBase>& type);

    // Keeps OK untappable while the field is empty.
    bool BlockOkButtonIfEmpty = false;

    virtual std::string InputText() const = 0;
    // The text the field shows while empty.
    virtual void SetPlaceholder(const std::string& text) = 0;
};

} // namespace BrightloomLib
