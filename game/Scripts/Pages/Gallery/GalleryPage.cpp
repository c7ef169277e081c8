/*
 * Runs the gallery page: a strip of thumbnails, a preview and deletion behind a confirmation
 * popup. Each visit rebuilds the strip from the thumbnail folder, lays it out, and queues the
 * pictures for decoding; Update then turns finished ones into textures a few per frame. The order
 * of _thumbs is shared state: object names carry each thumbnail's index, deletion reads the index
 * back from the name, and the refresh afterwards renumbers the names. Decode results refer to
 * _decodeTargets instead, which keeps its own order and is not shortened by a deletion.
 */
#include "game/Scripts/Pages/Gallery/GalleryPage.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/storage/FileSystem.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"
#include "game/Scripts/Pages/PageScaling.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <typeinfo>

namespace gridgami {
namespace {

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Whether any part of the widget lies on the screen.
bool OnScreen(const widgets::Widget& widget) {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera every thumbnail counts as visible, which changes nothing but the order
    // of decoding.
    if (!camera)
        return true;
    // The bounds start inside out, so the first corner replaces all four.
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (const engine::Vector3& corner : widget.WorldCorners()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(corner);
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y);
        top = std::max(top, screen.y);
    }
    // Compares the box around the projected corners with the screen; a box that only touches an
    // edge still counts as visible.
    return right >= 0 && left <= static_cast<float>(engine::Screen::Width()) && top >= 0 &&
           bottom <= static_cast<float>(engine::Screen::Height());
}

// Skips as many characters as ThumbName has, without checking that they match, and reads the
// number after them. With no number there, std::from_chars leaves index at -1.
int IndexInName(std::string_view name) {
    name.remove_prefix(std::min(name.size(), GalleryPage::ThumbName.size()));
    int index = -1;
    std::from_chars(name.data(), name.data() + name.size(), index);
    return index;
}

} // namespace

void GalleryPage::Reflect(engine::TypeBuilder<GalleryPage>& type) {
    type.Field("ThumbTemplate", &GalleryPage::ThumbTemplate)
        .Field("ConfirmationPopup", &GalleryPage::ConfirmationPopup)
        .Field("ButtonDelete", &GalleryPage::ButtonDelete)
        .Field("ButtonYes", &GalleryPage::ButtonYes)
        .Field("ButtonNo", &GalleryPage::ButtonNo)
        .Field("TextureBackground", &GalleryPage::TextureBackground)
        .Field("StripManager", &GalleryPage::StripManager)
        .Field("ScreenshotImage", &GalleryPage::ScreenshotImage)
        .Field("EmptyGallerySprite", &GalleryPage::EmptyGallerySprite)
        .Field("TasksManager", &GalleryPage::TasksManager)
        .Lookup("_thumbs", &GalleryPage::_thumbs)
        .Lookup("_thumbIndex", &GalleryPage::_thumbIndex)
        .NotReflected("_thumbsPath")
        .NotReflected("_capturePath")
        .NotReflected("_decodeTargets")
        .NotReflected("_decodes");
}

void GalleryPage::SetTasksManager(BrightloomLib::TasksManagerBase* tasksManager) {
    auto* manager = dynamic_cast<KitboxGalleryTasksManager*>(tasksManager);
    // Null is accepted and clears the field; an object of another type throws before the field
    // changes.
    if (tasksManager && !manager)
        throw std::bad_cast();
    TasksManager = manager;
}

// The pair shares one file name, so only the folder is swapped: a thumbnail screenshot12.png leads
// to screenshot12.png in captureFolder. Whether that file exists is not checked.
std::string GalleryPage::CapturePathFor(const std::string& thumbPath, const std::string& captureFolder) {
    return captureFolder + FileNameOf(thumbPath);
}

void GalleryPage::Awake() {
    PageBase::Awake();
    // Subscribed from Awake to OnDestroy, unlike the buttons, which are connected anew for each
    // visit.
    if (StripManager)
        StripManager->ItemStepped.Add(this, &GalleryPage::OnItemStepped);
}

void GalleryPage::OnDestroy() {
    if (StripManager)
        StripManager->ItemStepped.Remove(this, &GalleryPage::OnItemStepped);
    PageBase::OnDestroy();
}

