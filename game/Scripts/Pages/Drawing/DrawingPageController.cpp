/*
 * Decides what Done does and carries the choice of colour, shape and eraser to the sheet and the
 * button sets. Done on a drawing opens a question: No clears the sheet and completes, Close gives
 * the board back, and Yes captures the sheet at the end of the frame and waits for the save
 * result. A good result clears the sheet and shows a toast before completing; a bad one shows a
 * notice and lets drawing go on. The open question and three flags record which step is running,
 * and Done is read against them.
 */
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButtonSet.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/FigureButtonSet.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"
#include "game/Scripts/Pages/Drawing/SavePopUpController.h"
#include "game/Scripts/Pages/Gallery/SaveScreenshot.h"
#include "widgets/render/WidgetRenderer.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace gridgami {
namespace {

// Time for the page's opening frames to pass, and then, as often as needed, for the template's pictures to decode
// on the workers.
constexpr float PrepareStepSeconds = 0.1f;

} // namespace

void DrawingPageController::Reflect(engine::TypeBuilder<DrawingPageController>& type) {
    type.Field("DrawingSheet", &DrawingPageController::DrawingSheet)
        .Field("SavePopupMultiTemplate", &DrawingPageController::SavePopupMultiTemplate)
        .Field("SavePopupEnTemplate", &DrawingPageController::SavePopupEnTemplate)
        .Field("SaveToast", &DrawingPageController::SaveToast)
        .Field("SaveFailedNotice", &DrawingPageController::SaveFailedNotice)
        .Field("ColorButtonSet", &DrawingPageController::ColorButtonSet)
        .Field("FigureButtonSet", &DrawingPageController::FigureButtonSet)
        .Field("ButtonDone", &DrawingPageController::ButtonDone)
        .Field("PopUpsParent", &DrawingPageController::PopUpsParent)
        .NotReflected("_onComplete")
        .Lookup("_currentSavePopUp", &DrawingPageController::_currentSavePopUp)
        .Lookup("_saving", &DrawingPageController::_saving)
        .Lookup("_toastShown", &DrawingPageController::_toastShown)
        .Lookup("_failedNoticeShown", &DrawingPageController::_failedNoticeShown)
        .NotReflected("_noticeRoutine")
        .NotReflected("_prepareRoutine");
}

// Has to be called again after each OnDisable, which takes the Done handler off; OnEnable does not
// put it back. The page does so in OnNavigatedTo.
void DrawingPageController::Init(std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    if (BrightloomLib::UIButtonSimple* done = ButtonDone.Get())
        done->Click.Add(this, &DrawingPageController::OnDoneButtonClick);
}

// Brings the notices and their flags back in step, so a visit that ended while one was showing
// does not affect the next. The _saving flag is not touched here because OnDisable has already
// cleared it.
void DrawingPageController::OnEnable() {
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get()) {
        if (MouseController* board = sheet->MouseController.Get())
            board->RestrictToDraw = false;
        if (SaveScreenshot* saver = sheet->ScreenshotSaver.Get())
            saver->SaveCompleted.Add(this, &DrawingPageController::OnSaveCompleted);
    }
    for (const engine::Ref<engine::SceneObject>& notice : {SaveToast, SaveFailedNotice}) {
        if (engine::SceneObject* live = notice.Get())
            live->SetActive(false);
    }
    _toastShown = false;
    _failedNoticeShown = false;
}

void DrawingPageController::OnDisable() {
    if (BrightloomLib::UIButtonSimple* done = ButtonDone.Get())
        done->Click.Remove(this, &DrawingPageController::OnDoneButtonClick);
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    if (SaveScreenshot* saver = sheet ? sheet->ScreenshotSaver.Get() : nullptr)
        saver->SaveCompleted.Remove(this, &DrawingPageController::OnSaveCompleted);
    // A save still running finishes on disk, but this visit no longer waits for it.
    _saving = false;
    // PrepareDraw was given this component as the owner, so this gives up what was prepared in its
    // name.
    if (engine::RenderDevice* device = engine::RenderDevice::Current())
        device->ReleasePrepared(*this);
}

void DrawingPageController::PrepareSavePopUp() {
    // An earlier run is stopped first, so two runs don't prepare the same question side by side.
    StopRoutine(_prepareRoutine);
    _prepareRoutine = StartRoutine(PrepareSavePopUpRoutine());
}

