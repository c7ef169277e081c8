/*
 * Compares the sheet with the task's design whenever the sheet reports a change, and cheers on the
 * step from not matching to matching, which _matched remembers. SetTask loads the design and takes
 * the sheet's present state as the starting point. Awake builds the sparkles under one parent and
 * hides it; Celebrate shows that parent and starts the routine that animates them, and
 * StopSparkles ends both. _sparkleRoutine holds the run in progress, so a new one can end it
 * first.
 */
#include "game/Scripts/Pages/Drawing/CopyCelebration.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "game/Scripts/GameConsts.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"

#include <cmath>
#include <numbers>
#include <variant>

namespace gridgami {
namespace {

// Each sparkle grows, turns and fades once within the celebration, at its own moment.
constexpr float SparkleLife = 0.8f;
constexpr int SparkleMinSize = 84;
// The size is 84 + (i * 7) % 60, so sparkle 0 is 84 wide, sparkle 9 is 87 and sparkle 17 is the
// largest at 143.
constexpr int SparkleSizeRange = 60;
// The sheet's half extents less a margin, so a sparkle stays over the paper.
constexpr float SpreadX = 440;
// The spread scales a fraction stretched to -1..1: sparkle 0 lands at (0, -148) and sparkle 1 near
// (-336, 159).
constexpr float SpreadY = 370;

// Rounding down keeps the result from 0 up to 1 for negative input too: -0.25 gives 0.75.
float Fraction(float value) {
    return value - std::floor(value);
}

} // namespace

void CopyCelebration::Reflect(engine::TypeBuilder<CopyCelebration>& type) {
    type.Field("DrawingSheet", &CopyCelebration::DrawingSheet)
        .Field("Sparkles", &CopyCelebration::Sparkles)
        .Field("Atlas", &CopyCelebration::Atlas)
        .Field("SparkleSprites", &CopyCelebration::SparkleSprites)
        .NotReflected("Celebrated")
        .NotReflected("_design")
        .Lookup("_matched", &CopyCelebration::_matched)
        .NotReflected("_sparkles")
        .NotReflected("_sparkleRoutine");
}

bool CopyCelebration::Matches(const TaskDesign& design, const std::vector<Figure>& figures) {
    if (static_cast<int>(figures.size()) != design.FilledCount())
        return false;
    // The sheet holds at most one shape a cell, so as many shapes as filled cells, each on its own, is the design.
    for (const Figure& figure : figures) {
        const int column = static_cast<int>(std::floor(figure.CenterCoordInCells().x));
        // The row is flipped because the design counts rows from the top while y grows upward: a
        // centre at y 0.5 gives row Rows - 1, and one at y Rows - 0.5 gives row 0.
        const int row = TaskDesign::Rows - 1 - static_cast<int>(std::floor(figure.CenterCoordInCells().y));
        // The range is checked before At is called, so a shape centred off the grid is simply no
        // match.
        if (column < 0 || column >= TaskDesign::Columns || row < 0 || row >= TaskDesign::Rows)
            return false;
        const TaskDesign::Cell& cell = design.At(row, column);
        if (cell.Figure != figure.FigureType() || cell.Color != figure.FigureColor())
            return false;
    }
    return true;
}

void CopyCelebration::SetTask(GameTheme theme, int taskNumber) {
    // Dropped first, so both failures below leave no task, and SheetMatches answers false rather
    // than comparing with the previous design.
    _design.reset();
    const std::string lower = ToLowerString(theme);
    const std::string path = GameConsts::Format(GameConsts::DrawingTaskDesignsPathExp, lower) +
                             GameConsts::Format(GameConsts::DrawingTaskExp, lower, taskNumber);
    BrightloomLib::ResourcesLoaderBase* loader = BrightloomLib::EntryPointBase::ResourcesLoader.get();
    const engine::TextAsset* text = loader ? loader->Load<engine::TextAsset>(path) : nullptr;
    if (!text) {
        engine::Log::Error("The design " + path + " is missing; a finished copy is not cheered.");
        return;
    }
    auto parsed = TaskDesign::Parse(text->Text(), path);
    if (const auto* error = std::get_if<TaskDesignError>(&parsed)) {
        engine::Log::Error(error->ToString() + "; a finished copy is not cheered.");
        return;
    }
    _design = std::get<TaskDesign>(std::move(parsed));
    // Needs _design to be set already. A sheet that holds the finished copy when the task is set
    // starts as matched, so it is not cheered until it has been broken and completed again.
    _matched = SheetMatches();
}

void CopyCelebration::ClearTask() {
    _design.reset();
    _matched = false;
}

bool CopyCelebration::IsSparkling() const {
    const engine::SceneObject* sparkles = Sparkles.Get();
    return sparkles && sparkles->ActiveSelf();
}

bool CopyCelebration::SheetMatches() const {
    const gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    return _design && sheet && Matches(*_design, sheet->Figures());
}

void CopyCelebration::Awake() {
    engine::SceneObject* parent = Sparkles.Get();
    // The check for no sprites also protects the remainder below, which would divide by zero.
    if (!parent || SparkleSprites.empty()) {
        engine::Log::Error("The celebration '" + GetSceneObject().Path() + "' has no Sparkles or no SparkleSprites.");
        return;
    }
    for (int i = 0; i < SparkleCount; ++i) {
        const std::string& name = SparkleSprites[static_cast<std::size_t>(i) % SparkleSprites.size()];
        engine::SceneObject& child = engine::SceneObject::Create(name, parent);
        child.SetLayer(parent->Layer());
        // Spread evenly but not in rows: two irrational steps place each sparkle away from the last ones.
        child.GetTransform().SetLocalPosition({(Fraction(0.5f + static_cast<float>(i) * 0.618034f) * 2 - 1) * SpreadX,
                                               (Fraction(0.3f + static_cast<float>(i) * 0.414214f) * 2 - 1) * SpreadY,
                                               0});
        auto& sprite = child.AddComponent<widgets::SpriteWidget>();
        sprite.Atlas = Atlas;
        sprite.SpriteName = name;
        sprite.Width = sprite.Height = SparkleMinSize + (i * 7) % SparkleSizeRange;
        sprite.Depth = 2;
        _sparkles.emplace_back(sprite);
    }
    // IsSparkling reads this flag, so it answers false until the first celebration.
    parent->SetActive(false);
}

void CopyCelebration::OnEnable() {
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->Changed.Add(this, &CopyCelebration::OnSheetChanged);
}

void CopyCelebration::OnDisable() {
    if (gridgami::DrawingSheet* sheet = DrawingSheet.Get())
        sheet->Changed.Remove(this, &CopyCelebration::OnSheetChanged);
    StopSparkles();
}

void CopyCelebration::Update() {
    const gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    const gridgami::MouseController* board = sheet ? sheet->MouseController.Get() : nullptr;
    // Only the sparkles end here; _matched stays true, so a celebration cut short is not played
    // again when the board is released.
    if (board && board->RestrictToDraw && IsSparkling())
        StopSparkles();
}

void CopyCelebration::OnSheetChanged() {
    const bool matched = SheetMatches();
    // With matches reported as false, true, true, false, true, this cheers at the second and the
    // last.
    if (matched && !_matched)
        Celebrate();
    _matched = matched;
}

void CopyCelebration::Celebrate() {
    MediaPlayer::PlayEffect(Sound);
    // A copy broken and finished again within two seconds finds the earlier run still going;
    // ending it keeps two routines from moving the same sprites.
    StopSparkles();
    if (engine::SceneObject* sparkles = Sparkles.Get()) {
        sparkles->SetActive(true);
        _sparkleRoutine = StartRoutine(SparkleRoutine());
    }
    Celebrated.Raise();
}

void CopyCelebration::StopSparkles() {
    if (_sparkleRoutine) {
        StopRoutine(_sparkleRoutine);
        _sparkleRoutine = {};
    }
    if (engine::SceneObject* sparkles = Sparkles.Get())
        sparkles->SetActive(false);
}

engine::Routine CopyCelebration::SparkleRoutine() {
    // The latest start that leaves a whole life before the end: 2.0 - 0.8 = 1.2 seconds.
    const float lastStart = SparkleSeconds - SparkleLife;
    for (float t = 0; t < SparkleSeconds; t += engine::Time::DeltaTime()) {
        for (std::size_t i = 0; i < _sparkles.size(); ++i) {
            widgets::SpriteWidget* sprite = _sparkles[i].Get();
            if (!sprite)
                continue;
            // The starts are scattered over that span but are the same each time: sparkle 0 begins
            // at 0, sparkle 1 at about 0.46 and sparkle 2 at about 0.92 seconds.
            const float start = Fraction(static_cast<float>(i) * 0.381966f) * lastStart;
            const float u = (t - start) / SparkleLife;
            // Outside its own life, where u is not between 0 and 1, a sparkle has size and alpha
            // 0. Within it the sine rises to 1 at u = 0.5, which is 0.4 seconds after the start,
            // and falls back.
            const float size = u > 0 && u < 1 ? std::sin(std::numbers::pi_v<float> * u) : 0.f;
            engine::Transform& transform = sprite->GetTransform();
            transform.SetLocalScale({size, size, 1});
            transform.SetLocalEulerAngles({0, 0, 90 * u});
            sprite->SetAlpha(size);
        }
        co_await engine::NextFrame{};
    }
    // The routine hides the parent itself instead of calling StopSparkles, which would stop the
    // routine it is running in.
    if (engine::SceneObject* sparkles = Sparkles.Get())
        sparkles->SetActive(false);
    // Clearing the handle lets a later StopSparkles see that no run is left to stop.
    _sparkleRoutine = {};
}

} // namespace gridgami