// A key or wheel step selects the thumbnail it glides to, as a tap would.
void GalleryPage::OnItemStepped(BrightloomLib::StripItemBase* item) {
    if (auto* thumb = item ? item->GetSceneObject().GetComponent<GalleryThumbs>() : nullptr)
        thumb->Select();
}

void GalleryPage::OnNavigatedTo(const engine::Boxed& arg) {
    PageBase::OnNavigatedTo(arg);
    // Both paths must be set before LoadThumbs, which lists one and builds the full-size paths
    // from the other.
    _thumbsPath = GalleryHelper::ThumbsPath();
    _capturePath = GalleryHelper::CapturePath();
    if (engine::SceneObject* popup = ConfirmationPopup.Get())
        popup->SetActive(false);
    if (StripManager)
        StripManager->SetEnabled(true);
    LoadThumbs();
    SelectFirstThumb();
    CheckThumbsCount();
}

void GalleryPage::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    // Each handler added here is removed in OnNavigatedFrom; a new one needs both, or repeated
    // visits would stack up subscriptions.
    if (ButtonYes)
        ButtonYes->Click.Add(this, &GalleryPage::OnDeletionConfirmed);
    if (ButtonDelete)
        ButtonDelete->Click.Add(this, &GalleryPage::ShowConfirmationPopup);
    if (ButtonNo)
        ButtonNo->Click.Add(this, &GalleryPage::HideConfirmationPopup);
    ScaleToScreen(TextureBackground, StripManager.Get());
}

void GalleryPage::OnNavigatedFrom() {
    if (ButtonYes)
        ButtonYes->Click.Remove(this, &GalleryPage::OnDeletionConfirmed);
    if (ButtonDelete)
        ButtonDelete->Click.Remove(this, &GalleryPage::ShowConfirmationPopup);
    if (ButtonNo)
        ButtonNo->Click.Remove(this, &GalleryPage::HideConfirmationPopup);
    _decodes.Cancel();
    PageBase::OnNavigatedFrom();
}

void GalleryPage::GoBackByEscape() {
    // With the popup open, escape closes it and stays on the page; it takes another press to go
    // back.
    if (engine::SceneObject* popup = ConfirmationPopup.Get(); popup && popup->ActiveSelf())
        return popup->SetActive(false);
    PageBase::GoBackByEscape();
}

void GalleryPage::ClearThumbs() {
    // Requests carry positions in _decodeTargets, so they are cancelled before that list is
    // emptied and filled for other thumbnails.
    _decodes.Cancel();
    _decodeTargets.clear();
    _thumbs.clear();
    if (BrightloomLib::StripManager* strip = StripManager.Get()) {
        strip->Items.clear();
        // Detached at once, so the new row is laid out without them.
        strip->RemoveAllItems();
    }
    if (widgets::TextureWidget* preview = ScreenshotImage.Get())
        preview->Texture = nullptr;
}

void GalleryPage::LoadThumbs() {
    ClearThumbs();
    // A failure is logged but does not return: CreateThumbs still runs.
    if (!engine::FileSystem::CreateDirectory(_thumbsPath, engine::FileAccess::Private))
        engine::Log::Error("GalleryPage: the thumbnail folder '" + _thumbsPath +
                           "' cannot be made; the gallery is empty");
    CreateThumbs(_thumbsPath);
}

void GalleryPage::CreateThumbs(const std::string& path) {
    const GalleryThumbs* thumbTemplate = ThumbTemplate.Get();
    BrightloomLib::StripManager* strip = StripManager.Get();
    if (!thumbTemplate || !strip) {
        engine::Log::Error("GalleryPage '" + GetSceneObject().Path() + "' has no thumbnail template or no strip");
        return;
    }
    std::vector<std::string> files = engine::FileSystem::ListFiles(path, "*.png");
    // Oldest first: the names carry the save time, and the folder's own order differs from disk to disk.
    std::sort(files.begin(), files.end());
    for (std::size_t n = 0; n < files.size(); ++n) {
        GalleryThumbs& thumb = engine::Instantiate(*thumbTemplate, strip->Strip.Get());
        // DeleteSelectedThumb reads this number back through IndexInName, so it has to equal the
        // position in _thumbs.
        thumb.GetSceneObject().SetName(std::string(ThumbName) + std::to_string(n));
        thumb.GetSceneObject().SetActive(true);
        thumb.ThumbImagePath = files[n];
        thumb.FullSizeImagePath = CapturePathFor(files[n], _capturePath);
        thumb.SetIsSelected(false);
        thumb.OnClickEvent.Add(this, &GalleryPage::OnClickGalleryThumb);
        _thumbs.emplace_back(&thumb);
        if (auto* item = thumb.GetSceneObject().GetComponent<BrightloomLib::StripItemBase>())
            strip->AddNewItem(item);
    }
    // The order matters: Redraw places the items, RestOnFirst moves the whole row, and only then
    // can RequestDecodes measure which thumbnails are on screen.
    Relayout();
    RestOnFirst();
    RequestDecodes();
}

