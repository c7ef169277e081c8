/*
 * Finds a page by object name under the current app root and hooks the root's AppStarted callback
 * to navigate there. Find reports its reason through error; OpenOnceStarted takes the page it
 * returned.
 */
#include "app/StartPageOpener.h"

#include "engine/core/Ref.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/PageBase.h"

#include <memory>

namespace gridgami::app {

BrightloomLib::PageBase* StartPageOpener::Find(const std::string& option, const std::string& name, std::string& error) {
    BrightloomLib::EntryPointBase* root = BrightloomLib::EntryPointBase::Current.Get();
    if (!root) {
        error = option + ": the scene has no app root to open the page from";
        return nullptr;
    }
    std::string names;
    for (const engine::Ref<BrightloomLib::NavigationControl>& page : root->AllPages()) {
        if (!page)
            continue;
        // The first object with this name decides, even if it turns out not to be a page that can
        // be opened. The other names are gathered for the final message, such as "Menu, Shop".
        if (page->GetSceneObject().Name() != name) {
            names += (names.empty() ? "" : ", ") + page->GetSceneObject().Name();
            continue;
        }
        if (auto* target = dynamic_cast<BrightloomLib::PageBase*>(page.Get()))
            return target;
        error = option + ": that page cannot be navigated to";
        return nullptr;
    }
    error = option + ": the scene has no such page; its pages are " + (names.empty() ? "none" : names);
    return nullptr;
}

void StartPageOpener::OpenOnceStarted(BrightloomLib::PageBase& page, const std::string& argument) {
    BrightloomLib::EntryPointBase* root = BrightloomLib::EntryPointBase::Current.Get();
    if (!root)
        return;
    // The app-started step runs again each time the start page reports loaded; the page opens only once.
    auto opened = std::make_shared<bool>(false);
    // The callback already set is moved into the new one and runs first, so its work is kept. The
    // flag is shared because a non-mutable lambda cannot change its own captures, and copies of
    // the callback must agree on it.
    root->AppStarted = [previous = std::move(root->AppStarted), opened,
                        link = engine::Ref<BrightloomLib::PageBase>(&page), argument] {
        if (previous)
            previous();
        BrightloomLib::NavigationControllerBase* navigation = BrightloomLib::EntryPointBase::NavigationController.get();
        // An empty link or a missing controller leaves the flag unset, so a later step can try
        // again. The flag is set before navigating, so a step triggered by the navigation does not
        // open the page twice.
        if (*opened || !link || !navigation)
            return;
        *opened = true;
        navigation->NavitageTo(link->GetLink(), argument.empty() ? engine::Boxed() : engine::Boxed(argument));
    };
}

} // namespace gridgami::app
