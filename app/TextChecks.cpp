#include "app/TextChecks.h"

#include <cctype>
#include <charconv>

namespace gridgami::app {

std::optional<int> ParseWholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool EndsWithPng(const std::string& path) {
    if (path.size() <= 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

} // namespace gridgami::app