// In steps a frame or more apart, each far cheaper than a frame's budget: building the template starts its
// pictures' decode on the workers, which is let run out before a texture is prepared, one texture a frame (the
// texts' atlas alone takes a GPU copy of some 4 MB).
engine::Routine DrawingPageController::PrepareSavePopUpRoutine() {
    co_await engine::Seconds{PrepareStepSeconds};
    SavePopUpController* popupTemplate = SavePopupMultiTemplate.Get();
    const engine::SceneObject* parent = PopUpsParent.Get();
    const engine::Camera* camera = engine::Camera::Main();
    // Giving up here costs only the head start: OnDoneButtonClick makes the question without
    // relying on this routine.
    if (!popupTemplate || !parent || !camera)
        co_return;
    engine::SceneObject& root = popupTemplate->GetSceneObject();
    // Must come before the items are collected, or the pictures of children not yet built would be
    // missing from the list.
    root.BuildAllDeferredChildren();
    // The question is a copy of the template put under the parent with its own position, rotation and scale reset,
    // so it is drawn as the template would be were the template's place the parent's.
    const engine::Matrix4x4 worldToScreen = camera->WorldToScreenMatrix() *
                                            parent->GetTransform().LocalToWorldMatrix() *
                                            root.GetTransform().WorldToLocalMatrix();
    engine::DrawList list;
    widgets::WidgetRenderer::CollectDrawItems(root, worldToScreen, list);
    // A copy of its own, because the loop below takes items out as it goes.
    std::vector<engine::DrawItem> items(list.Items().begin(), list.Items().end());
    // Each pass prepares the items of one texture. With textures A, B, A, C the first pass takes
    // both A items and leaves B and C, so three passes do the work with two frame waits between
    // them.
    while (!items.empty()) {
        const engine::Texture* texture = items.front().MainTexture.Get();
        // Pixels not decoded yet: wait a step and try the same front item again. An item without a
        // texture goes straight on.
        if (texture && !texture->PixelsReady()) {
            co_await engine::Seconds{PrepareStepSeconds};
            continue;
        }
        // Taken by value before the partition, which moves the items about; reading the front item
        // from inside the test could compare with another item's texture.
        const engine::ObjectId id = items.front().MainTexture.Id();
        const auto others = std::stable_partition(
            items.begin(), items.end(), [id](const engine::DrawItem& item) { return item.MainTexture.Id() == id; });
        // Asked for again on each pass, since the device may have gone during a wait.
        engine::RenderDevice* device = engine::RenderDevice::Current();
        if (!device)
            co_return;
        device->PrepareDraw(*this, std::span(items.begin(), others));
        items.erase(items.begin(), others);
        // No wait after the last texture, as nothing is left to spread out.
        if (!items.empty())
            co_await engine::NextFrame{};
    }
}

// The order of the tests is the order of the steps. While a save runs or the failure notice shows,
// Done is ignored; with the question open it acts as Close; during the toast it skips the rest of
// the wait. Only when none of these holds does it look at the sheet.
void DrawingPageController::OnDoneButtonClick(engine::Object*, const engine::EventArgs&) {
    if (_saving || _failedNoticeShown)
        return;
    if (_currentSavePopUp) {
        CancelExit(nullptr, engine::EventArgs::Empty);
        return;
    }
    if (_toastShown) {
        // Stopped before completing, otherwise ToastRoutine would wake later and call Complete a
        // second time.
        StopRoutine(_noticeRoutine);
        HideToast();
        Complete();
        return;
    }
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    // With nothing to save there is no question, and the page goes back by navigation without
    // calling _onComplete.
    if (!sheet || sheet->IsEmpty()) {
        ResetBoard();
        if (BrightloomLib::NavigationControllerBase* navigation =
                BrightloomLib::EntryPointBase::NavigationController.get())
            navigation->GoBack();
        return;
    }
    SavePopUpController* popup = BrightloomLib::SceneObjectExtendetMethods::AddChildByComponent(
        PopUpsParent.Get(), SavePopupMultiTemplate.Get(), true);
    if (!popup) {
        engine::Log::Error("The drawing page '" + GetSceneObject().Path() +
                           "' has no SavePopupMultiTemplate or PopUpsParent; Done cannot ask to save.");
        return;
    }
    // Remembered from here on, so another Done or the back key closes this question instead of
    // opening a second one.
    _currentSavePopUp = popup;
    if (BrightloomLib::UIButtonSimple* yes = popup->ButtonConfirmYes.Get())
        yes->Click.Add(this, &DrawingPageController::ExitWithSave);
    if (BrightloomLib::UIButtonSimple* no = popup->ButtonConfirmNo.Get())
        no->Click.Add(this, &DrawingPageController::ExitWithoutSave);
    if (BrightloomLib::UIButtonSimple* close = popup->ButtonConfirmClose.Get())
        close->Click.Add(this, &DrawingPageController::CancelExit);
    // Keeps the child from drawing under the question. CancelExit lifts this; the other two
    // answers leave it in force.
    sheet->Lock();
}

