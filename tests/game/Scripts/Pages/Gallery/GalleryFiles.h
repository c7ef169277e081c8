#pragma once

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

namespace gridgami::test {

// A picture whose every pixel differs from its neighbours, so a flip, a shift or a wrong scale shows.
inline engine::Image PatternImage(int width, int height) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           engine::Color32(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                                           static_cast<std::uint8_t>((x + y) * 3), 255));
    return image;
}

inline engine::Image ReadPng(const std::filesystem::path& file) {
    const auto bytes = engine::FileSystem::ReadAllBytes(file);
    if (!bytes)
        throw std::runtime_error("cannot read " + file.string());
    engine::DecodeResult image = engine::PngCodec::Decode(*bytes);
    if (!image)
        throw std::runtime_error(file.string() + ": " + image.Error());
    return std::move(image).Value();
}

// Every name in the folder (files and folders, hidden ones too); empty when it does not exist.
inline std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace gridgami::test
