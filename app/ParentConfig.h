#pragma once

#include "app/TextChecks.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gridgami::app {

// The parent config file, $XDG_CONFIG_HOME/gridgami/gridgami.conf (default ~/.config/gridgami/gridgami.conf):
// "key = value" lines, '#' comments and blank lines. Read once at start. A missing file is the defaults; a line
// without '=' or a bad value is one warning naming the file and line and is skipped, and so is the first line of
// each unknown key; a file that cannot be read is one warning. Never a failed start. The start-up keys (lang,
// mute, fullscreen, size) are the parent's defaults, which the command line overrides (ApplyParentConfig).
struct ParentConfig {
    // The store page address of the desktop build: https, with "{id}" where the store id goes. Empty: the game
    // offers no links out of itself.
    std::string StoreUrl;
    // The news server's base address: https (plain http only to this machine). Empty: no news, no network.
    std::string NewsUrl;
    // A language code of the pack (en, de, ...), as --lang takes.
    std::optional<std::string> Language;
    // yes/no, true/false, on/off or 1/0.
    std::optional<bool> Mute;
    std::optional<bool> Fullscreen;
    // WIDTHxHEIGHT, as --size takes.
    std::optional<ScreenSize> Size;

    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    static std::filesystem::path DefaultPath();
    static ParentConfig Read(const std::filesystem::path& file);
    // `fileName` names the file in warnings.
    static ParentConfig Parse(std::string_view text, const std::string& fileName);
};

} // namespace gridgami::app
