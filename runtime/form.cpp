#include "form.h"

#include "runtime/program.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <utility>

namespace rt {
namespace {

// A ring around the control with the focus, black outside and white inside: it shows on any colour.
class FocusRing : public QWidget
{
public:
    static constexpr int kBand = 2; // pixels of each colour

    explicit FocusRing(QWidget* form)
        : QWidget(form)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { follow(now); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect outer = rect();
        const QRect inner = outer.adjusted(kBand, kBand, -kBand, -kBand);
        const QRect control = inner.adjusted(kBand, kBand, -kBand, -kBand);
        painter.setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
        painter.fillRect(outer, Qt::black);
        painter.setClipRegion(QRegion(inner).subtracted(QRegion(control)));
        painter.fillRect(inner, Qt::white);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_control && (type == QEvent::Move || type == QEvent::Resize ||
                                     type == QEvent::Show || type == QEvent::Hide))
            place();
        return QWidget::eventFilter(watched, event);
    }

private:
    void follow(QWidget* control)
    {
        if (m_control)
            m_control->removeEventFilter(this);
        m_control = control && control->parentWidget() == parentWidget() ? control : nullptr;
        if (m_control)
            m_control->installEventFilter(this);
        place();
    }

    void place()
    {
        if (!m_control || !m_control->isVisible()) {
            hide();
            return;
        }
        const int width = 2 * kBand;
        setGeometry(m_control->geometry().adjusted(-width, -width, width, width));
        raise();
        show();
    }

