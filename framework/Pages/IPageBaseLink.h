#pragma once

namespace BrightloomLib {

// Marks a page that the navigation controller can be handed. PageBase implements it and is its only kind.
class IPageBaseLink {
public:
    virtual ~IPageBaseLink() = default;
};

} // namespace BrightloomLib
