/*
 * Puts a mounted pack or folder behind one AssetLibrary, which does the lookup, loading and
 * ownership, while this layer adds the mounting rules and error messages.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/core/Log.h"

namespace engine {

ResourceStore::ResourceStore() = default;

ResourceStore::~ResourceStore() = default;

bool ResourceStore::Mount(const std::filesystem::path& packOrFolder) {
    // The new source is opened in full before the library's source is replaced, so a failed mount
    // changes nothing.
    auto source = ResourceSource::Open(packOrFolder);
    if (!source) {
        Log::Error("Resources: cannot mount '" + packOrFolder.string() + "'" +
                   (_library.HasSource() ? "; keeping what was mounted" : ""));
        return false;
    }
    _library.SetSource(std::move(source));
    return true;
}

bool ResourceStore::Contains(std::string_view path, std::string_view typeName) const {
    const AssetType* type = AssetTypes::Find(typeName);
    // An unregistered type name counts as not found.
    return type != nullptr && _library.Resolve(path, *type) != nullptr;
}

Object* ResourceStore::Load(std::string_view path, std::string_view typeName) {
    return _library.Load(path, typeName);
}

void ResourceStore::Unload(Object* asset) {
    // Null is ignored without a message; only a real object the library does not own is reported.
    if (asset != nullptr && !_library.Unload(asset))
        Log::Error("Resources: cannot unload an object the resource store did not load; left alone");
}

std::size_t ResourceStore::UnloadUnusedAssets() {
    return _library.UnloadUnused();
}

void ResourceStore::Adopt(std::unique_ptr<Object> asset) {
    _library.Adopt(std::move(asset));
}

} // namespace engine
