#pragma once

namespace widgets {

// How the lines of a label line up with each other; Automatic follows each paragraph's direction (right for
// a paragraph that starts with right-to-left text).
enum class TextAlignment { Automatic, Left, Center, Right };

} // namespace widgets
