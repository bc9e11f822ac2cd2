#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <array>
#include <cstdint>

namespace rt {

// Qt drops the window manager's close request for a window that a modal box blocks; a player
// who closes the game while a message is open still means it, so on X11 the form gets it.
class BlockedCloseFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
};

// A held key presses a form's control once: the repeats of Enter and Space (but where Space
// types) never reach a form; a message box takes them, so a held Enter closes the message it
// brought up. Qt marks a repeat by the release that comes with it; but when a held Enter closes
// a message box, the next release goes to no window of ours, and Qt takes the press after it for
// a new one. So on X11 every key event of the program's connection counts, for whatever window.
class KeyRepeatFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    struct Key
    {
        bool down = false;
        bool repeat = false;
        std::uint32_t pressed = 0; // X server times, in ms
        std::uint32_t released = 0;
    };
    std::array<Key, 256> m_keys{};
};

} // namespace rt
