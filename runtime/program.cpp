#include "program.h"

#include "runtime/form.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace rt {
namespace {

bool g_ended = false;
int g_depth = 0; // handlers running: more than one only inside a message box's event loop
MessageBoxHandler g_messageBox;
QString g_title; // null while no program is set up

// The ticks held while a handler runs, a timer's once; `posted` once handed to the event loop.
struct HeldTick
{
    QPointer<QTimer> timer;
    std::function<void()> handler;
    bool posted = false;
};
std::vector<HeldTick> g_held;

std::vector<HeldTick>::iterator heldTickOf(const QTimer* timer)
{
    return std::find_if(g_held.begin(), g_held.end(),
                        [timer](const HeldTick& held) { return held.timer == timer; });
}

void postHeldTicks()
{
    std::erase_if(g_held, [](const HeldTick& held) { return !held.timer; });
    for (HeldTick& held : g_held) {
        if (held.posted)
            continue;
        held.posted = true;
        QMetaObject::invokeMethod(
            held.timer,
            [timer = held.timer.data()] {
                const auto found = heldTickOf(timer);
                if (found == g_held.end())
                    return; // stopped or restarted since
                const std::function<void()> handler = std::move(found->handler);
                g_held.erase(found);
                runHandler(handler);
            },
            Qt::QueuedConnection);
    }
}

// The unhandled path.
void endWithError(const RuntimeError& error)
{
    if (g_ended)
        return;
    g_ended = true;
    rtcMsgBox(QStringLiteral("Run-time error '%1':\n\n%2")
                  .arg(static_cast<int>(error.number()))
                  .arg(errorText(error.number())));
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(kUnhandledErrorStatus);
}

} // namespace

void runHandler(const std::function<void()>& handler)
{
    if (g_ended)
        return;
    ++g_depth;
    try {
        handler();
    } catch (const RuntimeError& error) {
        endWithError(error);
    } catch (const std::bad_alloc&) {
        endWithError(RuntimeError(ErrorNumber::OutOfMemory));
    } catch (...) {
        endWithError(RuntimeError(ErrorNumber::InternalError));
    }
    if (--g_depth == 0)
        postHeldTicks();
}

bool programEnded()
{
    return g_ended;
}

void runTick(QTimer* timer, const std::function<void()>& handler)
{
    if (g_depth == 0)
        runHandler(handler);
    else if (heldTickOf(timer) == g_held.end())
        g_held.push_back({timer, handler});
}

void dropHeldTick(QTimer* timer)
{
    std::erase_if(g_held, [timer](const HeldTick& held) { return held.timer == timer; });
}

void rtcMsgBox(const QString& prompt)
{
    if (g_messageBox) {
        g_messageBox(prompt);
        return;
    }
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, Program::title(), prompt, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // the prompt and one plain OK button
    // The prompt is to be read, not selected: screen readers read a label without focus out.
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == prompt)
            label->setTextInteractionFlags(Qt::NoTextInteraction);

    box.exec();
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    std::swap(g_messageBox, handler);
    return handler;
}

Program::Program(const QString& title)
{
    Q_ASSERT(g_title.isNull());
    g_title = title;
    QAccessible::installFactory(accessibleFor);
    QCoreApplication::instance()->installNativeEventFilter(&m_blockedClose);
    QCoreApplication::instance()->installNativeEventFilter(&m_keyRepeats);
    QCoreApplication::instance()->installEventFilter(&m_keyRepeats);
    // No pixmap cache: the few pixmaps are cheap to make again, and a cache that holds any wakes
    // the program every half minute to age them, however long nobody plays.
    m_pixmapCacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
}

Program::~Program()
{
    QPixmapCache::setCacheLimit(m_pixmapCacheLimit);
    QCoreApplication::instance()->removeEventFilter(&m_keyRepeats);
    QCoreApplication::instance()->removeNativeEventFilter(&m_keyRepeats);
    QCoreApplication::instance()->removeNativeEventFilter(&m_blockedClose);
    QAccessible::removeFactory(accessibleFor);
    g_title = QString();
}

QString Program::title()
{
    return g_title;
}

} // namespace rt
