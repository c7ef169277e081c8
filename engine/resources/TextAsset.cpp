/*
 * Holds a file's bytes and shows them as text; a leading byte order mark is skipped in the view
 * but stays in Bytes().
 */
#include "engine/resources/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> bytes)
    : _name(std::move(name)), _bytes(std::move(bytes)) {}

std::string_view TextAsset::Text() const {
    std::string_view text(reinterpret_cast<const char*>(_bytes.data()), _bytes.size());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

} // namespace engine
