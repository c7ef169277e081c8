/*
 * Writes a heading's text into its linked Label, and changes nothing while no Label is set.
 */
#include "framework/MoreGames/UIMoreGamesHeader.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void UIMoreGamesHeader::SetLable(const std::string& text) {
    if (widgets::CanvasText* label = Label.Get())
        label->Text = text;
}

void UIMoreGamesHeader::Reflect(engine::TypeBuilder<UIMoreGamesHeader>& type) {
    type.Field("Label", &UIMoreGamesHeader::Label);
}

} // namespace BrightloomLib
