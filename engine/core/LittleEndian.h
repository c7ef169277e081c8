#pragma once

#include <cstdint>

namespace engine {

// Reads of little-endian fields in file formats (zip, BMP, TGA). The caller has checked that the bytes exist.
inline std::uint16_t ReadLittleEndian16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

inline std::uint32_t ReadLittleEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

} // namespace engine
