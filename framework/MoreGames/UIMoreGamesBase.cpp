/*
 * Looks up one catalogue product and appends it to a more-apps list as a block of its own.
 * ShowKitboxBlock asks KitboxEntry first and, only on a hit, calls the derived view's AddHeader,
 * AddItem and AddEmptySpace in that order.
 */
#include "framework/MoreGames/UIMoreGamesBase.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/MoreGames/AppData.h"

namespace BrightloomLib {

std::optional<AppBuildData> UIMoreGamesBase::KitboxEntry() const {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    if (!root)
        return std::nullopt;
    const std::string kitbox = KitboxApp;
    // The callback ignores the app it is handed and answers with the same one-name list each time.
    std::vector<AppBuildData> found = AppData::GetApps(
        root->ShortName, root->BuildName, [kitbox](const AppBuildData&) { return std::vector<std::string>{kitbox}; });
    if (found.empty())
        return std::nullopt;
    return found.front();
}

int UIMoreGamesBase::ShowKitboxBlock(int itemIndex) {
    const std::optional<AppBuildData> kitbox = KitboxEntry();
    if (!kitbox)
        return itemIndex;
    AddHeader(KitboxBlock, itemIndex);
    AddItem(itemIndex + 1, *kitbox, true);
    AddEmptySpace();
    // The header and the item take one index each: from 5, the header gets 5, the item 6, and 7 is
    // returned.
    return itemIndex + 2;
}

void UIMoreGamesBase::Reflect(engine::TypeBuilder<UIMoreGamesBase>& type) {
    type.Field("RelatedApplications", &UIMoreGamesBase::RelatedApplications)
        .Field("OtherApplications", &UIMoreGamesBase::OtherApplications)
        .Field("KitboxBlock", &UIMoreGamesBase::KitboxBlock)
        .Field("KitboxApp", &UIMoreGamesBase::KitboxApp)
        .Field("HeaderTemplate", &UIMoreGamesBase::HeaderTemplate)
        .Field("ItemTemplate", &UIMoreGamesBase::ItemTemplate);
}

} // namespace BrightloomLib
