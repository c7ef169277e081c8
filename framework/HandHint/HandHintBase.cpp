/*
 * Shared ground for the hints: it keeps the start point, places the moved node, plays animator
 * states and runs timed moves on temporary storyboards. UpdateInitPosition reads the start object
 * when a hint begins to play, and Update reads it again after a replacement. _initObject remembers
 * which object was read last, which lets Update tell a replacement from a mere movement.
 */
#include "framework/HandHint/HandHintBase.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Animations/ValueAnimations.h"

#include <memory>

namespace BrightloomLib {

void HandHintBase::Reflect(engine::TypeBuilder<HandHintBase>& type) {
    type.Field("InitObject", &HandHintBase::InitObject)
        .Field("InitPosition", &HandHintBase::InitPosition)
        .Field("IsLocalPosition", &HandHintBase::IsLocalPosition)
        .Lookup("Animator", &HandHintBase::Animator)
        .Lookup("_initObject", &HandHintBase::_initObject)
        .Lookup("_isAnimating", &HandHintBase::_isAnimating);
}

void HandHintBase::Awake() {
    Animator = GetSceneObject().GetComponentInChildren<engine::Animator>(true);
}

void HandHintBase::Update() {
    ReadIfReplaced(InitObject, InitPosition, _initObject);
}

void HandHintBase::OnDisable() {
    // A virtual call, so deactivating the object also ends the moves that a derived hint has
    // started.
    Stop();
}

void HandHintBase::Init(engine::Vector2 from, bool isLocalPosition) {
    _isAnimating = false;
    InitPosition = from;
    IsLocalPosition = isLocalPosition;
}

// Moving the parent leaves the hint's own transform free for turning and mirroring the hand.
engine::Transform& HandHintBase::MovedNode() const {
    engine::Transform* parent = GetTransform().Parent();
    return parent ? *parent : GetTransform();
}

void HandHintBase::UpdatePosition(engine::Transform& node, engine::Vector2 value) const {
    // z is written as 0 in both spaces, so a depth set on the node is not kept.
    if (IsLocalPosition)
        node.SetLocalPosition({value.x, value.y, 0});
    else
        node.SetPosition({value.x, value.y, 0});
}

void HandHintBase::UpdateInitPosition() {
    ReadPosition(InitObject, InitPosition, _initObject);
}

void HandHintBase::ReadPosition(const engine::Ref<engine::SceneObject>& object, engine::Vector2& position,
                                engine::Ref<engine::SceneObject>& lastRead) {
    if (const engine::SceneObject* target = object.Get()) {
        const engine::Vector3 world = target->GetTransform().Position();
        position = {world.x, world.y};
        // Recorded only after a successful read: an empty reference leaves both the position and
        // the record untouched.
        lastRead = object;
    }
}

void HandHintBase::ReadIfReplaced(const engine::Ref<engine::SceneObject>& object, engine::Vector2& position,
                                  engine::Ref<engine::SceneObject>& lastRead) {
    // Emptying the reference is no replacement, and the last position stays. If A was read at (3,
    // 4) and then moves to (9, 4), the position remains (3, 4); putting B at (5, 6) in its place
    // makes it (5, 6).
    if (object && object != lastRead)
        ReadPosition(object, position, lastRead);
}

void HandHintBase::PlayState(std::string_view state) const {
    // A hint stopped while the scene shuts down may find its controller unloaded already.
    if (engine::Animator* animator = Animator.Get(); animator && animator->controller)
        animator->Play(state);
}

engine::Ref<Storyboard> HandHintBase::BeginMove(engine::Vector2 from, engine::Vector2 to, float seconds,
                                                std::function<void(engine::Vector2)> tick,
                                                std::function<void()> completed) {
    // Shared ownership lets the storyboard keep the animation after this function returns.
    auto move = std::make_shared<Vector2Animation>();
    move->From = from;
    move->To = to;
    move->Duration = engine::TimeSpan::FromSeconds(seconds);
    // The callbacks handed in capture a raw `this`, so this reference is tested before each call
    // and turns them into no-ops once the hint is gone.
    const engine::Ref<HandHintBase> self(this);
    move->Tick.Add([self, tick = std::move(tick)](const engine::Boxed& value) {
        if (self)
            tick(value.As<engine::Vector2>());
    });
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    storyboard.Children.push_back(move);
    storyboard.Completed.Add([self, completed = std::move(completed)](engine::Object*, const engine::EventArgs&) {
        if (self && completed)
            completed();
    });
    // Begun last, with the animation and the completion handler in place, so that even a very
    // short move reports its end.
    storyboard.Begin();
    return engine::Ref<Storyboard>(&storyboard);
}

void HandHintBase::DestroyStoryboard(engine::Ref<Storyboard>& storyboard) {
    if (Storyboard* running = storyboard.Get()) {
        // Has to be set before Stop, which is when it takes effect.
        running->IsDestroyOnStop = true;
        running->Stop();
    }
    // Cleared in either case, so a call before the first move or a second call in a row does
    // nothing.
    storyboard = engine::Ref<Storyboard>();
}

} // namespace BrightloomLib
