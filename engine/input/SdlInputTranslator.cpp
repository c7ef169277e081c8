/*
 * Each SDL event becomes zero or more actions appended to the caller's vector, in the order they
 * are to be applied. Translate switches on the event type, passes finger events to
 * TranslateFinger, and maps keys and buttons through two free functions whose None and -1 results
 * drop the event. Fingers live in _slots: a touch takes a slot, a lift marks it, and
 * ReleaseLiftedFingers frees it between batches. Positions are computed from the window size at
 * translation time, or from _fallbackSize when the window cannot be found.
 */
#include "engine/input/SdlInputTranslator.h"

namespace engine {
namespace {

Key KeyFromSdl(SDL_Keycode code) {
    // The offset works because SDL's letter codes are consecutive, and it needs Key to list its
    // letters in the same unbroken order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    // The same offset for the digits of the main row. Keypad digits have codes outside this range
    // and end as Key::None.
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    switch (code) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this code, so it acts as Escape.
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    // On layouts where + is shifted '=', the key is reported as '='.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return Key::Minus;
    default:
        return Key::None;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the game reads left 0, right 1, middle 2. Others: -1.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

void SdlInputTranslator::Translate(const SDL_Event& event, std::vector<InputAction>& out) {
    using K = InputAction::Kind;
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateFinger(event.tfinger, out);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            out.push_back(InputAction::Make(K::MouseMove, 0,
                                            MousePosition(event.motion.windowID, event.motion.x, event.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = ButtonFromSdl(event.button.button);
        // Tested before anything is appended, so a button without a mapping does not even produce
        // a move.
        if (event.button.which == SDL_TOUCH_MOUSEID || button < 0)
            break;
        // The press or release below is made without a position, so a move goes first to put the
        // pointer where the click happened, even if no motion event came before it.
        out.push_back(
            InputAction::Make(K::MouseMove, 0, MousePosition(event.button.windowID, event.button.x, event.button.y)));
        out.push_back(InputAction::Make(event.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, button));
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // With a flipped wheel SDL reports the amounts negated; multiplying by -1 undoes that,
            // so a preciseY of -0.5 becomes 0.5.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            out.push_back(InputAction::Make(K::Scroll, 0, Vector2(event.wheel.preciseX, event.wheel.preciseY) * sign));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // This is the keycode of the current layout, not the physical scancode: Key::A is the key
        // that types an a, wherever it sits.
        const Key key = KeyFromSdl(event.key.keysym.sym);
        // Auto-repeat is not a new press.
        if (key == Key::None || event.key.repeat)
            break;
        out.push_back(InputAction::ForKey(event.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, key));
        break;
    }
    case SDL_TEXTINPUT:
        // SDL sends typed text as UTF-8, apart from the key events, so typing one letter can give
        // both a KeyDown and a text action.
        out.push_back(InputAction::ForText(event.text.text));
        break;
    case SDL_WINDOWEVENT:
        // SIZE_CHANGED also reports sizes set through SDL calls, which SDL_WINDOWEVENT_RESIZED
        // leaves out. data1 is the width and data2 the height.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            _fallbackSize = Vector2(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
        // Releases that happen while another window has focus never reach us; without this a key would stick.
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            out.push_back(InputAction::Make(K::ReleaseAll));
        break;
    default:
        break;
    }
}

void SdlInputTranslator::TranslateFinger(const SDL_TouchFingerEvent& event, std::vector<InputAction>& out) {
    using K = InputAction::Kind;
    if (event.touchId == SDL_MOUSE_TOUCHID)
        return;
    const Vector2 size = WindowSize(event.windowID);
    // SDL's normalised y grows downwards, hence 1 - y: in a 1280 x 800 window the finger at (0.25,
    // 0.25) lands at (320, 600).
    const Vector2 position(event.x * size.x, (1.f - event.y) * size.y);
    int id = FindFinger(event.touchId, event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger that is still down keeps its id instead of taking another
        // slot.
        if (id < 0)
            id = AllocateFinger(event.touchId, event.fingerId);
        out.push_back(InputAction::Make(K::TouchDown, id, position));
        return;
    }
    // Motion or lift of a finger that went down before we listened.
    if (id < 0)
        return;
    // A lift also passes here, so its last position is delivered as a move before the TouchUp,
    // which carries only the id.
    out.push_back(InputAction::Make(K::TouchMove, id, position));
    if (event.type == SDL_FINGERUP) {
        out.push_back(InputAction::Make(K::TouchUp, id));
        // FindFinger matches only Down slots, so if SDL reuses this finger id in the same batch,
        // the new touch gets a slot of its own.
        _slots[static_cast<std::size_t>(id)].State = SlotState::Lifted;
    }
}

// Slots are reset in place, not erased: erasing would shift the later indices and so change the
// ids of fingers still on the screen.
void SdlInputTranslator::ReleaseLiftedFingers() {
    for (FingerSlot& slot : _slots)
        if (slot.State == SlotState::Lifted)
            slot = FingerSlot{};
}

int SdlInputTranslator::FindFinger(SDL_TouchID device, SDL_FingerID finger) const {
    // Both ids must match, because a finger id identifies a finger only within its touch device.
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].State == SlotState::Down && _slots[i].Device == device && _slots[i].Finger == finger)
            return static_cast<int>(i);
    return -1;
}

int SdlInputTranslator::AllocateFinger(SDL_TouchID device, SDL_FingerID finger) {
    std::size_t index = 0;
    // Lifted slots are passed over as well: with slots Down, Lifted, Free the new finger gets id
    // 2, and with no Free slot the vector grows by one.
    while (index < _slots.size() && _slots[index].State != SlotState::Free)
        ++index;
    if (index == _slots.size())
        _slots.emplace_back();
    _slots[index] = FingerSlot{SlotState::Down, device, finger};
    return static_cast<int>(index);
}

Vector2 SdlInputTranslator::WindowSize(std::uint32_t windowId) const {
    // SDL window ids start at 1, so 0 means no window and skips the lookup.
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int width = 0;
        int height = 0;
        // This size is in the same units as SDL's mouse coordinates, which the flip in
        // MousePosition depends on.
        SDL_GetWindowSize(window, &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    return _fallbackSize;
}

Vector2 SdlInputTranslator::MousePosition(std::uint32_t windowId, int x, int y) const {
    // Pixel rows count from the bottom: SDL's top row y = 0 becomes height - 1.
    return {static_cast<float>(x), WindowSize(windowId).y - 1.f - static_cast<float>(y)};
}

} // namespace engine
