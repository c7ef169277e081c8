#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformRef.h"
#include "framework/Kitbox/IModule.h"
#include "framework/Pages/PageBase.h"
#include "framework/Pages/UIButtonSimple.h"
#include "framework/Strip/StripManager.h"
#include "game/Scripts/Pages/Gallery/GalleryThumbs.h"
#include "game/Scripts/Pages/Gallery/ThumbDecodeQueue.h"
#include "game/Scripts/TasksManagers/KitboxGalleryTasksManager.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// Every saved drawing as a thumbnail in a row, the selected one large, and deleting it (both files) after a
// yes/no question. The row is rebuilt from the thumbnail folder on every visit: listed, cloned and laid out at
// once, the pictures read and decoded on workers (those on screen first) and made into textures a few per
// frame, so the page answers at once with any number of drawings. A thumbnail pairs with the capture of the same
// name. A file that cannot be read or decoded is logged and leaves its frame empty; a delete that fails is
// logged and keeps the drawing. Main thread only.
class GalleryPage : public BrightloomLib::PageBase, public BrightloomLib::IModule {
public:
    static constexpr std::string_view ThumbName = "Thumb_";
    // Textures made from decoded thumbnails per frame: each costs an upload at the next draw.
    static constexpr std::size_t TexturesPerFrame = 8;

    static void Reflect(engine::TypeBuilder<GalleryPage>& type);

    engine::Ref<GalleryThumbs> ThumbTemplate;
    engine::Ref<engine::SceneObject> ConfirmationPopup;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonDelete;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonYes;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonNo;
    engine::TransformRef TextureBackground;
    engine::Ref<BrightloomLib::StripManager> StripManager;
    engine::Ref<widgets::TextureWidget> ScreenshotImage;
    engine::Ref<widgets::SpriteWidget> EmptyGallerySprite;
    engine::AssetRef<KitboxGalleryTasksManager> TasksManager;

    // Must be a KitboxGalleryTasksManager (or none), else std::bad_cast.
    void SetTasksManager(BrightloomLib::TasksManagerBase* tasksManager) override;

    void OnNavigatedTo(const engine::Boxed& arg) override;
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;

    const std::vector<engine::Ref<GalleryThumbs>>& Thumbs() const { return _thumbs; }
    // Thumbnails still being read.
    std::size_t ThumbsLoading() const { return _decodes.Outstanding(); }
    // The capture paired with a thumbnail file: the capture folder and the thumbnail's own name.
    static std::string CapturePathFor(const std::string& thumbPath, const std::string& captureFolder);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // With the question open, the back key closes it.
    void GoBackByEscape() override;

private:
    void LoadThumbs();
    void CreateThumbs(const std::string& path);
    void RequestDecodes();
    void MakeTextures();
    void SelectFirstThumb();
    void CheckThumbsCount();
    // Deselects the others and has the row's keys count from `selected`.
    void OnClickGalleryThumb(GalleryThumbs* selected);
    void ShowConfirmationPopup(engine::Object* sender, const engine::EventArgs& args);
    void HideConfirmationPopup(engine::Object* sender, const engine::EventArgs& args);
    void OnDeletionConfirmed(engine::Object* sender, const engine::EventArgs& args);
    void DeleteSelectedThumb();
    void RefreshThumbsContainer();
    void Relayout();
    void ClearThumbs();
    void RestOnFirst();
    void OnItemStepped(BrightloomLib::StripItemBase* item);

    std::vector<engine::Ref<GalleryThumbs>> _thumbs;
    int _thumbIndex = 0;
    std::string _thumbsPath;
    std::string _capturePath;
    // What each requested decode is for, by the index it was requested with.
    std::vector<engine::Ref<GalleryThumbs>> _decodeTargets;
    ThumbDecodeQueue _decodes;
};

} // namespace gridgami
