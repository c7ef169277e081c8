/*
 * Decides at exit whether to put a promotion in front of the user and wires up its popup.
 * PreparePromotion walks the root's Promos, passes over those installed or already marked as
 * shown, and tries the first one left; if it is shown, the popup's buttons take over, otherwise
 * control falls through to GoBack. ShowPromotion looks up the store data and the banner before it
 * creates the popup, so a missing one leaves nothing on screen. The marks in Options decide what
 * later calls offer.
 */
#include "framework/Promotions/PromotionsHelper.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/LocalStorage/OptionsProviderBase.h"
#include "framework/MoreGames/AppData.h"
#include "framework/NativePlugins/NativePluginFactory.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "framework/Popup/ImagePopUpBase.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include <stdexcept>

namespace BrightloomLib {
namespace {

void Quit() {
    engine::Application::Quit();
}

engine::Texture* LoadBanner(const std::string& path) {
    // No loader counts as no banner, which the caller logs and treats as not shown.
    ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
    if (!loader)
        return nullptr;
    // A loader may refuse a path that resolves to nothing by throwing; for a banner that means there is none.
    try {
        return loader->Load<engine::Texture>(path);
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

} // namespace

void PromotionsHelper::PreparePromotion(NavigationControl& pageBase) {
    NativePluginFactory factory;
    INativePlugin* plugin = factory.GetNativePlugin();
    EntryPointBase* root = EntryPointBase::Current.Get();
    if (root && root->ShowPromotion && EntryPointBase::Options) {
        AppData::GetAllApps();
        // A build name that is not in the table gives a default BuildsRelation, so the loop still
        // runs, with whatever names that default holds.
        const auto relation = BuildsRelation::AllBuilds.find(root->BuildName);
        const BuildsRelation builds = relation != BuildsRelation::AllBuilds.end() ? relation->second : BuildsRelation{};
        for (const std::string& name : root->Promos) {
            // Either version on the device is enough to skip the promotion.
            if (plugin->CountInstalledApps({AppData::GetFreeVersionId(name), AppData::GetFullVersionId(name)}) != 0)
                continue;
            if (EntryPointBase::Options->IsPromoShown(name))
                continue;
            // True means the popup is up and its buttons decide what follows, so GoBack must not
            // run as well.
            if (ShowPromotion(pageBase, name, builds.Full, builds.Free))
                return;
            // A promotion that cannot be shown must not leave the back key dead: it goes back as without one.
            break;
        }
    }
    if (EntryPointBase::NavigationController)
        EntryPointBase::NavigationController->GoBack();
}

bool PromotionsHelper::ShowPromotion(NavigationControl& pageBase, const std::string& promo,
                                     const std::string& fullBuildName, const std::string& liteBuildName) {
    // The free build's data is preferred; the full build's is asked for only when there is none.
    std::optional<AppBuildData> data = AppData::GetAppBuildData(promo, liteBuildName);
    if (!data)
        data = AppData::GetAppBuildData(promo, fullBuildName);
    if (!data) {
        engine::Log::Warning("Promotion " + promo + ": no build data; not shown");
        return false;
    }
    const std::string storeId = data->StoreId();
    engine::Texture* banner = LoadBanner(std::string(PromosImagesPath) + promo);
    if (!banner) {
        engine::Log::Warning("Promotion " + promo + ": no banner " + std::string(PromosImagesPath) + promo +
                             "; not shown");
        return false;
    }
    EntryPointBase* root = EntryPointBase::Current.Get();
    ImagePopUpBase* popup = pageBase.CreateImagePopUp();
    if (!popup || !root)
        return false;
    popup->MarginPercent = 5;
    popup->Init(banner, 3);
    if (engine::SceneObject* yes = popup->YesButton.Get()) {
        UIButtonLockableBase* button = root->CreateUiButtonLockable(*yes);
        button->UseChildLock = true;
        button->ShowBanner = true;
        // Captures copies, because the click comes after this call has returned and its strings
        // are gone. Yes marks the promotion too, so it is not offered again even if the user
        // installs nothing.
        button->Click.Add([promo, storeId](engine::Object*, const engine::EventArgs&) {
            if (EntryPointBase::Options)
                EntryPointBase::Options->MarkPromoAsShown(promo);
            NativePluginFactory().GetNativePlugin()->ShowOtherApp(storeId);
            if (EntryPointBase* current = EntryPointBase::Current.Get())
                current->SetReturnFromStoreAction([] {
                    Quit();
                    engine::Log::Info("quit");
                });
        });
    }
    // Later leaves the mark unset, so IsPromoShown does not hold this promotion back at the next
    // exit.
    if (engine::SceneObject* later = popup->LaterButton.Get())
        root->CreateUiButtonSimple(*later)->Click.Add([](engine::Object*, const engine::EventArgs&) {
            engine::Log::Info("quit");
            Quit();
        });
    if (engine::SceneObject* cancel = popup->CancelButton.Get())
        root->CreateUiButtonSimple(*cancel)->Click.Add([promo](engine::Object*, const engine::EventArgs&) {
            if (EntryPointBase::Options)
                EntryPointBase::Options->MarkPromoAsShown(promo);
            engine::Log::Info("quit");
            Quit();
        });
    return true;
}

} // namespace BrightloomLib
