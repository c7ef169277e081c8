#pragma once

#include <string>
#include <string_view>

namespace BrightloomLib {

class NavigationControl;

// The exit promotion: the back key on the start page offers, instead of quitting, a banner for the first of the
// root's Promos that is not installed and not yet declined; Yes opens its store page and the app quits when it
// comes back, Later quits, Cancel quits and never offers that one again. Without one to offer, or when its
// banner or store data is missing, the back key goes back (quits) as usual. Main thread only.
class PromotionsHelper {
public:
    static constexpr std::string_view PromosImagesPath = "Promotion/";

    // Called when the back key goes down on a page that cannot go back, after BackNavigationByEscape was cleared.
    void PreparePromotion(NavigationControl& pageBase);
    // False when nothing is shown.
    bool ShowPromotion(NavigationControl& pageBase, const std::string& promo, const std::string& fullBuildName,
                       const std::string& liteBuildName);
};

} // namespace BrightloomLib
