/*
 * Wraps a QTimer owned by the form's widget, which starts stopped and ticks only while the
 * interval is above 0; each tick goes through runTick, which runs the handler at once or holds it
 * while another handler runs.
 */
#include "timer.h"

#include "runtime/core/error.h"
#include "runtime/form.h"
#include "runtime/program.h"

#include <QTimer>
#include <QWidget>

#include <utility>

namespace rt {

Timer::Timer(Form& form, const TimerRow& row)
    : m_timer(new QTimer(form.widget()))
{
    m_timer->setObjectName(QString::fromUtf8(row.name));
    m_timer->setTimerType(Qt::PreciseTimer);
}

void Timer::setInterval(int milliseconds)
{
    // A value outside 0 to 65535 raises before anything changes, so Interval keeps its old value.
    if (milliseconds < 0 || milliseconds > 65535)
        raise(ErrorNumber::InvalidPropertyValue);
    m_interval = milliseconds;
    // A tick held under the old interval would otherwise still fire after a restart or stop.
    dropHeldTick(m_timer); // the count starts anew
    if (milliseconds > 0)
        m_timer->start(milliseconds);
    else
        m_timer->stop();
}

void Timer::onTimer(std::function<void()> handler)
{
    QObject::connect(m_timer, &QTimer::timeout, m_timer,
                     [timer = m_timer, handler = std::move(handler)] { runTick(timer, handler); });
}

} // namespace rt
