/*
 * Converts between local and world space, taking the hierarchy from the owning SceneObject.
 * Setters store local values and mark the subtree dirty; world matrices are rebuilt on the next
 * read.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

std::size_t Transform::ChildCount() const {
    return _owner->ChildCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return _owner->Child(index).GetTransform();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner->SetParent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = rotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkChanged();
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

// The parent's inverse matrix turns the world point into a local one; a root's local and world
// positions are the same.
void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

// Multiplies quaternions up to the root on each call, uncached, so scale never enters the result.
Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

// Rebuilding pulls in the parent's matrix first, so a clean transform has clean ancestors. The
// parent stands on the left so that the local transform applies first.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        const Transform* parent = Parent();
        _localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _localToWorld;
}

// Does not stop at children that are already dirty: their HasChanged may have been cleared without
// the matrix being read, and it must be set again.
void Transform::MarkChanged() {
    _hasChanged = true;
    _worldDirty = true;
    for (std::size_t i = 0; i < ChildCount(); ++i)
        GetChild(i).MarkChanged();
}

} // namespace engine
