/*
 * Checks the outer shape of the app catalogue and then adds the file to the pack byte for byte;
 * the parsed JSON serves the check alone.
 */
#include "tools/gridgami-assets/generators/Catalogue.h"

#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

namespace gridgami::pipeline {

void AddCatalogue(const std::filesystem::path& assets, ResourcePack& pack) {
    const std::filesystem::path file = assets / "catalogue" / "AppsData.json";
    const nlohmann::json json = ReadJsonFile(file);
    // The order of the tests matters: contains must come before the index, because indexing a
    // const JSON object with a missing key is undefined.
    if (!json.is_object() || !json.contains("buldsRelations") || !json["buldsRelations"].is_array() ||
        !json.contains("apps") || !json["apps"].is_array())
        throw PipelineError(file.string() +
                            ": the catalogue is an object with the lists \"buldsRelations\" and \"apps\"");
    // An empty "apps" list passes, as there is then no entry to check.
    for (const nlohmann::json& app : json["apps"])
        if (!app.is_object() || !app.contains("shortName") || !app["shortName"].is_string())
            throw PipelineError(file.string() + ": every app needs a \"shortName\"");
    pack.AddFile("AppsData.json", ReadBinaryFile(file), true);
}

} // namespace gridgami::pipeline
