/*
 * Declares a heading component whose text goes through SetLable into the Label reference, which
 * Reflect registers under the name "Label".
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "widgets/canvas/CanvasText.h"

#include <string>

namespace BrightloomLib {

// A heading of the more-apps view.
class UIMoreGamesHeader : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UIMoreGamesHeader>& type);

    engine::Ref<widgets::CanvasText> Label;

    void SetLable(const std::string& text);
};

} // namespace BrightloomLib
