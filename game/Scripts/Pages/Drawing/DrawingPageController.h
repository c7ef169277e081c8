#pragma once

#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/UIButtonSimple.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "game/Scripts/Pages/Drawing/SavePopUpController.h"

#include <functional>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class ColorButtonSet;
class DrawingSheet;
class FigureButtonSet;
struct GallerySaveResult;

// What the drawing page does around the drawing: Done (and the back key), the save question, the save into the
// gallery, the notice that follows it and leaving the page; and keeping the pickers and the sheet in step. Only a
// save that reached the disk clears the sheet and shows the toast; a failed one keeps the drawing and shows the
// failure notice, and drawing goes on after it. Main thread only.
class DrawingPageController : public engine::Component {
public:
    static constexpr float ToastDurationTime = 2.0f;

    static void Reflect(engine::TypeBuilder<DrawingPageController>& type);

    engine::Ref<gridgami::DrawingSheet> DrawingSheet;
    engine::Ref<SavePopUpController> SavePopupMultiTemplate;
    // An English-only template; the save question never shows it.
    engine::Ref<SavePopUpController> SavePopupEnTemplate;
    engine::Ref<engine::SceneObject> SaveToast;
    // Shown in the toast's place when a save failed.
    engine::Ref<engine::SceneObject> SaveFailedNotice;
    engine::Ref<gridgami::ColorButtonSet> ColorButtonSet;
    engine::Ref<gridgami::FigureButtonSet> FigureButtonSet;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonDone;
    engine::Ref<engine::SceneObject> PopUpsParent;

    // `onComplete` runs when the page is finished: after the toast, or at once when the drawing is not kept.
    void Init(std::function<void()> onComplete);
    // Done, also reached by the back key: closes an open question; leaves at once with an empty sheet; ends the
    // toast early (completing once); otherwise asks whether to save. Nothing while a save runs or the failure
    // notice shows.
    void OnDoneButtonClick(engine::Object* sender, const engine::EventArgs& eventArgs);

    // Called once the page has opened: in idle moments soon after, builds the save question's template and has
    // the render device make what its first frame would draw from (the GPU copies of its atlases and its kept
    // images), kept while the page stays open, so tapping Done costs no more than a frame.
    void PrepareSavePopUp();

    void OnColorChanged(GameColor color);
    void OnFigureChanged(GameFigure figure);
    void OnEraserSwitchedOn(bool isSwitchedOn);

    bool IsSaving() const { return _saving; }
    SavePopUpController* CurrentSavePopUp() const { return _currentSavePopUp.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ExitWithSave(engine::Object* sender, const engine::EventArgs& eventArgs);
    void ExitWithoutSave(engine::Object* sender, const engine::EventArgs& eventArgs);
    void CancelExit(engine::Object* sender, const engine::EventArgs& eventArgs);
    void HidePopup();
    void OnSaveCompleted(const GallerySaveResult& result);
    void ShowToast();
    void HideToast();
    void ShowFailedNotice();
    void HideFailedNotice();
    void Complete();
    void ResetBoard();
    engine::Routine CaptureRoutine();
    engine::Routine ToastRoutine();
    engine::Routine FailedNoticeRoutine();
    engine::Routine PrepareSavePopUpRoutine();

    std::function<void()> _onComplete;
    engine::Ref<SavePopUpController> _currentSavePopUp;
    bool _saving = false;
    bool _toastShown = false;
    bool _failedNoticeShown = false;
    engine::RoutineHandle _noticeRoutine;
    engine::RoutineHandle _prepareRoutine;
};

} // namespace gridgami
