#pragma once

#include "engine/storage/CoalescingFileWriter.h"
#include "engine/storage/KeyValueFormat.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The game's options: int32, float and string values by key, kept in one JSON file. A key holds one value of one
// kind; setting another kind replaces it, and reading it as another kind gives the default. Keys and strings are
// any valid UTF-8 (empty too). The file is read once, on construction: a missing file is an empty store, a bad
// one (or one larger than MaxFileSize) is logged once, kept beside itself as "<file>.corrupt" (or ".corrupt.N")
// and read as empty; temporary files that an earlier run killed mid-write left beside it are removed. Save() never
// waits for the disk; a background writer puts the newest saved contents in place atomically. A new file and its
// copies are private to the user (0600); a file replaced keeps its mode. Main thread only.
class KeyValueStore {
public:
    static constexpr std::string_view DefaultFileName = "options.json";
    static constexpr std::size_t MaxFileSize = 16u << 20;

    // The store in DataPaths::PersistentDataPath()/options.json.
    KeyValueStore();
    explicit KeyValueStore(std::filesystem::path file);
    // Saves changes not saved yet and waits until they are on disk.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key or string that is not valid UTF-8, or a float that is not finite, has no place in the file: the call
    // logs an error and changes nothing.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value stored under `key` whatever its kind, or null; valid until the store next changes.
    const StoredValue* Find(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands a snapshot of the contents to the writer and returns at once.
    void Save();
    // Waits until everything saved so far is on disk; false when the newest write failed (it was logged).
    bool Flush();

    const std::filesystem::path& File() const { return _writer.File(); }

private:
    void Load();
    void RemoveLeftTemporaries() const;
    void KeepBadFile(std::string_view bytes, std::string_view reason);
    void Set(std::string_view key, StoredValue value);

    template <class T>
    T Get(std::string_view key, T defaultValue) const;

    StoredValues _values;
    bool _unsaved = false;
    // Set when the file on disk could be neither read nor copied aside: saving over it would destroy it.
    bool _mustNotReplaceFile = false;
    CoalescingFileWriter _writer;
};

} // namespace engine
