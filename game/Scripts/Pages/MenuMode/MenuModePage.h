/*
 * Declares a page with three buttons, each paired with a target page and a fixed number that is
 * handed to that page on navigation.
 */
#pragma once

#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/PageBase.h"
#include "framework/Pages/UIButtonSimple.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// The three ways on from the start page: copying a task picture (the theme strip), drawing freely and the
// gallery. Main thread only.
class MenuModePage : public BrightloomLib::PageBase {
public:
    // The three arguments must stay distinct and agree with what the target pages expect, since
    // the number is all they are told about the mode.
    static constexpr int StencilArgument = 1;
    static constexpr int FreestyleArgument = 0;
    static constexpr int GalleryArgument = -1;

    static void Reflect(engine::TypeBuilder<MenuModePage>& type);

    // Targets and buttons pair up by name. An unset button is skipped, while an unset target makes
    // its button log an error when clicked.
    engine::Ref<BrightloomLib::PageBase> StencilTarget;
    engine::Ref<BrightloomLib::PageBase> FreestyleTarget;
    engine::Ref<BrightloomLib::PageBase> GalleryTarget;
    engine::Ref<BrightloomLib::UIButtonSimple> StencilBtn;
    engine::Ref<BrightloomLib::UIButtonSimple> FreestyleBtn;
    engine::Ref<BrightloomLib::UIButtonSimple> GalleryBtn;

    void OnNavigatedToCompleted() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStencilClick(engine::Object* sender, const engine::EventArgs& args);
    void OnFreestyleClick(engine::Object* sender, const engine::EventArgs& args);
    void OnGalleryClick(engine::Object* sender, const engine::EventArgs& args);
    // Common end of the three click handlers; target may be null.
    void Navigate(BrightloomLib::PageBase* target, int argument,
                  BrightloomLib::EntryPointBase::LoadPage loadType) const;
};

} // namespace gridgami
