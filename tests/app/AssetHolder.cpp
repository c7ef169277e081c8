/*
 * Gives the type builder each asset reference under its member's own name, so a field added to the
 * class needs its line here too.
 */
#include "tests/app/AssetHolder.h"

#include "engine/reflection/TypeBuilder.h"

namespace gridgami::app::testing {

void AssetHolder::Reflect(engine::TypeBuilder<AssetHolder>& type) {
    type.Field("Picture", &AssetHolder::Picture)
        .Field("Icon", &AssetHolder::Icon)
        .Field("Sheet", &AssetHolder::Sheet)
        .Field("Sound", &AssetHolder::Sound)
        .Field("Motion", &AssetHolder::Motion)
        .Field("Template", &AssetHolder::Template);
}

} // namespace gridgami::app::testing
