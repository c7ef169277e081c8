#pragma once

#include "engine/core/Ref.h"
#include "engine/resources/AssetHolds.h"

#include <cstddef>
#include <utility>

namespace engine {

// A strong handle to a loaded asset: while any AssetRef to it lives, UnloadUnusedAssets (of the resource store
// and of bundles) keeps it. It wraps a Ref<T>, so like a plain Ref it reads null once the asset is destroyed
// anyway (an explicit Unload does that). A plain Ref<T> is weak: it neither counts nor keeps an asset alive.
// Converts from and to Ref<T>, so an asset field can be assigned a Ref and handed on as one. Main thread only.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    AssetRef(T* asset) : _ref(asset) { AssetHolds::Acquire(_ref.Id()); }
    AssetRef(const Ref<T>& asset) : AssetRef(asset.Get()) {}
    AssetRef(const AssetRef& other) : _ref(other._ref) { AssetHolds::Acquire(_ref.Id()); }
    AssetRef(AssetRef&& other) noexcept : _ref(std::exchange(other._ref, Ref<T>())) {}
    AssetRef& operator=(AssetRef other) noexcept {
        std::swap(_ref, other._ref);
        return *this;
    }
    ~AssetRef() { AssetHolds::Release(_ref.Id()); }

    T* Get() const { return _ref.Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _ref.Id(); }
    // The weak view, for code that only needs to find the asset later.
    const Ref<T>& AsRef() const { return _ref; }
    operator const Ref<T>&() const { return _ref; }

    void Reset() { *this = AssetRef(); }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const AssetRef& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    Ref<T> _ref;
};

} // namespace engine
