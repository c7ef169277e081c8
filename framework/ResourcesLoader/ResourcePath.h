#pragma once

#include <string>
#include <string_view>

namespace BrightloomLib {

// Parts of a resource path ('/' separators), as the loaders name and look up assets by them. Pure functions.
struct ResourcePath {
    // "Graphics/Tasks" for "Graphics/Tasks/task_1.png"; empty for a bare name.
    static std::string_view DirectoryName(std::string_view path);
    // "task_1" for "Graphics/Tasks/task_1.png" and for "Graphics/Tasks/task_1".
    static std::string_view FileNameWithoutExtension(std::string_view path);
    // The directory, '/' and the file name without extension: the path less its extension (a bare name stays bare).
    static std::string WithoutExtension(std::string_view path);
    static std::string ToLower(std::string_view text);
};

} // namespace BrightloomLib