void GalleryPage::Relayout() {
    if (BrightloomLib::StripManager* strip = StripManager.Get())
        strip->Redraw();
}

// The items stand from the strip's origin on, so the strip at the correcting point puts the first one there.
void GalleryPage::RestOnFirst() {
    BrightloomLib::StripManager* strip = StripManager.Get();
    engine::SceneObject* row = strip ? strip->Strip.Get() : nullptr;
    if (!row || !strip->AutoCorrectingPoint)
        return;
    const engine::Vector3 point = strip->AutoCorrectingPoint->Position();
    // Only x changes; the row keeps its height and depth.
    row->GetTransform().SetPosition({point.x, row->GetTransform().Position().y, row->GetTransform().Position().z});
}

// Those on screen go to the workers first, so the page shows its first row before the rest is read.
void GalleryPage::RequestDecodes() {
    std::vector<std::size_t> order(_thumbs.size());
    std::vector<bool> visible(_thumbs.size());
    for (std::size_t i = 0; i < _thumbs.size(); ++i) {
        order[i] = i;
        const GalleryThumbs* thumb = _thumbs[i].Get();
        visible[i] = thumb && thumb->ThumbImage && OnScreen(*thumb->ThumbImage);
    }
    // The stable partition keeps the strip order within both groups: of five thumbnails with 2 and
    // 3 visible, the order becomes 2, 3, 0, 1, 4.
    std::stable_partition(order.begin(), order.end(), [&visible](std::size_t i) { return visible[i]; });
    _decodeTargets.clear();
    for (std::size_t i : order) {
        // The size before the push is the position the target is about to take, so the request's
        // index and the list agree. Swapping the two lines would shift each result to the next
        // slot.
        _decodes.Request(_decodeTargets.size(), _thumbs[i]->ThumbImagePath);
        _decodeTargets.push_back(_thumbs[i]);
    }
}

void GalleryPage::Update() {
    PageBase::Update();
    MakeTextures();
}

void GalleryPage::MakeTextures() {
    // The cap spreads texture creation over several frames, so a large gallery does not do it all
    // in one.
    for (ThumbDecodeQueue::Decoded& decoded : _decodes.Take(TexturesPerFrame)) {
        // A thumbnail deleted meanwhile reads as none.
        GalleryThumbs* thumb = decoded.Index < _decodeTargets.size() ? _decodeTargets[decoded.Index].Get() : nullptr;
        if (!thumb)
            continue;
        if (!decoded.Picture) {
            engine::Log::Error("GalleryPage: " + decoded.Picture.Error() + "; its frame stays empty");
            continue;
        }
        thumb->SetThumbTexture(std::make_unique<engine::Texture>(std::move(decoded.Picture).Value()));
    }
}

void GalleryPage::SelectFirstThumb() {
    // An empty gallery selects nothing.
    if (!_thumbs.empty() && _thumbs.front())
        _thumbs.front()->Select();
}

void GalleryPage::CheckThumbsCount() {
    // The placeholder and the delete button are opposites: exactly one of them is meant to show,
    // depending on whether any thumbnail is left.
    if (widgets::SpriteWidget* empty = EmptyGallerySprite.Get())
        empty->GetSceneObject().SetActive(_thumbs.empty());
    if (BrightloomLib::UIButtonSimple* button = ButtonDelete.Get())
        button->GetSceneObject().SetActive(!_thumbs.empty());
}

void GalleryPage::OnClickGalleryThumb(GalleryThumbs* selected) {
    // Clears the mark on each live thumbnail, the clicked one included; nothing here sets it
    // again.
    for (const engine::Ref<GalleryThumbs>& thumb : _thumbs)
        if (GalleryThumbs* live = thumb.Get())
            live->SetIsSelected(false);
    BrightloomLib::StripManager* strip = StripManager.Get();
    if (strip && selected)
        strip->MakeCurrent(selected->GetSceneObject().GetComponent<BrightloomLib::StripItemBase>());
}

