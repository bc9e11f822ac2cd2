#pragma once

#include "runtime/core/error.h"
#include "runtime/nativeevents.h"

#include <QString>

#include <functional>

class QTimer;

namespace rt {

// The program's one dispatcher: every event handler runs through it. A runtime error that the
// handler does not handle takes the unhandled path (the standard error box, every window hidden,
// the event loops told to end with kUnhandledErrorStatus); nothing escapes into the toolkit's
// event loop, and no handler runs after that (programEnded).
void runHandler(const std::function<void()>& handler);
bool programEnded();
inline constexpr int kUnhandledErrorStatus = 1;

// A timer's tick, run as a handler. One that falls due while a handler runs (a message box is
// open, say) is held, one a timer however many fall due, and comes from the event loop once the
// outermost handler has returned; unless the timer is stopped or restarted first (dropHeldTick).
void runTick(QTimer* timer, const std::function<void()>& handler);
void dropHeldTick(QTimer* timer);

// A modal box with the prompt alone: one OK button, no icon, the program's title. Returns when it
// is closed.
void rtcMsgBox(const QString& prompt);
// Replaces the real box (the handler returns when "closed"); returns the old handler. An empty
// function restores the real box.
using MessageBoxHandler = std::function<void(const QString& prompt)>;
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// What the runtime sets up once, from right after the QApplication is made until the program
// ends: the title of message boxes, what screen readers are told of the runtime's widgets, the
// watch on X11 events, and no pixmap cache. One instance, owned by main().
class Program
{
public:
    explicit Program(const QString& title);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    static QString title(); // empty while no program is set up

private:
    BlockedCloseFilter m_blockedClose;
    KeyRepeatFilter m_keyRepeats;
    int m_pixmapCacheLimit = 0;
};

} // namespace rt
