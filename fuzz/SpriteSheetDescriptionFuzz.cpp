// Description files come with images loaded as raw bytes: any text must parse or fail with YAMLFormatError.
#include "framework/ResourcesHelpers/YAMLParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        BrightloomLib::YAMLParser::ParseSpritesRect(text);
    } catch (const BrightloomLib::YAMLFormatError&) {
    }
    try {
        BrightloomLib::YAMLParser::ParseSpriteSize(text);
    } catch (const BrightloomLib::YAMLFormatError&) {
    }
    BrightloomLib::YAMLParser::ParseWrapMode(text);
    return 0;
}
