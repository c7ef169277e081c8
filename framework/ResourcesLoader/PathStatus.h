#pragma once

namespace BrightloomLib {

// What the legacy loader made of its source path. The numbers are stored in scenes.
enum class PathStatus { EmptyPath = 0, CorrectPath = 1, FileDoesNotExist = 2, OutsideOfResources = 3 };

} // namespace BrightloomLib
