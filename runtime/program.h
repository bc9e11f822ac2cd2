#pragma once

#include "runtime/core/error.h"
#include "runtime/nativeevents.h"

#include <QString>

#include <functional>

class QTimer;

namespace rt {

// The program's one dispatcher. Every event handler is entered through runHandler: a runtime
// error that the handler does not handle takes the unhandled path (the standard error box, every
// window hidden, the event loops told to end with kUnhandledErrorStatus), and nothing escapes
// into the toolkit's event loop.
void runHandler(const std::function<void()>& handler);
// The unhandled path on its own.
void endWithError(const RuntimeError& error);
// True once the unhandled path has been taken; no handler runs after that.
bool programEnded();
inline constexpr int kUnhandledErrorStatus = 1;

// A timer's tick, run as a handler. A tick that falls due while a handler runs (a message box is
// open, say) is held, one for each timer however many fall due, and comes from the event loop
// once the outermost handler has returned; unless the timer is stopped or restarted first
// (dropHeldTick).
void runTick(QTimer* timer, const std::function<void()>& handler);
void dropHeldTick(QTimer* timer);

// A modal box with the prompt alone: one OK button, no icon, the program's title. Returns when it
// is closed.
void rtcMsgBox(const QString& prompt);
// Replaces what rtcMsgBox shows (the handler is called in place of the real box and returns when
// "closed"); returns the old handler. An empty function restores the real box.
using MessageBoxHandler = std::function<void(const QString& prompt)>;
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// What the runtime sets up once for the whole program, from right after the QApplication is
// made until the program ends: the program's title for message boxes, what screen readers are
// told about the controls that Qt knows no role for, the watch on the X11 events that Qt alone
// handles differently from the forms' runtime, and no pixmap cache. One instance, owned by
// main().
class Program
{
public:
    explicit Program(const QString& title);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The caption of every message box; empty while no program is set up.
    static QString title();

private:
    static Program* s_current;

    QString m_title;
    BlockedCloseFilter m_blockedClose;
    KeyRepeatFilter m_keyRepeats;
    int m_pixmapCacheLimit = 0;
};

} // namespace rt
