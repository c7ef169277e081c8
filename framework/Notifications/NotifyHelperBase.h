#pragma once

#include "engine/core/Event.h"
#include "framework/Notifications/NotifyStatus.h"

namespace BrightloomLib {

// One kind of notice the app offers by itself, as a NotifyManager queues it: whether it has something to show,
// and the showing. PopUpClosedEvent says its popup has gone. Main thread only.
class NotifyHelperBase {
public:
    virtual ~NotifyHelperBase() = default;

    int Priority = 0;
    NotifyStatus Status = NotifyStatus::Optional;
    engine::Event<> PopUpClosedEvent;

    virtual void Init() = 0;
    // True when a popup was opened; its closing is then reported through PopUpClosedEvent.
    virtual bool ShowPopUp() = 0;
    virtual bool NeedShowPopUp() = 0;
    // The queue stopped without showing this one: what it holds for the showing can go.
    virtual void UnloadResoursesIfNotShowed() = 0;
    virtual void OnPopUpClosedEvent() { PopUpClosedEvent.Raise(); }
};

} // namespace BrightloomLib
