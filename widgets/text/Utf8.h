#pragma once

#include <string>
#include <string_view>

namespace widgets {

// UTF-8 to code points; each malformed sequence becomes one U+FFFD, so any bytes give printable text.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace widgets
