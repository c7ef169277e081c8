#pragma once

#include "tools/gridgami-assets/pack/ResourcePack.h"

#include <filesystem>

namespace gridgami::pipeline {

// assets/catalogue/AppsData.json, the catalogue of the maker's apps and store builds, goes into the pack as the
// text asset "AppsData". Checks its outer shape (an object with the lists "buldsRelations" and "apps", every app
// with a "shortName") so a broken catalogue fails the build rather than the game's links. Throws PipelineError.
void AddCatalogue(const std::filesystem::path& assets, ResourcePack& pack);

} // namespace gridgami::pipeline
