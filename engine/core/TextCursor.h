#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Reads fixed-format text left to right with ASCII digits only, so the invariant date and time formats
// never depend on the C locale. A failed read consumes nothing. Borrows the text; any thread.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _text.empty(); }
    std::string_view Rest() const { return _text; }

    bool Skip(char expected) {
        if (_text.empty() || _text.front() != expected)
            return false;
        _text.remove_prefix(1);
        return true;
    }

    // Reads at least minDigits and at most maxDigits (up to 18) decimal digits.
    bool Digits(int minDigits, int maxDigits, std::int64_t& value) {
        std::int64_t result = 0;
        int count = 0;
        while (count < maxDigits && count < static_cast<int>(_text.size()) && IsDigit(_text[count]))
            result = result * 10 + (_text[count++] - '0');
        if (count < minDigits)
            return false;
        _text.remove_prefix(count);
        value = result;
        return true;
    }

    // Reads the one to seven digits after a decimal point as 100 ns ticks ("5" is 5000000).
    bool FractionTicks(std::int64_t& ticks) {
        const std::size_t before = _text.size();
        std::int64_t digits = 0;
        if (!Digits(1, 7, digits))
            return false;
        for (std::size_t read = before - _text.size(); read < 7; ++read)
            digits *= 10;
        ticks = digits;
        return true;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view _text;
};

} // namespace engine
