#include "engine/serialization/BoundedJson.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Forwards every event to nlohmann's own document builder (which does not recurse) while keeping the path of the
// value being read, and stops the parse at the first container past the bound.
class DepthLimitedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit DepthLimitedBuilder(Json& root) : _builder(root, true) {}

    bool null() { return Value() && _builder.null(); }
    bool boolean(bool value) { return Value() && _builder.boolean(value); }
    bool number_integer(number_integer_t value) { return Value() && _builder.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return Value() && _builder.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return Value() && _builder.number_float(value, text);
    }
    bool string(string_t& value) { return Value() && _builder.string(value); }
    bool binary(binary_t& value) { return Value() && _builder.binary(value); }

    bool start_object(std::size_t size) { return Open(false) && _builder.start_object(size); }
    bool key(string_t& key) {
        _open.back().Key = key;
        return _builder.key(key);
    }
    bool end_object() {
        _open.pop_back();
        return _builder.end_object();
    }
    bool start_array(std::size_t size) { return Open(true) && _builder.start_array(size); }
    bool end_array() {
        _open.pop_back();
        return _builder.end_array();
    }

    // The builder rethrows the parser's exception with its own type, as nlohmann::json::parse does.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return _builder.parse_error(position, token, error);
    }

private:
    struct Container {
        bool IsArray;
        std::size_t Count = 0;
        std::string Key;
    };

    // Counts a value that begins inside an array, so the path can name its index.
    bool Value() {
        if (!_open.empty() && _open.back().IsArray)
            ++_open.back().Count;
        return true;
    }

    bool Open(bool isArray) {
        Value();
        if (_open.size() >= MaxJsonDepth) {
            std::vector<JsonTooDeep::Step> path;
            for (const Container& container : _open)
                path.push_back(container.IsArray ? JsonTooDeep::Step(container.Count - 1)
                                                 : JsonTooDeep::Step(container.Key));
            throw JsonTooDeep(std::move(path));
        }
        _open.push_back({isArray});
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _builder;
    std::vector<Container> _open;
};

} // namespace

JsonTooDeep::JsonTooDeep(std::vector<Step> path)
    : std::runtime_error("nested deeper than " + std::to_string(MaxJsonDepth) + " levels of arrays and objects"),
      _path(std::move(path)) {}

// Appended piece by piece: GCC 12 at -O3 warns falsely about "literal" + std::string.
std::string JsonTooDeep::Pointer() const {
    std::string text;
    for (const Step& step : _path) {
        text += '/';
        text += step.index() == 0 ? std::get<std::string>(step) : std::to_string(std::get<std::size_t>(step));
    }
    return ShortenedJsonPath(text.empty() ? "/" : text);
}

std::string JsonTooDeep::Dotted() const {
    std::string text = "$";
    for (const Step& step : _path) {
        if (step.index() == 0) {
            text += '.';
            text += std::get<std::string>(step);
        } else {
            text += '[';
            text += std::to_string(std::get<std::size_t>(step));
            text += ']';
        }
    }
    return ShortenedJsonPath(text);
}

Json ParseBoundedJson(std::string_view text) {
    Json root;
    DepthLimitedBuilder builder(root);
    Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, false);
    return root;
}

std::string ShortenedJsonPath(std::string_view path) {
    // About eight steps at each end say where the value is; the rest only repeats.
    constexpr std::size_t Keep = 60;
    if (path.size() <= 2 * Keep + 5)
        return std::string(path);
    const std::size_t headEnd = path.find_first_of("/.[", Keep);
    const std::size_t tailStart = path.find_last_of("/.[", path.size() - Keep);
    if (headEnd == std::string_view::npos || tailStart == std::string_view::npos || tailStart <= headEnd)
        return std::string(path);
    return std::string(path.substr(0, headEnd)) + "..." + std::string(path.substr(tailStart));
}

} // namespace engine
