#pragma once

#include <array>
#include <filesystem>

namespace gridgami::pipeline {

// The icon's name in the theme, which the desktop entry's Icon key gives.
inline constexpr const char* AppIconName = "gridgami";
// The sizes of the bitmap icons, in pixels a side, beside the scalable one.
inline constexpr std::array<int, 3> AppIconSizes{48, 128, 256};

// The desktop icon, drawn once in assets/art/icon/gridgami.svg with palette colours as placeholders: written filled
// as the scalable icon and rasterised from that same text at each of AppIconSizes, in the layout of an icon theme
// folder (scalable/apps/gridgami.svg, 48x48/apps/gridgami.png, ...) under output. Throws PipelineError when the
// drawing cannot be read, names a colour the palette lacks, or does not render.
void BuildAppIcons(const std::filesystem::path& assets, const std::filesystem::path& output);

} // namespace gridgami::pipeline
