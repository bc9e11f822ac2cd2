/*
 * Keeps a held key from clicking again and again, and passes a form's close request on while a
 * modal box is open, on X11. BlockedCloseFilter turns the window manager's delete request for a
 * form into that form's closeRequested. KeyRepeatFilter's native filter sees each xcb key event
 * first and marks each keycode's press as a repeat or not. Its Qt filter then drops repeated
 * Enter, Return and Space presses aimed at a form's widgets.
 */
#include "nativeevents.h"

#include "runtime/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace rt {
namespace {

xcb_atom_t atom(const char* name)
{
    // Asked only of xcb's events: the X11 interface is there.
    xcb_connection_t* connection =
        qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    // An unknown name gives NONE rather than a new atom; a failed request gives a null reply,
    // handled below.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Within the delay before a held key's first repeat, which desktops keep well under a second.
constexpr std::uint32_t kLongestRepeatDelay = 1000; // ms

} // namespace

bool BlockedCloseFilter::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t" || !QApplication::activeModalWidget())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask drops the bit that marks an event sent by another client, as the window manager's
    // delete request is.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (request->format != 32 || request->type != atom("WM_PROTOCOLS") ||
        request->data.data32[0] != atom("WM_DELETE_WINDOW"))
        return false;
    auto* form = qobject_cast<Form*>(QWidget::find(request->window));
    if (form)
        emit form->closeRequested();
    // Consumed only when the window is a form; any other goes on to Qt.
    return form != nullptr;
}

bool KeyRepeatFilter::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    Key& state = m_keys[key->detail];
    if (kind == XCB_KEY_RELEASE) {
        state.down = false;
        state.released = key->time;
        return false;
    }
    // A repeat comes with the time of the release just before it, or, where the server sends
    // no such release, while the key is still down.
    state.repeat = key->time == state.released ||
                   (state.down && key->time - state.pressed < kLongestRepeatDelay);
    state.down = true;
    state.pressed = key->time;
    return false;
}

bool KeyRepeatFilter::eventFilter(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !target->isWidgetType())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool presses = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ||
                         (key.key() == Qt::Key_Space && !qobject_cast<QLineEdit*>(target));
    const quint32 code = key.nativeScanCode();
    // The native filter stored its verdict under this code; a code outside the table is never
    // counted a repeat.
    const bool repeat = key.isAutoRepeat() || (code < m_keys.size() && m_keys[code].repeat);
    return presses && repeat && qobject_cast<Form*>(static_cast<QWidget*>(target)->window());
}

} // namespace rt
