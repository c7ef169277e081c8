/*
 * Splits resource paths at the last '/' and the last dot of the file name, by text alone and
 * without touching a file system. DirectoryName and FileNameWithoutExtension return views into
 * their argument, which must outlive them; WithoutExtension joins the two into a string of its
 * own.
 */
#include "framework/ResourcesLoader/ResourcePath.h"

namespace BrightloomLib {

std::string_view ResourcePath::DirectoryName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view ResourcePath::FileNameWithoutExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The dot is searched for after the last slash, so "v1.2/icon" keeps its folder intact, and
    // only the last one counts: "a.b.png" gives "a.b".
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    return name;
}

std::string ResourcePath::WithoutExtension(std::string_view path) {
    const std::string_view directory = DirectoryName(path);
    const std::string_view name = FileNameWithoutExtension(path);
    return directory.empty() ? std::string(name) : std::string(directory) + "/" + std::string(name);
}

std::string ResourcePath::ToLower(std::string_view text) {
    std::string lower(text);
    // Only ASCII letters change, whatever the locale; the bytes of other UTF-8 characters stay as
    // they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace BrightloomLib
