/*
 * Turns a flat set of keys with integer, float or string values into JSON text and back. Write
 * prints the entries itself, while Read lets the JSON library parse and collects the values in a
 * Reader as its events arrive. The two sides agree on one rule: a number with a point or an
 * exponent is a float, and any other number is a 32-bit integer. A handler that returns false
 * stops the parse, and its message becomes the result's error.
 */
#include "engine/storage/KeyValueFormat.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

void AppendNumber(std::string& out, std::int32_t value) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Without a precision, to_chars gives the shortest text that reads back to the same float. A whole
// value such as 3 comes out as "3" and gets ".0", since Read would otherwise store an integer;
// "1e+20" already has its mark.
void AppendNumber(std::string& out, float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += Hex[static_cast<unsigned char>(c) >> 4];
                out += Hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

using Json = nlohmann::json;

// Builds the values straight from the parser's events, which keeps the exact text of every float (so it reads
// back to the same bits without a detour through double) and catches repeated keys that a document would merge.
class Reader final : public nlohmann::json_sax<Json> {
public:
    // Filled entry by entry, so after a failed parse it may hold part of the file; Read does not
    // return it then.
    StoredValues Values;
    std::string Error;

    bool null() override { return Reject("is null"); }
    bool boolean(bool) override { return Reject("is a boolean"); }
    bool binary(binary_t&) override { return Reject("is binary"); }
    bool start_array(std::size_t) override { return Reject("is an array"); }
    bool end_array() override { return true; }

    bool number_integer(number_integer_t value) override { return StoreInteger(value); }
    // The parser sends integers without a minus sign here and negative ones to number_integer. The
    // check comes before the cast: 2147483647 is stored, 2147483648 is refused rather than
    // wrapped.
    bool number_unsigned(number_unsigned_t value) override {
        return value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())
                   ? Reject("is out of the 32-bit integer range")
                   : Store(static_cast<std::int32_t>(value));
    }

    bool number_float(number_float_t, const string_t& token) override {
        // The lexer spells the decimal point as the C locale's; a number has no other non-digit but signs and e.
        std::string text = token;
        for (char& c : text)
            if ((c < '0' || c > '9') && c != '-' && c != '+' && c != 'e' && c != 'E')
                c = '.';
        // An integer too large even for 64 bits comes here too.
        if (text.find_first_of(".eE") == std::string::npos)
            return Reject("is out of the 32-bit integer range");
        float value = 0;
        // from_chars expects a '.' whatever the locale, which is why the text was normalized
        // first. It must also use up the whole token.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc::result_out_of_range)
            return Reject("is out of the float range");
        if (error != std::errc() || end != text.data() + text.size())
            return Reject("is not a number");
        return Store(value);
    }

    bool string(string_t& value) override { return Store(std::move(value)); }

    // The first object raises _depth from 0 to 1 and is accepted; one inside it finds 1 and is
    // refused. The count goes up before Reject looks at it, so the message names the key.
    bool start_object(std::size_t) override { return _depth++ == 0 || Reject("is an object"); }
    bool end_object() override {
        --_depth;
        return true;
    }
    bool key(string_t& key) override {
        if (Values.contains(key)) {
            Error = "key " + KeyValueFormat::Quoted(key) + " appears twice";
            return false;
        }
        // Kept until the value's event arrives, where Store moves it into Values or Reject quotes
        // it.
        _key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest names line, column and cause.
        const std::string_view message = exception.what();
        const auto tagEnd = message.find("] ");
        Error = std::string(tagEnd == std::string_view::npos ? message : message.substr(tagEnd + 2));
        return false;
    }

private:
    int _depth = 0;
    std::string _key;

    bool StoreInteger(std::int64_t value) {
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return Reject("is out of the 32-bit integer range");
        return Store(static_cast<std::int32_t>(value));
    }

    bool Store(StoredValue value) {
        // Depth 0 means a bare value such as 42 at the top of the file. Reject has a fixed message
        // for that case and ignores its argument.
        if (_depth == 0)
            return Reject("");
        Values.emplace(std::move(_key), std::move(value));
        return true;
    }

    bool Reject(std::string_view what) {
        Error = _depth == 0 ? "the file does not hold a JSON object"
                            : "value of " + KeyValueFormat::Quoted(_key) + " " + std::string(what);
        return false;
    }
};

} // namespace

std::string KeyValueFormat::Write(const StoredValues& values) {
    if (values.empty())
        return "{}\n";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        // The comma goes before each entry except the first, so none trails after the last one,
        // which JSON forbids.
        out += first ? "  " : ",\n  ";
        first = false;
        AppendQuoted(out, key);
        out += ": ";
        std::visit(
            [&out](const auto& alternative) {
                // Strings are quoted; the other alternatives pick the AppendNumber overload of
                // their own type, which keeps integers and floats apart in the text.
                if constexpr (std::is_same_v<std::decay_t<decltype(alternative)>, std::string>)
                    AppendQuoted(out, alternative);
                else
                    AppendNumber(out, alternative);
            },
            value);
    }
    out += "\n}\n";
    return out;
}

KeyValueFormat::ReadResult KeyValueFormat::Read(std::string_view text) {
    Reader reader;
    // The last two arguments make text after the closing brace an error and disallow comments.
    const bool ok = Json::sax_parse(text.begin(), text.end(), &reader, Json::input_format_t::json, true, false);
    if (ok && reader.Error.empty())
        return {std::move(reader.Values), {}};
    // On failure the values come back empty, so a caller gets either the full set or a reason.
    return {{}, reader.Error.empty() ? std::string("the file is not valid JSON") : std::move(reader.Error)};
}

// Checks one sequence per round: the lead byte sets the length and the range of the second byte,
// and later bytes need only be continuations. E2 82 AC passes with length 3, while E0 80 80 fails
// because after E0 the second byte must be at least A0.
bool KeyValueFormat::IsValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        // The allowed range of the second byte excludes overlong forms, surrogates and code points past U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Reached by stray continuation bytes, by C0 and C1, which could start only overlong
            // forms, and by F5 and up.
            return false;
        }
        // Must come before the next bytes are read: a sequence cut off by the end of the text is
        // invalid.
        if (at + length > text.size())
            return false;
        const auto second = static_cast<unsigned char>(text[at + 1]);
        if (second < low || second > high)
            return false;
        for (std::size_t i = 2; i < length; ++i)
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                return false;
        at += length;
    }
    return true;
}

// Uses the file's own escaping, so a line break inside a key cannot split the message that names
// it.
std::string KeyValueFormat::Quoted(std::string_view text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}

} // namespace engine
