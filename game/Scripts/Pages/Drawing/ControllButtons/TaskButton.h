#pragma once

#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Pages/UIButtonSimple.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"
#include "widgets/core/SpriteWidget.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// The picture button of one task in the task menu. A tap stores its task number as the current one before any
// handler the menu adds to ButtonSimple's Click runs. Main thread only.
class TaskButton : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TaskButton>& type);

    GameTheme Theme = GameTheme::Aircraft;
    engine::Ref<widgets::SpriteWidget> Background;
    int TaskNumber = 1;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonSimple;

    // Shows the task's picture from the theme's task atlas; Desserts shows its pictures 1 and 5 swapped.
    void UpdateSprite();
    // The picture the button of `taskNumber` in `theme` shows.
    static int PictureNumber(GameTheme theme, int taskNumber);

protected:
    // Subscribed here, when the button is created, so the menu's own handler (added when the menu is navigated
    // to) always comes after it.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClick(engine::Object* sender, const engine::EventArgs& args);
};

} // namespace gridgami
