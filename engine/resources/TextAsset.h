#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The raw bytes of any file in a resource store or bundle: text, descriptions (".meta" files) and images kept as
// bytes ("Graphics/Big/bg.png"). Owned by the store that loaded it; keep a Ref or AssetRef, not the pointer.
class TextAsset : public Object {
public:
    static constexpr std::string_view AssetTypeName = "TextAsset";

    TextAsset(std::string name, std::vector<std::uint8_t> bytes);

    // The last part of the path it was loaded by: "bg.png" for "Graphics/Big/bg.png", "click" for "Sounds/click".
    const std::string& Name() const { return _name; }
    std::span<const std::uint8_t> Bytes() const { return _bytes; }
    // The bytes as UTF-8 text, without a leading byte order mark; not checked or converted. Lives as the asset.
    std::string_view Text() const;

private:
    std::string _name;
    std::vector<std::uint8_t> _bytes;
};

} // namespace engine
