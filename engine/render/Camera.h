#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

template <class T>
class TypeBuilder;

// An orthographic camera looking along its transform's forward (+z), filling the whole Screen. Its transform's
// position and rotation place the view; scale is ignored. Screen points are pixels from the bottom left,
// viewport points run 0..1 over the screen; in both, z is the distance in front of the camera in world units.
// Owned by its scene object; main thread only.
class Camera : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& type);

    // Half the view height in world units.
    float OrthographicSize = 1.f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.f;
    // Cameras draw in increasing depth.
    float Depth = 0.f;
    Color BackgroundColor = Color::Black();
    // Bit n set: objects on layer n are seen; -1 sees every layer, as scene files write it.
    std::int32_t CullingMask = -1;
    // Stands for the "MainCamera" tag: Main() prefers a camera that carries it.
    bool IsMain = false;

    // The first enabled camera marked IsMain, else the first enabled one, else null. The pointer is valid for
    // this frame only; keep a Ref<Camera> across frames.
    static Camera* Main();

    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(CullingMask) >> layer & 1u) != 0;
    }
    // Width over height of the Screen.
    static float Aspect();

    // World to screen pixels (z: distance along forward); affine, so MultiplyPoint3x4 applies it.
    Matrix4x4 WorldToScreenMatrix() const;
    Matrix4x4 ScreenToWorldMatrix() const { return WorldToScreenMatrix().Inverse(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    static Vector3 ScreenToViewportPoint(Vector3 screen);
    static Vector3 ViewportToScreenPoint(Vector3 viewport);
    // Starts on the near plane under the screen point and runs along the camera's forward.
    Ray ScreenPointToRay(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
