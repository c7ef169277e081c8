#pragma once

#include "engine/input/InputAction.h"
#include "engine/math/Vector2.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace engine {

// Turns SDL events into input actions in screen pixels with the origin at the bottom left. Finger positions
// arrive normalised and are multiplied by the window size; mouse positions are flipped from SDL's top-left
// origin. Mouse events SDL synthesises from touches and touch events it synthesises from the mouse are
// dropped, so nothing is handled twice. SDL's 64-bit finger ids become small ids, the lowest free one for
// each new finger; an id freed by a lift is reused only after ReleaseLiftedFingers, so one batch of actions
// never gives two fingers the same id. Main thread.
class SdlInputTranslator {
public:
    // The window size used when an event names no window SDL knows (tests, or a window already gone); window
    // size events keep it current.
    void SetFallbackWindowSize(Vector2 size) { _fallbackSize = size; }
    Vector2 FallbackWindowSize() const { return _fallbackSize; }

    // Appends the actions `event` stands for (none for events input does not use).
    void Translate(const SDL_Event& event, std::vector<InputAction>& out);
    // Makes the ids of fingers lifted so far available again; call after a batch has been applied.
    void ReleaseLiftedFingers();

private:
    enum class SlotState { Free, Down, Lifted };
    struct FingerSlot {
        SlotState State = SlotState::Free;
        SDL_TouchID Device = 0;
        SDL_FingerID Finger = 0;
    };

    Vector2 WindowSize(std::uint32_t windowId) const;
    Vector2 MousePosition(std::uint32_t windowId, int x, int y) const;
    void TranslateFinger(const SDL_TouchFingerEvent& event, std::vector<InputAction>& out);
    int FindFinger(SDL_TouchID device, SDL_FingerID finger) const;
    int AllocateFinger(SDL_TouchID device, SDL_FingerID finger);

    // The slot index is the finger id the game sees.
    std::vector<FingerSlot> _slots;
    Vector2 _fallbackSize{1280.f, 800.f};
};

} // namespace engine
