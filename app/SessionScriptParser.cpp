/*
 * Turns the text of a session script into a list of checked commands, or into one message with the
 * script's name, the line and the reason. Parse cuts the text into lines and takes each through
 * Tokenize, ParseCommand and PointerTracker in that order, adding the command only when all three
 * accept it. The helpers report a bad line by throwing LineError; Parse catches it and stops at
 * the first, so the caller gets a whole script or none. Load adds only the reading of the file.
 */
#include "app/SessionScriptParser.h"

#include "app/TextChecks.h"
#include "engine/storage/FileSystem.h"

#include <SDL.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace gridgami::app {
namespace {

using Kind = ScriptCommand::Kind;

// A script of any real length is a few kilobytes; this bound only stops a device or a mistake being read whole.
constexpr std::size_t MaximumFileSize = engine::FileSystem::DefaultReadLimit;
// Ten fingers are more than a child's hand puts down at once.
constexpr int MaximumFinger = 9;
// As --size allows.
constexpr int MaximumSide = 16384;

// Thrown by the helpers below for a line that cannot be used. It holds the reason alone, as Parse
// adds the script's name and the line number where it catches it.
struct LineError {
    std::string Message;
};

// Splits at white space; "double quotes" keep a name with spaces together, and a # that starts a word begins
// a comment.
std::vector<std::string> Tokenize(std::string_view line, std::string& withoutComment) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (true) {
        // The cast is needed because std::isspace is undefined for negative values, which a plain
        // char can hold in names beyond ASCII.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // This point is reached only where a word would start, so "dump a#b" keeps the word a#b
        // while "dump a #b" ends after a. i stays on the #, which is where the text is cut further
        // down.
        if (i == line.size() || line[i] == '#')
            break;
        std::string token;
        if (line[i] == '"') {
            // There is no escape for a quote inside quotes. A pair with nothing between gives an
            // empty token, which Arguments::Word refuses later.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                throw LineError{"a quote is not closed"};
            // For "my file" in quotes at i = 0 the closing quote is at 8, and 8 - 0 - 1 = 7
            // characters are taken.
            token = line.substr(i + 1, close - i - 1);
            i = close + 1;
            // Without this check a word glued to the closing quote would quietly become a separate
            // argument.
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                throw LineError{"a closing quote must end the word"};
        } else {
            const std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                ++i;
            token = line.substr(start, i - start);
        }
        tokens.push_back(std::move(token));
    }
    // i is at the comment or at the end of the line. The quotes stay in, as messages show the line
    // as written.
    withoutComment = line.substr(0, i);
    while (!withoutComment.empty() && std::isspace(static_cast<unsigned char>(withoutComment.back())))
        withoutComment.pop_back();
    return tokens;
}

