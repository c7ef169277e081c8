#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/Scripts/Pages/Drawing/Figure.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"
#include "game/Scripts/Pages/Drawing/TaskDesign.h"
#include "widgets/assets/Atlas.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class DrawingSheet;

// Cheers a finished copy: the moment the sheet holds exactly the task's design (every shape in its colour, nothing
// missing, nothing more) it plays a cheerful sound and sparkles over the sheet for a while. Once per match: the
// copy must be broken before it is cheered again. It takes no part in saving; the sparkles go as soon as the board
// is restricted (the save question opens), so a capture never shows them. Sits on the board. Main thread only.
class CopyCelebration : public engine::Component {
public:
    static constexpr std::string_view Sound = "copy_match_sound";
    static constexpr float SparkleSeconds = 2.0f;
    static constexpr int SparkleCount = 24;

    static void Reflect(engine::TypeBuilder<CopyCelebration>& type);

    engine::Ref<gridgami::DrawingSheet> DrawingSheet;
    // Holds the sparkles, centred on the sheet; inactive while none show. Not the sheet: its children are shapes.
    engine::Ref<engine::SceneObject> Sparkles;
    engine::AssetRef<widgets::Atlas> Atlas;
    // The sparkles take these sprites in turn.
    std::vector<std::string> SparkleSprites;

    // Raised at each celebration, after its sound has started.
    engine::Event<> Celebrated;

    // The design to match: the one the pack holds for this task; none when it cannot be read (logged).
    void SetTask(GameTheme theme, int taskNumber);
    // Free drawing: nothing to match.
    void ClearTask();
    bool HasTask() const { return _design.has_value(); }
    bool IsSparkling() const;

    // Whether the figures are exactly the design: every filled cell with its shape and colour, and no other.
    static bool Matches(const TaskDesign& design, const std::vector<Figure>& figures);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSheetChanged();
    void Celebrate();
    void StopSparkles();
    engine::Routine SparkleRoutine();
    bool SheetMatches() const;

    std::optional<TaskDesign> _design;
    bool _matched = false;
    std::vector<engine::Ref<widgets::SpriteWidget>> _sparkles;
    engine::RoutineHandle _sparkleRoutine;
};

} // namespace gridgami
