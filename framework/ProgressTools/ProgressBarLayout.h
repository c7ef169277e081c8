#pragma once

namespace BrightloomLib {

// Which screen edge a progress bar runs along.
enum class ProgressBarLayout { TopOfScreen = 0, BottomOfScreen = 1 };

} // namespace BrightloomLib