std::optional<double> ToNumber(const std::string& text) {
    double value = 0;
    // from_chars ignores the locale, so the decimal point is always a dot, and it accepts no
    // leading blank or plus sign. It stops at the first character that does not fit, so "1.5s" is
    // caught by comparing `end`; "inf" and "nan" do parse and are caught by isfinite.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads the arguments of one command; every read names what the command expects when it fails.
class Arguments {
public:
    // Holds a reference to the tokens, which must outlive this object. `first` is the index of the
    // first argument, 1 when the command's name is to be skipped.
    Arguments(const std::vector<std::string>& tokens, std::size_t first, std::string usage)
        : _tokens(tokens), _next(first), _usage(std::move(usage)) {}

    // Being noreturn, it lets callers use an optional right after the check that calls it, with no
    // else branch.
    [[noreturn]] void Fail(const std::string& reason) const { throw LineError{reason + "; usage: " + _usage}; }

    bool More() const { return _next < _tokens.size(); }

    engine::Vector2 Point() {
        // Each read moves _next on, so X and Y are read in separate statements to fix their order.
        // A missing word counts as no number: "tap 5" fails just as "tap 5 x" does.
        const std::optional<double> x = More() ? ToNumber(_tokens[_next++]) : std::nullopt;
        const std::optional<double> y = More() ? ToNumber(_tokens[_next++]) : std::nullopt;
        if (!x || !y)
            Fail("needs X and Y in screen pixels");
        return {static_cast<float>(*x), static_cast<float>(*y)};
    }

    // With no words left the answer is finger 0, so "tap 10 20" and "tap 10 20 finger 0" mean the
    // same. Anything other than the word "finger" here is an error, not skipped.
    int OptionalFinger() {
        if (!More())
            return 0;
        if (_tokens[_next] != "finger")
            Fail("unexpected '" + _tokens[_next] + "'");
        ++_next;
        // "finger" as the last word finds no number and fails with the same message as one out of
        // range.
        const std::optional<int> finger = More() ? ParseWholeNumber(_tokens[_next++]) : std::nullopt;
        if (!finger || *finger < 0 || *finger > MaximumFinger)
            Fail("finger needs a number from 0 to " + std::to_string(MaximumFinger));
        return *finger;
    }

    std::string Word(const std::string& what) {
        if (!More() || _tokens[_next].empty())
            Fail("needs " + what);
        return _tokens[_next++];
    }

    // Catches words that would otherwise be ignored: "back now" fails with unexpected 'now'.
    void End() const {
        if (More())
            Fail("unexpected '" + _tokens[_next] + "'");
    }

private:
    const std::vector<std::string>& _tokens;
    std::size_t _next;
    std::string _usage;
};

// Also the list of known commands: ParseCommand looks a name up here before anything else, so a
// new command needs an entry as well as a branch there. Built once, on the first call.
const std::map<std::string, std::string, std::less<>>& Usages() {
    static const std::map<std::string, std::string, std::less<>> usages = {
        {"wait", "wait SECONDS | wait N frames"},
        {"tap", "tap X Y [finger N]"},
        {"press", "press X Y [finger N]"},
        {"move", "move X Y [finger N]"},
        {"release", "release [finger N]"},
        {"mouse", "mouse down X Y | mouse move X Y | mouse up"},
        {"back", "back"},
        {"key", "key down NAME | key up NAME | key NAME (SDL key names: Space, Return, A, Escape, Left, ...)"},
        {"wheel", "wheel DX DY (notches; DY positive away from the user)"},
        {"resize", "resize WIDTH HEIGHT"},
        {"focus", "focus lost | focus gained"},
        {"screenshot", "screenshot PATH.png"},
        {"dump", "dump PATH [OBJECT-PATH]"},
        {"expect", "expect active OBJECT-PATH | expect inactive OBJECT-PATH | expect under X Y OBJECT-PATH"},
        {"scene", "scene FILE"},
        {"quit", "quit"},
    };
    return usages;
}

// Reads the tokens by index and leaves `arguments` where it was, using it only to fail. That is
// why ParseCommand returns straight after this call: End would take the words for leftovers.
void ParseWait(Arguments& arguments, const std::vector<std::string>& tokens, ScriptCommand& command) {
    // "wait 30 frames" has three tokens and waits 30 frames; "wait 0.5" has two and waits half a
    // second. "wait 1 2" fits neither form and fails below, because seconds are read only from
    // exactly two tokens.
    if (tokens.size() == 3 && (tokens[2] == "frames" || tokens[2] == "frame")) {
        const std::optional<int> frames = ParseWholeNumber(tokens[1]);
        if (!frames || *frames <= 0)
            arguments.Fail("needs a positive whole number of frames");
        command.Type = Kind::WaitFrames;
        command.Frames = *frames;
        return;
    }
    const std::optional<double> seconds = tokens.size() == 2 ? ToNumber(tokens[1]) : std::nullopt;
    if (!seconds || *seconds <= 0)
        arguments.Fail("needs a positive number of seconds or 'N frames'");
    command.Type = Kind::WaitSeconds;
    command.Seconds = *seconds;
}

void ParseMouse(Arguments& arguments, ScriptCommand& command) {
    const std::string action = arguments.Word("down, move or up");
    if (action == "down" || action == "move") {
        command.Type = action == "down" ? Kind::MouseDown : Kind::MouseMove;
        command.Position = arguments.Point();
    } else if (action == "up") {
        // Takes no point, so "mouse up 3 4" is refused by the End call in ParseCommand with
        // unexpected '3'.
        command.Type = Kind::MouseUp;
    } else {
        arguments.Fail("unknown mouse action '" + action + "'");
    }
}

// "key NAME" presses and releases; "down" and "up" written so are the actions, so the arrow keys of those names
// are pressed as SDL spells them, "key Down" and "key Up".
void ParseKey(Arguments& arguments, const std::vector<std::string>& tokens, ScriptCommand& command) {
    std::string name;
    // A lone "key down" goes to the other branch and fails there for want of a key name. Names
    // with a space need quotes to stay one token, as in key "Left Shift"; unquoted, "Left" would
    // be taken for an action and refused.
    if (tokens.size() == 2 && tokens[1] != "down" && tokens[1] != "up") {
        command.Type = Kind::Key;
        name = arguments.Word("a key name");
    } else {
        const std::string action = arguments.Word("down or up");
        if (action != "down" && action != "up")
            arguments.Fail("unknown key action '" + action + "'");
        command.Type = action == "down" ? Kind::KeyDown : Kind::KeyUp;
        name = arguments.Word("a key name");
    }
    // The name is resolved while parsing, so a misspelt key stops the script before it starts.
    command.KeyCode = SDL_GetKeyFromName(name.c_str());
    if (command.KeyCode == SDLK_UNKNOWN)
        arguments.Fail("unknown key '" + name + "'");
}

void ParseFocus(Arguments& arguments, ScriptCommand& command) {
    const std::string state = arguments.Word("lost or gained");
    if (state != "lost" && state != "gained")
        arguments.Fail("unknown focus change '" + state + "'");
    command.Type = state == "lost" ? Kind::FocusLost : Kind::FocusGained;
}

void ParseExpect(Arguments& arguments, ScriptCommand& command) {
    const std::string state = arguments.Word("active, inactive or under");
    if (state == "under") {
        command.Type = Kind::ExpectUnder;
        // The point stands before the object path in the script, so it has to be read before the
        // Word call that all three forms share.
        command.Position = arguments.Point();
    } else if (state == "active" || state == "inactive") {
        command.Type = state == "active" ? Kind::ExpectActive : Kind::ExpectInactive;
    } else {
        arguments.Fail("unknown state '" + state + "'");
    }
    command.Path = arguments.Word("an object path");
}

// Needs at least one token, which Parse ensures by skipping blank lines. Line and Text are left
// for Parse to fill in.
ScriptCommand ParseCommand(const std::vector<std::string>& tokens) {
    const auto usage = Usages().find(tokens[0]);
    if (usage == Usages().end())
        throw LineError{"unknown command '" + tokens[0] + "'"};
    Arguments arguments(tokens, 1, usage->second);
    ScriptCommand command;
    const std::string& name = tokens[0];
    if (name == "wait") {
        ParseWait(arguments, tokens, command);
        return command;
    }
    if (name == "tap" || name == "press" || name == "move") {
        command.Type = name == "tap" ? Kind::Tap : name == "press" ? Kind::Press : Kind::Move;
        command.Position = arguments.Point();
        command.Finger = arguments.OptionalFinger();
    } else if (name == "release") {
        command.Type = Kind::Release;
        command.Finger = arguments.OptionalFinger();
    } else if (name == "mouse") {
        ParseMouse(arguments, command);
    } else if (name == "back") {
        command.Type = Kind::Back;
    } else if (name == "key") {
        ParseKey(arguments, tokens, command);
    } else if (name == "wheel") {
        command.Type = Kind::Wheel;
        command.Position = arguments.Point();
    } else if (name == "resize") {
        command.Type = Kind::Resize;
        // Looks at the tokens by index without moving `arguments`, so that a bad width and a bad
        // height fail with one message.
        const std::optional<int> width = arguments.More() ? ParseWholeNumber(tokens[1]) : std::nullopt;
        const std::optional<int> height = tokens.size() > 2 ? ParseWholeNumber(tokens[2]) : std::nullopt;
        if (!width || !height || *width < 1 || *height < 1 || *width > MaximumSide || *height > MaximumSide)
            arguments.Fail("needs a width and height in whole pixels from 1 to " + std::to_string(MaximumSide));
        // Whole numbers up to MaximumSide fit a float exactly, so the size loses nothing in
        // Position.
        command.Position = {static_cast<float>(*width), static_cast<float>(*height)};
        // These two calls only step over the words already read, so that End finds nothing left.
        // They cannot fail, as both words have passed as numbers.
        arguments.Word("a width");
        arguments.Word("a height");
    } else if (name == "focus") {
        ParseFocus(arguments, command);
    } else if (name == "screenshot") {
        command.Type = Kind::Screenshot;
        command.Path = arguments.Word("a file name ending in .png");
        if (!EndsWithPng(command.Path))
            arguments.Fail("needs a file name ending in .png");
    } else if (name == "dump") {
        command.Type = Kind::Dump;
        command.Path = arguments.Word("a file name");
        // Leaving the path out means the whole scene, but an empty pair of quotes is refused by
        // Word.
        if (arguments.More())
            command.ObjectPath = arguments.Word("an object path");
    } else if (name == "expect") {
        ParseExpect(arguments, command);
    } else if (name == "scene") {
        command.Type = Kind::Scene;
        command.Path = arguments.Word("a scene file");
    } else {
        // Only "quit" gets here, because the name was found in Usages. A name added to that table
        // without a branch above would be parsed as Quit.
        command.Type = Kind::Quit;
    }
    arguments.End();
    return command;
}

// Follows which fingers, mouse button and keys are down and whether the window has the focus, so a script that
// lifts what it never pressed fails before it runs instead of doing nothing.
class PointerTracker {
public:
    // The command's Line must be set before this call, because it is stored as the place where
    // something went down. Throws LineError when the command does not fit the state left by the
    // lines before it.
    void Check(const ScriptCommand& command) {
        switch (command.Type) {
        case Kind::Tap:
        case Kind::Press:
            // Both need the finger to be up. Only Press leaves an entry behind; a tap ends with
            // the finger lifted, so two taps in a row are fine.
            if (const auto down = _fingers.find(command.Finger); down != _fingers.end())
                throw LineError{"finger " + std::to_string(command.Finger) + " is still down from line " +
                                std::to_string(down->second)};
            if (command.Type == Kind::Press)
                _fingers[command.Finger] = command.Line;
            break;
        case Kind::Move:
        case Kind::Release:
            // "move" drags a finger that is already down, so it needs a "press" first, unlike
            // "mouse move", which this switch does not restrict.
            if (!_fingers.contains(command.Finger))
                throw LineError{"finger " + std::to_string(command.Finger) + " is not down"};
            if (command.Type == Kind::Release)
                _fingers.erase(command.Finger);
            break;
        case Kind::MouseDown:
            if (_mouseDownLine)
                throw LineError{"the mouse button is still down from line " + std::to_string(_mouseDownLine)};
            _mouseDownLine = command.Line;
            break;
        case Kind::MouseUp:
            if (!_mouseDownLine)
                throw LineError{"the mouse button is not down"};
            _mouseDownLine = 0;
            break;
        case Kind::KeyDown:
            if (const auto down = _keys.find(command.KeyCode); down != _keys.end())
                throw LineError{"the key " + KeyName(command) + " is still down from line " +
                                std::to_string(down->second)};
            _keys[command.KeyCode] = command.Line;
            break;
        case Kind::KeyUp:
            // erase returns how many entries it removed, so one call both lifts the key and tells
            // whether it was down.
            if (_keys.erase(command.KeyCode) == 0)
                throw LineError{"the key " + KeyName(command) + " is not down"};
            break;
        case Kind::Key:
            // A full press and release needs the key to be up at the start and leaves it up, so
            // nothing is stored.
            if (const auto down = _keys.find(command.KeyCode); down != _keys.end())
                throw LineError{"the key " + KeyName(command) + " is still down from line " +
                                std::to_string(down->second)};
            break;
        case Kind::FocusLost:
        case Kind::FocusGained:
            // True when the command asks for the state that already holds. "focus gained" as the
            // first focus command compares false with false and fails, as a script starts with the
            // focus; a second "focus lost" compares true with true.
            if ((command.Type == Kind::FocusLost) == (_focusLostLine != 0))
                throw LineError{_focusLostLine ? "the focus is already lost from line " + std::to_string(_focusLostLine)
                                               : std::string("the window has the focus already")};
            _focusLostLine = command.Type == Kind::FocusLost ? command.Line : 0;
            break;
        default:
            break;
        }
    }

private:
    static std::string KeyName(const ScriptCommand& command) { return SDL_GetKeyName(command.KeyCode); }

    // From finger number to the line that pressed it; a finger that is up has no entry.
    std::map<int, int> _fingers;
    // 0 means the button is up, which cannot clash with a real line because lines count from 1.
    // _focusLostLine uses 0 in the same way for a window that has the focus.
    int _mouseDownLine = 0;
    // From SDL key code to the line of its "key down", so two spellings that SDL resolves to the
    // same key count as one.
    std::map<int, int> _keys;
    int _focusLostLine = 0;
};

} // namespace

