#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

// A colour with float channels, nominally in [0, 1] (arithmetic may leave that range; conversion to bytes
// clamps). Alpha defaults to opaque. Plain value; safe to copy between threads.
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.f) : r(r), g(g), b(b), a(a) {}
    explicit constexpr Color(Color32 c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}

    // Each channel clamped to [0, 1] and rounded to the nearest of the 256 byte values.
    explicit operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }

    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

    // "RRGGBB" or "RRGGBBAA", optionally after a '#', digits in either case; alpha is opaque when omitted.
    // Anything else (other lengths, stray characters, spaces) gives nullopt.
    static std::optional<Color> FromHex(std::string_view text) {
        if (!text.empty() && text.front() == '#')
            text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8)
            return std::nullopt;
        Color32 bytes;
        std::uint8_t* channels[] = {&bytes.r, &bytes.g, &bytes.b, &bytes.a};
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            *channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return Color(bytes);
    }

    // "RRGGBBAA" in upper case, without '#'; FromHex reads it back to the same bytes.
    std::string ToHex() const {
        static constexpr char Digits[] = "0123456789ABCDEF";
        const Color32 bytes(*this);
        std::string text;
        for (std::uint8_t channel : {bytes.r, bytes.g, bytes.b, bytes.a}) {
            text += Digits[channel >> 4];
            text += Digits[channel & 0xF];
        }
        return text;
    }

    friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend constexpr Color operator*(Color p, float s) { return {p.r * s, p.g * s, p.b * s, p.a * s}; }
    friend constexpr Color operator*(float s, Color p) { return p * s; }
    friend constexpr bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
    friend std::ostream& operator<<(std::ostream& out, Color c) {
        return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
    }

private:
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.f));
    }

    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

} // namespace engine
