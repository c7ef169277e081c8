/*
 * Collects named byte entries in memory and writes them as one zip at the end. Textures, atlases
 * and JSON all pass through AddFile, so its name and duplicate checks cover each entry. Write
 * hands the entries to libzip, which refers to their bytes until the archive is closed.
 */
#include "tools/gridgami-assets/pack/ResourcePack.h"

#include "engine/image/PngCodec.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <memory>
#include <zip.h>

namespace gridgami::pipeline {
namespace {

// 2024-01-01 00:00 UTC: a fixed stamp keeps the pack byte-identical across builds of the same sources.
constexpr time_t EntryTime = 1704067200;

std::vector<std::uint8_t> JsonBytes(const nlohmann::json& value) {
    const std::string text = value.dump(1);
    return {text.begin(), text.end()};
}

std::string ZipErrorText(zip_t* archive) {
    return zip_error_strerror(zip_get_error(archive));
}

} // namespace

void ResourcePack::AddFile(const std::string& fileName, std::vector<std::uint8_t> bytes, bool compress) {
    // Refuses ".." anywhere in the name, so even "a..b" fails.
    if (fileName.empty() || fileName.front() == '/' || fileName.find("..") != std::string::npos)
        throw PipelineError("resource file name '" + fileName + "' is not a relative path inside the pack");
    // On a duplicate, emplace leaves the first entry in place, and the exception reports the
    // second.
    const auto [it, inserted] = _entries.emplace(fileName, Entry{std::move(bytes), compress});
    if (!inserted)
        throw PipelineError("resource " + fileName + " is built twice");
}

void ResourcePack::AddTexture(const std::string& path, const engine::Image& image) {
    engine::EncodeResult encoded = engine::PngCodec::Encode(image, PngLevel);
    if (!encoded)
        throw PipelineError("cannot encode " + path + ": " + encoded.Error());
    AddFile(path + ".png", std::move(encoded).Value(), false);
}

BuiltAtlas ResourcePack::AddAtlas(const Atlas& atlas) {
    BuiltAtlas built = atlas.Build();
    AddTexture(atlas.Path(), built.texture);
    AddFile(atlas.Path() + ".atlas", JsonBytes(built.description), true);
    return built;
}

void ResourcePack::AddJson(const std::string& path, const nlohmann::json& value) {
    AddFile(path + ".json", JsonBytes(value), true);
}

void ResourcePack::Write(const std::filesystem::path& path) const {
    int errorCode = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        // The text belongs to the error object, so it is copied before zip_error_fini releases it.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw PipelineError("cannot create " + path.string() + ": " + reason);
    }
    // Always throws, so the code after a call to it can rely on success. The reason is copied
    // before zip_discard, which frees the archive along with its error and drops the pending
    // changes.
    const auto fail = [&](const std::string& what) {
        const std::string reason = ZipErrorText(archive);
        zip_discard(archive);
        throw PipelineError("cannot write " + path.string() + ": " + what + ": " + reason);
    };
    for (const auto& [name, entry] : _entries) {
        // The final 0 tells libzip not to free the buffer: the bytes stay owned by _entries and
        // must remain unchanged until zip_close.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (source == nullptr)
            fail(name);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // A successful zip_file_add takes over the source, so it is freed here only on failure;
        // freeing it in both cases would release it twice.
        if (index < 0) {
            zip_source_free(source);
            fail(name);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     entry.compress ? 9 : 0) != 0 ||
            zip_file_set_mtime(archive, at, EntryTime, 0) != 0)
            fail(name);
    }
    // Compression and writing happen in this call, so a full disk shows up here. A failed close
    // leaves the archive open, which is why fail can still read its error and discard it.
    if (zip_close(archive) != 0)
        fail("closing");
}

} // namespace gridgami::pipeline
