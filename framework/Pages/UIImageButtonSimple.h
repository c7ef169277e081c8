#pragma once

#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "framework/Pages/UIImageButtonSimpleBase.h"
#include "widgets/assets/Atlas.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/input/IPointerHandler.h"

namespace BrightloomLib {

// Swaps the sprite widget on its own object between NormalSpriteName and PressedSpriteName as the toolkit
// reports the press and the release. Without a sprite widget it logs once, before the first frame, and does
// nothing.
class UIImageButtonSimple : public UIImageButtonSimpleBase, public widgets::IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<UIImageButtonSimple>& type);

    engine::AssetRef<widgets::Atlas> Atlas;
    engine::Ref<widgets::SpriteWidget> TargetUiSprite;

    void OnPress(bool pressed) override;

protected:
    void Start() override;
};

} // namespace BrightloomLib
