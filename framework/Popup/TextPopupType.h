#pragma once

namespace BrightloomLib {

// How much of the screen a text popup's body takes: nearly all of it, or a centred part.
enum class TextPopupType { FullScreenPopup = 0, CenteredPopup = 1 };

} // namespace BrightloomLib
