/*
 * Gives the scale coefficient stored in a JSON text resource and remembers it per resource.
 * GetCoefficient turns the path into a resource name, looks in a process-wide cache tied to the
 * current store, and calls ReadCoefficient on a miss. That loads and checks the JSON and hands the
 * string to ParseDecimalComma. Failures end in the neutral 1, and those found while reading a
 * resource are cached like good values, so they are not logged again until the cache is emptied.
 */
#include "framework/ResourcesLoader/GraphicCoefficient.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TextAsset.h"
#include "engine/serialization/BoundedJson.h"
#include "framework/ResourcesLoader/ResourcePath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace BrightloomLib {
namespace {

constexpr std::string_view ResourcesFolder = "Resources/";
constexpr float Neutral = 1.f;

// Store only tells whether the values belong to the current store; it is compared, not
// dereferenced.
struct Cache {
    const engine::ResourceStore* Store = nullptr;
    std::map<std::string, float, std::less<>> Values;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// "1,25" with a decimal comma and dots grouping digits, as the value is written.
std::optional<float> ParseDecimalComma(std::string_view written) {
    const std::size_t first = written.find_first_not_of(" \t");
    const std::size_t last = written.find_last_not_of(" \t");
    std::string text;
    // Blanks are trimmed at both ends; text of blanks alone stays empty and is refused below.
    // "1.250,5" becomes "1250.5".
    if (first != std::string_view::npos)
        for (const char c : written.substr(first, last - first + 1))
            if (c != '.')
                text.push_back(c == ',' ? '.' : c);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "1,2,5" becomes "1.2.5", reading stops at the second dot,
    // and there is no value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A missing or unloadable resource gives 1 without a message from here, while one with bad content
// is logged.
float ReadCoefficient(engine::ResourceStore& store, const std::string& resource) {
    if (!store.Contains(resource, engine::TextAsset::AssetTypeName))
        return Neutral;
    const auto* asset = store.Load<engine::TextAsset>(resource);
    if (!asset)
        return Neutral;
    const std::string where = "GraphicCoefficient: " + resource;
    std::string written;
    try {
        const nlohmann::json json = engine::ParseBoundedJson(asset->Text());
        // end() stands for both a root that is not an object and an absent key, so one test covers
        // the two.
        const auto found = json.is_object() ? json.find("scaleCoeff") : json.end();
        if (found == json.end() || !found->is_string()) {
            engine::Log::Error(where + " has no string \"scaleCoeff\"; the coefficient is 1");
            return Neutral;
        }
        written = found->get<std::string>();
    } catch (const std::exception& error) {
        engine::Log::Error(where + " is not JSON (" + error.what() + "); the coefficient is 1");
        return Neutral;
    }
    const std::optional<float> value = ParseDecimalComma(written);
    // from_chars accepts "inf" and "nan", and NaN would pass a test for <= 0, so finiteness is
    // checked separately. Zero is refused along with negative numbers.
    if (!value || !std::isfinite(*value) || *value <= 0.f) {
        engine::Log::Error(where + ": \"scaleCoeff\" \"" + written +
                           "\" is not a positive number with a decimal comma; the coefficient is 1");
        return Neutral;
    }
    return *value;
}

} // namespace

float GraphicCoefficient::GetCoefficient() {
    return GetCoefficient(DefaultJsonPath);
}

float GraphicCoefficient::GetCoefficient(std::string_view jsonPath) {
    const std::size_t start = jsonPath.find(ResourcesFolder);
    if (start == std::string_view::npos) {
        engine::Log::Error("GraphicCoefficient.GetCoefficient:Insert correct path for jsonPath.");
        return Neutral;
    }
    std::string relative(jsonPath.substr(start + ResourcesFolder.size()));
    // ResourcePath splits at '/' alone, so backslashes must be turned first: "Resources\" itself
    // does not match the folder above, but "Resources/Art\Rules.json" becomes "Art/Rules".
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::string resource = ResourcePath::WithoutExtension(relative);

    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    // Returning before the cache is touched means that the 1 given without a store is not
    // remembered.
    if (!store)
        return Neutral;
    Cache& cache = TheCache();
    // Values read from another store do not apply to this one, so a change of store empties the
    // cache.
    if (cache.Store != store) {
        cache.Store = store;
        cache.Values.clear();
    }
    // The key is the resource name, not the path given, so "./Assets/Resources/ScalingRules.json"
    // and "Resources/ScalingRules.json" share one entry.
    if (const auto known = cache.Values.find(resource); known != cache.Values.end())
        return known->second;
    const float value = ReadCoefficient(*store, resource);
    cache.Values.emplace(resource, value);
    return value;
}

void GraphicCoefficient::Forget() {
    // The store pointer is reset too, and the next call with a store reads its resource again.
    TheCache() = Cache{};
}

} // namespace BrightloomLib
