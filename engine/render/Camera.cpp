/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport space.
 * OnEnable appends a Ref to the list, OnDisable removes it, and Main searches it in that order.
 * The instance conversions rest on WorldToScreenMatrix or its inverse, built afresh on each call
 * from the transform, OrthographicSize and the Screen's size, so a change to them shows at the
 * next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Ref.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras() {
    // Built on first use, so it doesn't depend on the order static objects are initialised in.
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

} // namespace

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.Get();
        if (!camera)
            continue;
        if (camera->IsMain)
            return camera;
        // Only a fallback: the search goes on, since a later camera may be marked IsMain.
        if (!first)
            first = camera;
    }
    return first;
}

float Camera::Aspect() {
    // Cast before dividing, as integers would turn 1920 / 1080 into 1.
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Matrix4x4 Camera::WorldToScreenMatrix() const {
    const Transform& transform = GetTransform();
    const Matrix4x4 worldToCamera =
        Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).Inverse();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // The view is 2 * size high, so one world unit spans height / (2 * size) pixels on both axes.
    const float pixelsPerUnit = height / (2.f * OrthographicSize);
    // Applied right to left: into camera space, to pixels, then the origin moves from mid-screen
    // to the bottom left. With size 3 on an 800 x 600 Screen a unit is 100 pixels, so a point one
    // unit right of the camera lands at x = 500. The z scale of 1 keeps depth in world units.
    return Matrix4x4::Translate({width * 0.5f, height * 0.5f, 0.f}) *
           Matrix4x4::Scale({pixelsPerUnit, pixelsPerUnit, 1.f}) * worldToCamera;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreenMatrix().MultiplyPoint3x4(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ScreenToWorldMatrix().MultiplyPoint3x4(screen);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) {
    return {screen.x / static_cast<float>(Screen::Width()), screen.y / static_cast<float>(Screen::Height()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) {
    return {viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height()),
            viewport.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return Ray(ScreenToWorldPoint({screen.x, screen.y, NearClipPlane}),
               GetTransform().TransformDirection(Vector3::Forward()));
}

void Camera::OnEnable() {
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    // Dead refs go too: a camera's slot may have been freed without this hook in a torn-down engine.
    std::erase_if(cameras, [this](const Ref<Camera>& ref) { return ref.Get() == this || !ref; });
}

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("NearClipPlane", &Camera::NearClipPlane)
        .Field("FarClipPlane", &Camera::FarClipPlane)
        .Field("Depth", &Camera::Depth)
        .Field("BackgroundColor", &Camera::BackgroundColor)
        .Field("CullingMask", &Camera::CullingMask)
        .Field("IsMain", &Camera::IsMain);
}

} // namespace engine