void GalleryPage::ShowConfirmationPopup(engine::Object*, const engine::EventArgs&) {
    if (engine::SceneObject* popup = ConfirmationPopup.Get())
        popup->SetActive(true);
}

void GalleryPage::HideConfirmationPopup(engine::Object*, const engine::EventArgs&) {
    if (engine::SceneObject* popup = ConfirmationPopup.Get())
        popup->SetActive(false);
}

void GalleryPage::OnDeletionConfirmed(engine::Object*, const engine::EventArgs&) {
    // Deletion comes before the refresh because it sets _thumbIndex, which RefreshThumbsContainer
    // uses to select a neighbour, and because the names can be renumbered only once the entry is
    // gone.
    DeleteSelectedThumb();
    if (widgets::TextureWidget* preview = ScreenshotImage.Get())
        preview->Texture = nullptr;
    RefreshThumbsContainer();
    if (engine::SceneObject* popup = ConfirmationPopup.Get())
        popup->SetActive(false);
}

// The capture goes first: a thumbnail left without its capture still shows, and can be deleted again, while a
// capture left without its thumbnail would be out of the child's reach until the next start.
void GalleryPage::DeleteSelectedThumb() {
    // Stays -1 when nothing is selected, which matches no position in RefreshThumbsContainer.
    _thumbIndex = -1;
    for (std::size_t i = 0; i < _thumbs.size(); ++i) {
        GalleryThumbs* thumb = _thumbs[i].Get();
        if (!thumb || !thumb->IsSelected())
            continue;
        const int n = IndexInName(thumb->GetSceneObject().Name());
        // Picks what to select next. Of three thumbnails, deleting 1 keeps 1, where the former 2
        // slides in; deleting 2, the last, gives 1. Deleting the sole thumbnail gives -1, so none
        // is selected.
        _thumbIndex = n + 1 == static_cast<int>(_thumbs.size()) ? n - 1 : n;
        // The || stops at the first failure, so when the capture cannot be deleted its thumbnail
        // file is left untouched.
        if (!engine::FileSystem::Delete(thumb->FullSizeImagePath) ||
            !engine::FileSystem::Delete(thumb->ThumbImagePath)) {
            engine::Log::Error("GalleryPage: the drawing '" + FileNameOf(thumb->ThumbImagePath) +
                               "' could not be deleted; it stays in the gallery");
            // Nothing was removed from the list, so the same thumbnail is selected again after the
            // refresh.
            _thumbIndex = n;
            continue;
        }
        thumb->OnClickEvent.Remove(this, &GalleryPage::OnClickGalleryThumb);
        if (BrightloomLib::StripManager* strip = StripManager.Get())
            std::erase_if(strip->Items, [thumb](const engine::Ref<BrightloomLib::StripItemBase>& item) {
                // The strip holds a different component of the same scene object, so the objects
                // are compared, not the components. Dead references are dropped in the same pass.
                return !item || &item->GetSceneObject() == &thumb->GetSceneObject();
            });
        BrightloomLib::SceneObjectExtendetMethods::Destroy(&thumb->GetSceneObject());
        _thumbs.erase(_thumbs.begin() + static_cast<std::ptrdiff_t>(i));
        // The next thumbnail has moved into this slot, so the index steps back to visit it. At 0
        // the unsigned index wraps round and the loop's increment brings it back to 0.
        --i;
    }
    Relayout();
}

void GalleryPage::RefreshThumbsContainer() {
    for (std::size_t i = 0; i < _thumbs.size(); ++i)
        if (GalleryThumbs* thumb = _thumbs[i].Get()) {
            // Closes the gap a deletion leaves: after 1 of 0, 1, 2 is gone, the names 0 and 2
            // become 0 and 1. Without this the next deletion would read an outdated index.
            thumb->GetSceneObject().SetName(std::string(ThumbName) + std::to_string(i));
            if (static_cast<int>(i) == _thumbIndex)
                thumb->Select();
        }
    // Runs last, so deleting the final drawing brings up the empty-gallery sprite and hides the
    // delete button.
    CheckThumbsCount();
}

} // namespace gridgami
