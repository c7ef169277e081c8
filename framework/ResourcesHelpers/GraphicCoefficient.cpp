/*
 * Turns a comma-decimal string from a JSON text resource into a float scale. The asset path is cut
 * down to a store name, the current store is asked whether it holds that name, and then the text
 * is loaded, parsed and converted. Nothing is remembered between calls, so a repeated call parses
 * the JSON again.
 */
#include "framework/ResourcesHelpers/GraphicCoefficient.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TextAsset.h"
#include "framework/ResourcesLoader/ResourcePath.h"

#include <nlohmann/json.hpp>
#include <string>

namespace BrightloomLib {
namespace {

// "1,25" -> 1.25 and "1.250,5" -> 1250.5: the comma is the decimal separator, dots group digits.
float ParseCommaDecimal(const std::string& text) {
    std::string number;
    for (const char c : text) {
        if (c == '.')
            continue;
        number += c == ',' ? '.' : c;
    }
    try {
        std::size_t used = 0;
        const float value = std::stof(number, &used);
        // stof stops at the first character it cannot use, so the count read must equal the whole
        // length. "1,5x" becomes "1.5x", 3 of 4 characters are read, and the result is 1.
        return used == number.size() ? value : 1.f;
    } catch (const std::exception&) {
        // stof throws when the text does not start with a number, an empty string included, or
        // when the number is out of range.
        return 1.f;
    }
}

} // namespace

float GraphicCoefficient::GetCoefficient() {
    return GetCoefficient(DefaultJsonPath);
}

float GraphicCoefficient::GetCoefficient(std::string_view jsonPath) {
    const std::size_t at = jsonPath.find("Resources/");
    if (at == std::string_view::npos) {
        engine::Log::Error("GraphicCoefficient.GetCoefficient:Insert correct path for jsonPath.");
        return 1.f;
    }
    // "./Assets/Resources/ScalingRules.json" becomes "ScalingRules".
    const std::string name =
        ResourcePath::WithoutExtension(jsonPath.substr(at + std::string_view("Resources/").size()));
    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    if (!store || !store->Contains(name, engine::TextAsset::AssetTypeName))
        return 1.f;
    const auto* text = dynamic_cast<engine::TextAsset*>(store->Load(name, engine::TextAsset::AssetTypeName));
    if (!text)
        return 1.f;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the check below.
    const nlohmann::json rules = nlohmann::json::parse(text->Text(), nullptr, false);
    if (!rules.is_object() || !rules.contains("scaleCoeff") || !rules["scaleCoeff"].is_string())
        return 1.f;
    return ParseCommaDecimal(rules["scaleCoeff"].get<std::string>());
}

} // namespace BrightloomLib
