#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// How deep arrays and objects may nest in a JSON file read from outside. Every reader walks its document
// recursively, and so do nlohmann's copy, compare and dump, so this bound is what keeps a hostile file from
// exhausting the stack; real files stay far below it. Room is left for scene files' 256 object levels.
inline constexpr std::size_t MaxJsonDepth = 1024;

// A document nested deeper than MaxJsonDepth. what() is the reason, without the path.
class JsonTooDeep : public std::runtime_error {
public:
    // An object key or an array index, from the top down.
    using Step = std::variant<std::string, std::size_t>;

    explicit JsonTooDeep(std::vector<Step> path);

    // The path of the first value past the bound, as a JSON Pointer ("/objects/0") or in the dotted style
    // ("$.objects[0]"), its middle elided (ShortenedJsonPath).
    std::string Pointer() const;
    std::string Dotted() const;

private:
    std::vector<Step> _path;
};

// Parses `text` as nlohmann::json::parse(text) does, with the same exceptions for bad JSON, but counts the nesting
// while it reads and throws JsonTooDeep at the first array or object past MaxJsonDepth, before anything is built
// below it. Any thread.
nlohmann::json ParseBoundedJson(std::string_view text);

// `path` with its middle cut out at step boundaries when it is long, so a message about a deep value stays
// readable: "/objects/0/children/0.../children/0".
std::string ShortenedJsonPath(std::string_view path);

} // namespace engine
