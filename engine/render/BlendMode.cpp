/*
 * Chooses a blend mode by looking for two words in a shader name, one after the other, so a name
 * with both gets Additive.
 */
#include "engine/render/BlendMode.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    // std::tolower needs a value in unsigned char range, and a plain char may be negative.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

} // namespace

BlendMode BlendModeForShader(std::string_view shaderName) {
    if (ContainsIgnoringCase(shaderName, "additive"))
        return BlendMode::Additive;
    if (ContainsIgnoringCase(shaderName, "premultiplied"))
        return BlendMode::Premultiplied;
    return BlendMode::Alpha;
}

} // namespace engine
