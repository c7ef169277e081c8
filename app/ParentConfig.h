#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gridgami::app {

// The parent config file, $XDG_CONFIG_HOME/gridgami/gridgami.conf (default ~/.config/gridgami/gridgami.conf):
// "key = value" lines, '#' comments and blank lines. Read once at start. A missing file is the defaults; an
// unknown key, a line without '=' or a bad value is one warning naming the file and line and is skipped; a file
// that cannot be read is one warning. Never a failed start.
struct ParentConfig {
    // The store page address of the desktop build: https, with "{id}" where the store id goes. Empty: the game
    // offers no links out of itself.
    std::string StoreUrl;
    // The news server's base address: https (plain http only to this machine). Empty: no news, no network.
    std::string NewsUrl;

    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    static std::filesystem::path DefaultPath();
    static ParentConfig Read(const std::filesystem::path& file);
    // `fileName` names the file in warnings.
    static ParentConfig Parse(std::string_view text, const std::string& fileName);
};

} // namespace gridgami::app
