#pragma once

#include <string>

namespace BrightloomLib {
class PageBase;
}

namespace gridgami::app {

// Opens one page of the live app root in place of its start page, for --page and --exercise. Main thread only,
// after the scene has loaded (the root has collected its pages).
class StartPageOpener {
public:
    // The page of the root whose object is named `name`, or null with `error` saying why (the option that asked
    // is `option`, for the message): no root, no such page (naming those there are), or one that cannot be
    // navigated to.
    static BrightloomLib::PageBase* Find(const std::string& option, const std::string& name, std::string& error);
    // Has the root navigate to `page`, with `argument` as text (none when empty), at its first app-started step,
    // once the start page has reported loaded.
    static void OpenOnceStarted(BrightloomLib::PageBase& page, const std::string& argument);
};

} // namespace gridgami::app