void DrawingPageController::HidePopup() {
    // Hidden at once: the destroy waits for the end of the frame, after the capture has read this frame back.
    if (SavePopUpController* popup = _currentSavePopUp.Get()) {
        popup->GetSceneObject().SetActive(false);
        BrightloomLib::SceneObjectExtendetMethods::Destroy(&popup->GetSceneObject());
    }
    // The object itself lives until the end of the frame, so the reference is emptied by hand;
    // otherwise a Done in the same frame would still find a question open.
    _currentSavePopUp = {};
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->Lock();
}

// Reached from the Close button and from Done while the question is open. HidePopup locks the
// sheet again, so the board can be freed only after it.
void DrawingPageController::CancelExit(engine::Object*, const engine::EventArgs&) {
    HidePopup();
    // The lock left Dragging set, so the release of the tap that closed the question does not draw.
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    if (MouseController* board = sheet ? sheet->MouseController.Get() : nullptr)
        board->RestrictToDraw = false;
}

void DrawingPageController::ExitWithoutSave(engine::Object*, const engine::EventArgs&) {
    HidePopup();
    ResetBoard();
    // Cleared before Complete, because the callback ends the game and may take the page away.
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->Clear();
    Complete();
}

void DrawingPageController::ExitWithSave(engine::Object*, const engine::EventArgs&) {
    HidePopup();
    ResetBoard();
    // Set before the routine starts, so Done is already ignored during the wait for the end of the
    // frame. The sheet is not cleared here: the drawing must stay until the result is known.
    _saving = true;
    StartRoutine(CaptureRoutine());
}

// The picture is taken at the end of the frame, once the question is gone and the board is back at its start.
engine::Routine DrawingPageController::CaptureRoutine() {
    co_await engine::EndOfFrame{};
    // Looked up after the wait, since the sheet may have gone in the meantime.
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    SaveScreenshot* saver = sheet ? sheet->ScreenshotSaver.Get() : nullptr;
    if (!saver || !saver->CaptureScreen()) {
        engine::Log::Error("The drawing page '" + GetSceneObject().Path() + "' could not start saving the drawing: " +
                           (saver ? "an earlier save is still running" : "its sheet has no ScreenshotSaver"));
        // No result will come for a capture that did not start, so the flag is cleared here; left
        // set, it would make Done ignored for the rest of the visit.
        _saving = false;
        ShowFailedNotice();
    }
}

void DrawingPageController::OnSaveCompleted(const GallerySaveResult& result) {
    // A save begun in an earlier visit can finish after the page has opened again and OnEnable has
    // subscribed anew. OnDisable cleared the flag, so that late result does not wipe the new
    // drawing.
    if (!_saving)
        return;
    _saving = false;
    if (!result.Saved) {
        engine::Log::Error("The drawing was not saved and stays on the sheet: " + result.Error);
        ShowFailedNotice();
        return;
    }
    // Cleared only once the save has succeeded; the failure branch above returns with the drawing
    // untouched.
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->Clear();
    ShowToast();
}

void DrawingPageController::ShowToast() {
    if (engine::SceneObject* toast = SaveToast.Get())
        toast->SetActive(true);
    // Set even when there is no toast object, so the wait and the completion after it run all the
    // same.
    _toastShown = true;
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->Lock();
    // The handle is kept so that Done can stop the wait early.
    _noticeRoutine = StartRoutine(ToastRoutine());
}

// The ordinary end of a saved visit. Done during the toast does the same two steps itself after
// stopping this routine.
engine::Routine DrawingPageController::ToastRoutine() {
    co_await engine::Seconds{ToastDurationTime};
    HideToast();
    Complete();
}

