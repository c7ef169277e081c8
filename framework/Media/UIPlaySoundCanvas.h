#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "widgets/canvas/CanvasPointerHandlers.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

// Plays a click sound for a canvas button on the pointer event its trigger names. It plays the source directly,
// not through the sound player, so the player's mute switch does not silence it.
class UIPlaySoundCanvas : public engine::Component,
                          public widgets::IPointerClickHandler,
                          public widgets::IPointerDownHandler,
                          public widgets::IPointerUpHandler,
                          public widgets::IPointerEnterHandler,
                          public widgets::IPointerExitHandler {
public:
    static void Reflect(engine::TypeBuilder<UIPlaySoundCanvas>& type);

    engine::Ref<engine::AudioSource> AudioSourceClick;
    Trigger trigger = Trigger::OnClick;

    virtual void PlaySound();

    void OnPointerClick(const widgets::PointerEventData& data) override;
    void OnPointerDown(const widgets::PointerEventData& data) override;
    void OnPointerUp(const widgets::PointerEventData& data) override;
    void OnPointerEnter(const widgets::PointerEventData& data) override;
    void OnPointerExit(const widgets::PointerEventData& data) override;

private:
    void PlayOn(Trigger event);
};

} // namespace BrightloomLib
