#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Image;

// A value or the reason there is none. Failures a user can cause (a bad file) come back this way; reading the
// value of a failure is a programming error and throws std::logic_error with the reason.
template <typename T>
class Result {
public:
    static Result Success(T value) { return Result(std::move(value), {}); }
    static Result Failure(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return Checked(*this); }
    const T& Value() const& { return Checked(*this); }
    T&& Value() && { return std::move(Checked(*this)); }

    // Empty on success.
    const std::string& Error() const { return _error; }

private:
    Result(std::optional<T> value, std::string error) : _value(std::move(value)), _error(std::move(error)) {}

    template <typename Self>
    static auto& Checked(Self& self) {
        if (!self._value)
            throw std::logic_error("value of a failed result read: " + self._error);
        return *self._value;
    }

    std::optional<T> _value;
    std::string _error;
};

using DecodeResult = Result<Image>;
using EncodeResult = Result<std::vector<std::uint8_t>>;

} // namespace engine