void DrawingPageController::HideToast() {
    if (engine::SceneObject* toast = SaveToast.Get())
        toast->SetActive(false);
    _toastShown = false;
    // The board stays locked after the toast because both callers complete the visit straight
    // away.
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->Lock();
}

void DrawingPageController::ShowFailedNotice() {
    if (engine::SceneObject* notice = SaveFailedNotice.Get())
        notice->SetActive(true);
    // Makes Done ignored until the notice goes by itself, so unlike the toast it cannot be cut
    // short.
    _failedNoticeShown = true;
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->Lock();
    _noticeRoutine = StartRoutine(FailedNoticeRoutine());
}

// Complete is not called here: after a failed save the visit goes on.
engine::Routine DrawingPageController::FailedNoticeRoutine() {
    co_await engine::Seconds{ToastDurationTime};
    HideFailedNotice();
}

// The drawing is still there: the child goes on drawing, and may try Done again.
void DrawingPageController::HideFailedNotice() {
    if (engine::SceneObject* notice = SaveFailedNotice.Get())
        notice->SetActive(false);
    _failedNoticeShown = false;
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    // The sheet has been locked since the question opened, and this is where the failure path
    // gives the board back, after the flag is cleared so that Done works again too.
    if (MouseController* board = sheet ? sheet->MouseController.Get() : nullptr)
        board->RestrictToDraw = false;
}

void DrawingPageController::Complete() {
    // Calling an empty std::function would throw, so Done before Init has set a callback does
    // nothing here.
    if (_onComplete)
        _onComplete();
}

void DrawingPageController::ResetBoard() {
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    if (MouseController* board = sheet ? sheet->MouseController.Get() : nullptr)
        board->ResetSheetPosition();
}

// A colour picked while erasing also means going back to drawing. Picking Red with the eraser on
// sets the colour, switches the mode, tells both button sets and calls OnFigureChanged, which
// calls back here with Red; by then the mode is Drawing and the call ends at the mode test.
void DrawingPageController::OnColorChanged(GameColor color) {
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    if (!sheet)
        return;
    sheet->SetFigureColor(color);
    if (gridgami::ColorButtonSet* colors = ColorButtonSet.Get())
        colors->OnColorChanged(color);
    if (gridgami::FigureButtonSet* figures = FigureButtonSet.Get())
        figures->OnColorChanged(color);
    if (sheet->Mode() == GameMode::Drawing)
        return;
    // Must come before OnFigureChanged below, since the mode test above is what ends the calls the
    // two methods make to each other.
    sheet->SetMode(GameMode::Drawing);
    if (gridgami::ColorButtonSet* colors = ColorButtonSet.Get())
        colors->OnModeChanged();
    if (gridgami::FigureButtonSet* figures = FigureButtonSet.Get()) {
        figures->OnModeChanged(GameMode::Drawing);
        figures->OnFigureChanged(sheet->FigureType());
    }
    OnFigureChanged(sheet->FigureType());
}

// Picking a shape also leaves the eraser. The mode is set to Drawing before OnColorChanged is
// called, so that call only refreshes the colour and returns without coming back here.
void DrawingPageController::OnFigureChanged(GameFigure figure) {
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    if (!sheet)
        return;
    sheet->SetFigureType(figure);
    if (gridgami::FigureButtonSet* figures = FigureButtonSet.Get())
        figures->OnFigureChanged(figure);
    if (sheet->Mode() != GameMode::Drawing)
        sheet->SetMode(GameMode::Drawing);
    if (gridgami::ColorButtonSet* colors = ColorButtonSet.Get())
        colors->OnModeChanged();
    if (gridgami::FigureButtonSet* figures = FigureButtonSet.Get()) {
        figures->OnModeChanged(sheet->Mode());
        figures->OnColorChanged(sheet->FigureColor());
    }
    OnColorChanged(sheet->FigureColor());
}

// Switching off needs no work here, as the eraser ends when a colour or a shape is picked and
// those methods set the mode back to Drawing.
void DrawingPageController::OnEraserSwitchedOn(bool isSwitchedOn) {
    if (!isSwitchedOn)
        return;
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->SetMode(GameMode::Erasing);
    if (gridgami::FigureButtonSet* figures = FigureButtonSet.Get())
        figures->OnModeChanged(GameMode::Erasing);
    if (gridgami::ColorButtonSet* colors = ColorButtonSet.Get())
        colors->OnModeChanged();
}

} // namespace gridgami
