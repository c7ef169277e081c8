/*
 * Keeps the options in an in-memory map. Construction fills it from the file, setters and deletes
 * change the map and mark it unsaved, and Save passes a copy of it to the background writer. Load
 * and KeepBadFile decide whether the file on disk may be replaced; Save and Flush obey that
 * decision for the life of the store.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Shortest text that reads back to the same float, or "inf" and "nan" for the values SetFloat
// refuses. to_chars writes no terminator, hence the string built from a range.
std::string Describe(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

bool IsFreeName(const std::filesystem::path& path) {
    return !FileSystem::Exists(path) && !FileSystem::DirectoryExists(path);
}

} // namespace

KeyValueStore::KeyValueStore()
    : KeyValueStore(std::filesystem::path(DataPaths::PersistentDataPath()) / DefaultFileName) {}

// The writer is built first because both calls in the body take the path from it through File().
KeyValueStore::KeyValueStore(std::filesystem::path file) : _writer(std::move(file), FileAccess::Private) {
    RemoveLeftTemporaries();
    Load();
}

// The writer's own destructor then waits for the last write.
KeyValueStore::~KeyValueStore() {
    if (_unsaved)
        Save();
}

// FileSystem names its temporaries ".<file>.<pid>-<n>.tmp"; only a writer killed before its rename leaves one.
void KeyValueStore::RemoveLeftTemporaries() const {
    const std::filesystem::path folder = File().parent_path();
    // A bare file name has an empty parent path, which stands for the current directory here.
    if (!FileSystem::DirectoryExists(folder.empty() ? "." : folder))
        return;
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + std::string.
    std::string pattern = ".";
    pattern += File().filename().string();
    pattern += ".*.tmp";
    for (const std::string& temporary : FileSystem::ListFiles(folder.empty() ? "." : folder, pattern))
        if (FileSystem::Delete(temporary))
            Log::Info("KeyValueStore: removed '" + temporary + "', left by a run that ended while saving");
}

void KeyValueStore::Load() {
    // Anything but a missing file is read, so a FIFO or a device in its place is reported, not taken as empty.
    std::error_code ignored;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present
    // and goes on to the read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(File(), ignored)))
        return;
    const auto text = FileSystem::ReadAllText(File(), MaxFileSize);
    if (!text) {
        // Without the bytes no copy can be kept aside. Nothing clears this flag later, so each
        // Save leaves the file alone.
        _mustNotReplaceFile = true;
        Log::Error("KeyValueStore: '" + File().string() +
                   "' could not be read; starting with no stored values, which will not be saved over it");
        return;
    }
    auto result = KeyValueFormat::Read(*text);
    if (result.Error.empty())
        _values = std::move(result.Values);
    else
        KeepBadFile(*text, result.Error);
}

// The copy holds the bytes just read, which are the bad file's exact contents.
void KeyValueStore::KeepBadFile(std::string_view bytes, std::string_view reason) {
    std::filesystem::path copy = File();
    copy += ".corrupt";
    // Each name is rebuilt from File(), or the suffixes would pile up. With "options.json.corrupt"
    // and "options.json.corrupt.1" taken, the copy becomes "options.json.corrupt.2".
    for (int number = 1; !IsFreeName(copy); ++number) {
        copy = File();
        copy += ".corrupt." + std::to_string(number);
    }
    const std::string problem = "KeyValueStore: '" + File().string() + "' is damaged (" + std::string(reason) + ")";
    // Once a copy exists the flag stays false, so the next Save may put a good file over the bad
    // one.
    if (FileSystem::WriteAllText(copy, bytes, FileAccess::Private)) {
        Log::Error(problem + "; kept it as '" + copy.string() + "' and starting with no stored values");
    } else {
        _mustNotReplaceFile = true;
        Log::Error(problem + "; no copy could be kept, so it will not be saved over");
    }
}

// The one way into the map for all three typed setters. They check their own values first, so only
// the key is checked here. Storing a value equal to the old one still marks the store unsaved.
void KeyValueStore::Set(std::string_view key, StoredValue value) {
    if (!KeyValueFormat::IsValidUtf8(key)) {
        Log::Error("KeyValueStore: cannot store a key that is not valid UTF-8 (" + std::to_string(key.size()) +
                   " bytes)");
        return;
    }
    // std::less<> lets the map search by string_view, so a std::string key is built only for a new
    // entry.
    auto found = _values.find(key);
    if (found == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    _unsaved = true;
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("KeyValueStore: cannot store " + Describe(value) + " as " + KeyValueFormat::Quoted(key) +
                   ": only finite floats can be saved");
        return;
    }
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!KeyValueFormat::IsValidUtf8(value)) {
        Log::Error("KeyValueStore: cannot store the string for " + KeyValueFormat::Quoted(key) +
                   ": it is not valid UTF-8");
        return;
    }
    // StoredValue has no string_view alternative, so the text is copied into an owned string.
    Set(key, std::string(value));
}

template <class T>
T KeyValueStore::Get(std::string_view key, T defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end())
        return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Get(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}

const StoredValue* KeyValueStore::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found != _values.end() ? &found->second : nullptr;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found == _values.end())
        return;
    // Reached only when the key existed, so deleting an absent key does not cause a write on
    // destruction.
    _values.erase(found);
    _unsaved = true;
}

void KeyValueStore::DeleteAll() {
    _values.clear();
    _unsaved = true;
}

void KeyValueStore::Save() {
    // Cleared at the hand-over, not when the data reaches the disk; Flush is what tells the
    // outcome.
    _unsaved = false;
    if (_mustNotReplaceFile)
        return;
    // The copy is the snapshot: the writer thread formats and writes it while the game goes on changing _values.
    _writer.Submit([values = _values] { return KeyValueFormat::Write(values); });
}

bool KeyValueStore::Flush() {
    // The writer is the left operand, so the wait happens even when the file must not be replaced
    // and the answer is false anyway.
    return _writer.Flush() && !_mustNotReplaceFile;
}

} // namespace engine
