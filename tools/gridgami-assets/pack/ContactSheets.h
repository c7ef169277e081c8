#pragma once

#include "engine/image/Image.h"
#include "tools/gridgami-assets/atlas/Atlas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gridgami::pipeline {

// PNG pictures for people to look at: every atlas on a checkerboard (so transparency and padding show) and
// overview grids of pictures. Writes into one folder, created on first use. Single-threaded.
class ContactSheets {
public:
    explicit ContactSheets(std::filesystem::path folder) : _folder(std::move(folder)) {}

    void AddAtlas(const std::string& path, const BuiltAtlas& atlas);
    // Lays out the images in rows of columns cells, each scaled to fit cellWidth x cellHeight.
    void AddGrid(const std::string& name, const std::vector<const engine::Image*>& images, int columns, int cellWidth,
                 int cellHeight);

private:
    void Write(const std::string& name, const engine::Image& image);
    std::filesystem::path _folder;
};

} // namespace gridgami::pipeline
