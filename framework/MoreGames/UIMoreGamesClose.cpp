/*
 * Closes the more-apps view around the clicked object: the handler searches the parents for a
 * UIMoreGames and does nothing when there is none.
 */
#include "framework/MoreGames/UIMoreGamesClose.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/MoreGames/UIMoreGames.h"

namespace BrightloomLib {

void UIMoreGamesClose::OnPointerClick(const widgets::PointerEventData& /*data*/) {
    if (UIMoreGames* view = GetSceneObject().GetComponentInParent<UIMoreGames>())
        view->Close();
}

void UIMoreGamesClose::Reflect(engine::TypeBuilder<UIMoreGamesClose>& /*type*/) {}

} // namespace BrightloomLib