    QPointer<QWidget> m_control;
};

// A form for screen readers: one that takes Enter and Space as a click offers it as its press
// action; its children are the controls that the player sees, met as they show.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(Form* form)
        : QAccessibleWidget(form, QAccessible::Window)
    {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (form()->takesKeysAsClicks())
            names.prepend(pressAction());
        return names;
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("space")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

    int childCount() const override { return int(form()->shownControls().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList controls = form()->shownControls();
        if (index < 0 || index >= controls.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(controls[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(form()->shownControls().indexOf(static_cast<QWidget*>(child->object())));
    }

    void doAction(const QString& name) override
    {
        if (name != pressAction() || !form()->takesKeysAsClicks()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Answered first: the click runs from the event loop, as a real one does.
        QMetaObject::invokeMethod(form(), &Form::click, Qt::QueuedConnection);
    }

private:
    Form* form() const { return static_cast<Form*>(widget()); }
};

} // namespace

Form::Form(const FormDesign& design)
    : m_scale(devicePixelRatioF()),
      m_fillStyle(design.fillStyle),
      // Before Qt 6.8, what is told unasked is a notification, named with it, shown for a moment.
      m_notification(new QWidget(this))
{
    m_notification->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_notification->setFocusPolicy(Qt::NoFocus);
    m_notification->setGeometry(0, 0, 0, 0); // nothing to see
    m_notification->hide();
    // What is drawn stays where it is when the window grows: only the new area is painted.
    setAttribute(Qt::WA_StaticContents);
    takeColours(this, {{QPalette::Window, design.backColor}});
    const int largest = int(kLargestSide / m_scale);
    setMaximumSize(largest, largest);
    const QSize size(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
    resize(size);
    m_extent = (QSizeF(size) * m_scale).toSize();
    m_focusRing = new FocusRing(this);
    setWindowTitle(QString::fromUtf8(design.caption));
    // Told as the window first becomes active: Orca 47 and later pass over the description of a
    // window that takes the focus itself, but speak an announcement.
    if (design.description)
        afterActivation([this, news = QString::fromUtf8(design.description)] { announce(news); });
    connect(this, &Form::clicked, this, [this] { runHandler([this] { Form_Click(); }); });

    // Open where the player looks first: the middle of the screen.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect frame(QPoint(), size);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Form::setFocusOrder(std::initializer_list<const Control*> controls)
{
    const Control* previous = nullptr;
    for (const Control* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous->widget(), control->widget());
        previous = control;
    }
}

void Form::Line(LineKind kind, float x1, float y1, float x2, float y2, Color color)
{
    const QPoint a(twipsToPixels(x1, m_scale), twipsToPixels(y1, m_scale));
    const QPoint b(twipsToPixels(x2, m_scale), twipsToPixels(y2, m_scale));
    Stroke stroke{.kind = kind, .from = a, .to = b, .pen = toQColor(color)};
    if (kind == LineKind::Box) {
        const QRect box = spanning(a, b);
        stroke.from = box.topLeft();
        stroke.to = box.bottomRight();
        if (m_fillStyle == FillStyle::Solid)
            stroke.fill = toQColor(m_fillColor);
    }
    stroke.clip = QRect(QPoint(0, 0), m_extent);
    const QRect changed = QRect(stroke.from, stroke.to).normalized() & stroke.clip;
    // A filled box over all that the window has covered hides everything before it.
    if (stroke.fill.isValid() && QRect(stroke.from, stroke.to).normalized().contains(stroke.clip))
        m_strokes.clear();
    m_strokes.push_back(std::move(stroke));
    // Back from device pixels to the widget's pixels, with a pixel to spare for rounding.
    const QRectF logical(QPointF(changed.topLeft()) / m_scale, QSizeF(changed.size()) / m_scale);
    update(logical.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void Form::announce(const QString& text)
{
    if (m_news.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QString news = m_news.join(QStringLiteral(" "));
                m_news.clear();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                // Qt's own announcement, which screen readers speak as it comes.
                QAccessibleAnnouncementEvent event(this, news);
                QAccessible::updateAccessibility(&event);
#else
                // Before it: the notification, which screen readers speak as it shows.
                m_notification->setAccessibleName(news);
                m_notification->hide();
                m_notification->show();
                QMetaObject::invokeMethod(m_notification, &QWidget::hide, Qt::QueuedConnection);
#endif
                emit said(news);
            },
            Qt::QueuedConnection);
    m_news << text;
}

void Form::afterActivation(std::function<void()> action)
{
    connect(this, &Form::activated, this, std::move(action), Qt::SingleShotConnection);
}

void Form::click()
{
    if (isEnabled() && !isHidden() && !blockedByModalBox(this))
        emit clicked();
}

void Form::render(QPainter& painter, const QRect& area) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, palette().color(QPalette::Window));
    for (const Stroke& stroke : m_strokes) {
        const QRect clip = stroke.clip & area;
        if (clip.isEmpty())
            continue;
        // Boxes and lines along an axis are filled rectangles: the one-pixel pen's pixels, faster.
        const auto fill = [&](const QRect& rect, const QColor& colour) {
            const QRect part = rect & clip;
            if (!part.isEmpty())
                painter.fillRect(part, colour);
        };
        if (stroke.kind == LineKind::Box) {
            const QRect box(stroke.from, stroke.to);
            if (stroke.fill.isValid())
                fill(box, stroke.fill);
            fill(QRect(box.left(), box.top(), box.width(), 1), stroke.pen);
            fill(QRect(box.left(), box.bottom(), box.width(), 1), stroke.pen);
            fill(QRect(box.left(), box.top(), 1, box.height()), stroke.pen);
            fill(QRect(box.right(), box.top(), 1, box.height()), stroke.pen);
        } else if (stroke.from.x() == stroke.to.x() || stroke.from.y() == stroke.to.y()) {
            fill(spanning(stroke.from, stroke.to), stroke.pen);
        } else {
            painter.setClipRect(clip);
            painter.setPen(QPen(stroke.pen, 0)); // cosmetic: one device pixel
            painter.drawLine(stroke.from, stroke.to);
            painter.setClipping(false);
        }
    }
}

QImage Form::drawing() const
{
    QImage image(m_extent, QImage::Format_RGB32);
    QPainter painter(&image);
    render(painter, image.rect());
    return image;
}

QList<QColor> Form::coloursUnder(const QRect& area) const
{
    const QRect pixels =
        QRectF(QPointF(area.topLeft()) * m_scale, QSizeF(area.size()) * m_scale).toAlignedRect();
    QList<QColor> colours{palette().color(QPalette::Window)};
    for (const Stroke& stroke : m_strokes) {
        if (!(spanning(stroke.from, stroke.to) & stroke.clip).intersects(pixels))
            continue;
        colours << stroke.pen;
        if (stroke.fill.isValid())
            colours << stroke.fill;
    }
    return colours;
}

QWidgetList Form::shownControls() const
{
    const QWidgetList children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const auto windowed = [](const QWidget* child) {
        return qobject_cast<const QLineEdit*>(child) || qobject_cast<const QPushButton*>(child);
    };
    const auto area = [](const QRegion& region) {
        qint64 sum = 0;
        for (const QRect& rect : region)
            sum += qint64(rect.width()) * rect.height();
        return sum;
    };
    QWidgetList shown;
    for (QWidget* child : children) {
        if (child->isHidden() || child->isWindow() || child == m_focusRing)
            continue;
        QRegion uncovered(child->geometry());
        if (!windowed(child))
            for (const QWidget* other : children)
                if (windowed(other) && !other->isHidden())
                    uncovered -= other->geometry();
        if (2 * area(uncovered) >= area(QRegion(child->geometry())))
            shown << child;
    }
    return shown;
}

void Form::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The strokes are in device pixels: draw them one to one onto the window's own pixels.
    painter.scale(1 / m_scale, 1 / m_scale);
    const QRect dirty = event->rect();
    render(
        painter,
        QRectF(QPointF(dirty.topLeft()) * m_scale, QSizeF(dirty.size()) * m_scale).toAlignedRect());
    // The frame reaches the screen as this paint returns: the signal comes after it, once.
    if (!std::exchange(m_firstPaintDone, true))
        QMetaObject::invokeMethod(this, &Form::firstFrameShown, Qt::QueuedConnection);
}

void Form::resizeEvent(QResizeEvent* event)
{
    m_extent = m_extent.expandedTo((QSizeF(event->size()) * m_scale).toSize());
    QWidget::resizeEvent(event);
}

void Form::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Form::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_defaultButton && m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
        event->accept();
        m_defaultButton->click();
        return;
    }
    // Without a default button, Enter and Space are a click on the form: no mouse is needed.
    if ((enter || event->key() == Qt::Key_Space) && takesKeysAsClicks()) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
}

void Form::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closeRequested();
}

QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* graphic = qobject_cast<Graphic*>(object))
        return new QAccessibleWidget(graphic, graphic->role());
    if (auto* form = qobject_cast<Form*>(object))
        return new FormAccessible(form);
    if (auto* form = qobject_cast<Form*>(object->parent()); form && object == form->m_notification)
        return new QAccessibleWidget(form->m_notification, QAccessible::Notification);
    return nullptr;
}

} // namespace rt