engine::Result<SessionScript> SessionScriptParser::Parse(std::string_view text, std::string name,
                                                         std::filesystem::path folder) {
    SessionScript script{std::move(name), std::move(folder), {}};
    PointerTracker pointers;
    int quitLine = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= a text that ends in a newline gets one more pass over an empty line, which is
    // skipped: "quit\n" has size 5, start becomes 5 and then 6. An empty text also gets one pass
    // and then fails below for having no commands.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Moved on before the line is looked at, so the `continue` for a blank line cannot repeat
        // it, and blank and comment lines still count in the line numbers.
        start = end + 1;
        ++lineNumber;
        try {
            std::string written;
            const std::vector<std::string> tokens = Tokenize(line, written);
            if (tokens.empty())
                continue;
            // Checked after the blank-line test, so comments and empty lines may follow "quit" but
            // commands may not.
            if (quitLine)
                throw LineError{"nothing runs after 'quit' on line " + std::to_string(quitLine)};
            ScriptCommand command = ParseCommand(tokens);
            // Has to come before the tracker's check, which remembers this number for its
            // messages.
            command.Line = lineNumber;
            command.Text = std::move(written);
            pointers.Check(command);
            if (command.Type == Kind::Quit)
                quitLine = lineNumber;
            script.Commands.push_back(std::move(command));
        } catch (const LineError& error) {
            return engine::Result<SessionScript>::Failure(script.Name + ":" + std::to_string(lineNumber) + ": " +
                                                          error.Message);
        }
    }
    // Reached by a script of nothing but comments and blank lines, which is refused as a whole and
    // so without a line number.
    if (script.Commands.empty())
        return engine::Result<SessionScript>::Failure(script.Name + ": the script has no commands");
    return engine::Result<SessionScript>::Success(std::move(script));
}

engine::Result<SessionScript> SessionScriptParser::Load(const std::filesystem::path& file) {
    std::string reason;
    const std::optional<std::string> text = engine::FileSystem::ReadText(file, MaximumFileSize, reason);
    if (!text)
        return engine::Result<SessionScript>::Failure("Cannot read the script " + file.string() + ": " + reason);
    // The script is named by its full given path in messages. "runs/first.txt" gives the folder
    // "runs"; a bare "first.txt" gives an empty one.
    return Parse(*text, file.string(), file.parent_path());
}

} // namespace gridgami::app
