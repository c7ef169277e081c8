#include "engine/storage/KeyValueFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool SameBits(const engine::StoredValue& a, const engine::StoredValue& b) {
    if (a.index() != b.index())
        return false;
    if (const float* x = std::get_if<float>(&a))
        return std::memcmp(x, std::get_if<float>(&b), sizeof(float)) == 0;
    return a == b;
}

bool SameValues(const engine::StoredValues& a, const engine::StoredValues& b) {
    if (a.size() != b.size())
        return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x->first != y->first || !SameBits(x->second, y->second))
            return false;
    return true;
}

} // namespace

// Whatever the bytes, reading either fails with a reason and no values, or gives values the store would accept
// (valid UTF-8, finite floats) that write back to a file reading back to the very same values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::KeyValueFormat;
    const auto first = KeyValueFormat::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.Error.empty()) {
        if (!first.Values.empty())
            std::abort();
        return 0;
    }
    for (const auto& [key, value] : first.Values) {
        if (!KeyValueFormat::IsValidUtf8(key))
            std::abort();
        if (const auto* text = std::get_if<std::string>(&value); text && !KeyValueFormat::IsValidUtf8(*text))
            std::abort();
        if (const auto* number = std::get_if<float>(&value); number && !std::isfinite(*number))
            std::abort();
    }
    const std::string written = KeyValueFormat::Write(first.Values);
    const auto second = KeyValueFormat::Read(written);
    if (!second.Error.empty() || !SameValues(first.Values, second.Values) ||
        KeyValueFormat::Write(second.Values) != written)
        std::abort();
    return 0;
}
