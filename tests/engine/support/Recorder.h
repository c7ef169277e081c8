/*
 * Lets lifecycle tests record which hooks ran and in what order. Recorders add a line to a common
 * Journal from each hook, and a test takes the lines to compare them with a sequence.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// A shared journal of hook calls, "<object>.<hook>", so lifecycle tests read like the sequences they check.
struct Journal {
    std::vector<std::string> Lines;
    void Add(const std::string& line) { Lines.push_back(line); }
    // Empties the journal too, so the next call returns only later lines.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

class Recorder : public Component {
public:
    explicit Recorder(Journal& journal) : _journal(&journal) {}

    // Optional callbacks, run after the hook's own line is added, so lines they cause come after
    // it.
    std::function<void(Recorder&)> OnUpdate;
    std::function<void(Recorder&)> OnAwake;
    std::function<void(Recorder&)> OnEnabled;

protected:
    void Awake() override {
        Note("Awake");
        if (OnAwake)
            OnAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (OnEnabled)
            OnEnabled(*this);
    }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (OnUpdate)
            OnUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnFrameRendered() override { Note("OnFrameRendered"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _journal->Add(GetSceneObject().Name() + "." + hook); }
    // Not owned; it must live until the last hook, OnDestroy included.
    Journal* _journal;
};

} // namespace engine::testing
