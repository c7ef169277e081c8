#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

// What a textured widget is drawn with: a shader name (which only selects the blend mode), a main texture held
// weakly and a colour that tints it. An asset: refer to it through Ref<Material>. Main thread only.
class Material : public Object {
public:
    explicit Material(std::string shaderName = "Unlit/Transparent Colored") : _shaderName(std::move(shaderName)) {}

    const std::string& ShaderName() const { return _shaderName; }
    void SetShaderName(std::string shaderName) { _shaderName = std::move(shaderName); }
    BlendMode Blend() const { return BlendModeForShader(_shaderName); }

    Ref<Texture> MainTexture() const { return _mainTexture; }
    void SetMainTexture(Ref<Texture> texture) { _mainTexture = texture; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _shaderName;
    Ref<Texture> _mainTexture;
    Color _color = Color::White();
    std::string _name;
};

} // namespace engine
