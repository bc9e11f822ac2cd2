#pragma once

#include "runtime/core/error.h"
#include "runtime/nativeevents.h"

#include <QString>

#include <functional>

class QTimer;

namespace rt {

// The one dispatcher that every event handler runs through. A runtime error that the handler
// leaves takes the unhandled path: the standard error box, every window hidden, the event loops
// told to end with kUnhandledErrorStatus, and no handler run after that (programEnded).
void runHandler(const std::function<void()>& handler);
bool programEnded();
inline constexpr int kUnhandledErrorStatus = 1;

// A timer's tick, run as a handler. Ticks that fall due while a handler runs (a message box is
// open, say) are held as one, which comes once the outermost handler has returned; unless the
// timer is stopped or restarted first (dropHeldTick).
void runTick(QTimer* timer, const std::function<void()>& handler);
void dropHeldTick(QTimer* timer);

// A modal box with the prompt, one OK button, no icon and the program's title; returns when
// closed.
void rtcMsgBox(const QString& prompt);
// Replaces the real box; returns the old handler. An empty function restores the real box.
using MessageBoxHandler = std::function<void(const QString& prompt)>;
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// What the runtime sets up for the program's whole run, once the QApplication is made: the title
// of message boxes, what screen readers are told of its widgets, the watch on X11 events, and no
// pixmap cache. One instance, owned by main().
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
