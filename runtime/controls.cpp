#include "controls.h"

#include "runtime/core/error.h"
#include "runtime/form.h"
#include "runtime/program.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace rt {

int twipsToPixels(double twips, double scale)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel * scale));
}

QColor toQColor(Color color)
{
    return QColor(color.red, color.green, color.blue);
}

namespace {

const QString kDesignFamily = QStringLiteral("Arial Black");

// A design font, sized in pixels so that it keeps its size in twips on any screen.
QFont designFont(const FontSpec& spec)
{
    const QString family = fontFamily();
    QFont font(family);
    font.setPixelSize(twipsToPixels(spec.points * 20));
    // "Arial Black" is a black face at any weight; the stand-in has to ask for its black face.
    if (family == kDesignFamily)
        font.setWeight(spec.weight >= 700 ? QFont::Bold : QFont::Normal);
    else
        font.setWeight(QFont::Black);
    font.setItalic(spec.italic);
    return font;
}

QRect twipsRect(const Placement& at)
{
    return QRect(twipsToPixels(at.left), twipsToPixels(at.top), twipsToPixels(at.width),
                 twipsToPixels(at.height));
}

QColor resolve(const ColorSpec& spec)
{
    if (const Color* rgb = std::get_if<Color>(&spec))
        return toQColor(*rgb);
    return QApplication::palette().color(QPalette::ColorRole(std::get<SystemColor>(spec)));
}

// Looks a widget's design colours up again whenever the desktop's palette changes.
class ColourWatch : public QObject
{
public:
    ColourWatch(QWidget* widget, DesignColours colours)
        : QObject(widget),
          m_colours(std::move(colours))
    {
        apply(*widget);
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::ApplicationPaletteChange)
            apply(*static_cast<QWidget*>(watched)); // no event where nothing changes
        return false;
    }

private:
    void apply(QWidget& widget) const
    {
        QPalette palette = widget.palette();
        for (const auto& [role, spec] : m_colours)
            palette.setColor(role, resolve(spec));
        widget.setPalette(palette);
    }

    DesignColours m_colours;
};

// Widens the glyphs of a mask by `radius` pixels every way, along its rows and then its columns.
void widen(QImage& mask, int radius)
{
    const int width = mask.width(), height = mask.height();
    const qsizetype stride = mask.bytesPerLine();
    uchar* bits = mask.bits();
    std::vector<uchar> line(size_t(std::max(width, height)));
    const auto pass = [&](int lines, int length, qsizetype along, qsizetype across) {
        for (int l = 0; l < lines; ++l) {
            uchar* first = bits + l * across;
            for (int i = 0; i < length; ++i)
                line[size_t(i)] = first[i * along];
            for (int i = 0; i < length; ++i) {
                const auto from = line.begin() + std::max(0, i - radius);
                const auto to = line.begin() + std::min(length, i + radius + 1);
                first[i * along] = *std::max_element(from, to);
            }
        }
    };
    pass(height, width, 1, stride);
    pass(width, height, stride, 1);
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](int component) {
            const double v = component / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool blockedByModalBox(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != widget->window();
}

void takeColours(QWidget* widget, DesignColours colours)
{
    new ColourWatch(widget, std::move(colours)); // a child: the widget owns it
}

LabelWidget::LabelWidget(const QString& text, bool desktopInk, QWidget* form)
    : QLabel(text, form),
      m_desktopInk(desktopInk)
{}

// How a plain label lays out its text.
int LabelWidget::flags() const
{
    const bool rightToLeft = text().isRightToLeft();
    return int(QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight,
                                       alignment())) |
           (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight) |
           (wordWrap() ? Qt::TextWordWrap : 0);
}

QFont LabelWidget::fittedFont() const
{
    QFont fitted = font();
    const QRect room = contentsRect();
    const int smallest = fitted.pixelSize() / 2;
    while (fitted.pixelSize() > smallest &&
           QFontMetrics(fitted).boundingRect(room, flags(), text()).width() > room.width())
        fitted.setPixelSize(fitted.pixelSize() - 1);
    return fitted;
}

std::optional<QColor> LabelWidget::halo() const
{
    if (!m_desktopInk || text().isEmpty())
        return std::nullopt;
    const QColor ink = palette().color(foregroundRole());
    QList<QColor> beneath{palette().color(backgroundRole())};
    const auto* form = qobject_cast<const Form*>(parentWidget());
    if (!autoFillBackground() && form)
        beneath = form->coloursUnder(geometry());
    if (std::ranges::all_of(beneath, [&](const QColor& colour) {
            return contrastRatio(ink, colour) >= kReadableContrast;
        }))
        return std::nullopt;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(ink, black) >= contrastRatio(ink, white) ? black : white;
}

void LabelWidget::paintEvent(QPaintEvent* event)
{
    const QFont fitted = fittedFont();
    const std::optional<QColor> ring = halo();
    if (fitted == font() && !ring) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect room = contentsRect();
    const QFontMetrics metrics(fitted);
    QString shown = text();
    if (metrics.boundingRect(room, flags(), shown).width() > room.width())
        shown = metrics.elidedText(shown, Qt::ElideMiddle, room.width());
    QPainter painter(this);
    painter.setFont(fitted);
    if (ring) {
        // Beneath the glyphs, their mask widened by the halo, in its colour.
        const qreal scale = devicePixelRatioF();
        QImage mask((QSizeF(size()) * scale).toSize(), QImage::Format_Alpha8);
        mask.setDevicePixelRatio(scale);
        mask.fill(0);
        QPainter glyphs(&mask);
        glyphs.setFont(fitted);
        glyphs.setPen(Qt::black);
        glyphs.drawText(room, flags(), shown);
        glyphs.end();
        widen(mask, qRound(kHalo * scale));
        QImage around(mask.size(), QImage::Format_ARGB32_Premultiplied);
        around.fill(*ring);
        around.setAlphaChannel(mask);
        around.setDevicePixelRatio(scale);
        painter.drawImage(QPoint(0, 0), around);
    }
    style()->drawItemText(&painter, room, flags(), palette(), isEnabled(), shown, foregroundRole());
}

QRect spanning(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

Graphic::Graphic(QAccessible::Role role, Paint paint, QWidget* form)
    : QWidget(form),
      m_role(role),
      m_paint(std::move(paint))
{}

void Graphic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_paint(painter, *this);
}

QWidget* Control::widget() const
{
    return m_widget;
}

void Control::setVisible(bool visible)
{
    // A hidden control is gone for the player. The focus that it held stays with its form:
    // no other control takes it unasked. What it opened (a text box's menu) goes with it.
    if (!visible && m_widget->window()->focusWidget() == m_widget)
        m_widget->window()->setFocus(Qt::OtherFocusReason);
    if (!visible)
        for (QWidget* popup : m_widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (popup->isWindow())
                popup->close();
    // A control that shows comes back to a screen reader as a new object, met as it is now: the
    // reader keeps what it learnt of the hidden one, and Qt tells it only that it shows.
    const bool appears = visible && m_widget->isHidden() && QAccessible::isActive();
    if (appears)
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(m_widget)));
    m_widget->setVisible(visible);
    if (appears) {
        QAccessibleEvent event(m_widget, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&event);
    }
}

void Control::bind(QWidget* widget, const QRect& geometry, const char* name,
                   const char* description, bool visible)
{
    m_widget = widget;
    widget->setGeometry(geometry);
    widget->setObjectName(QString::fromUtf8(name));
    if (description)
        widget->setAccessibleName(QString::fromUtf8(description));
    widget->setHidden(!visible);
    widget->lower();
}

Label::Label(Form& form, const LabelRow& row)
{
    m_label = new LabelWidget(QString::fromUtf8(row.text),
                              std::holds_alternative<SystemColor>(row.foreColor), &form);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setFont(designFont(row.font));
    takeColours(m_label,
                {{QPalette::WindowText, row.foreColor}, {QPalette::Window, row.backColor}});
    m_label->setAutoFillBackground(row.backStyle == BackStyle::Opaque);
    // A label ignores the mouse; the press stops here all the same.
    m_label->setAttribute(Qt::WA_NoMousePropagation);
    bind(m_label, twipsRect(row.at), row.name, row.description, row.visible);
    m_context = QString::fromUtf8(row.context);
    setCaption(m_label->text());
}

QString Label::Caption() const
{
    return m_label->text();
}

void Label::setCaption(const QString& caption)
{
    m_label->setText(caption);
    // A screen reader hears "context: text", or the context alone while the label is empty.
    if (!m_context.isEmpty())
        m_label->setAccessibleName(caption.isEmpty() ? m_context
                                                     : m_context + QStringLiteral(": ") + caption);
}

TextBox::TextBox(Form& form, const TextBoxRow& row)
{
    m_edit = new QLineEdit(QString::fromUtf8(row.text), &form);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setMaxLength(INT_MAX);
    m_edit->setFont(designFont(row.font));
    takeColours(m_edit, {{QPalette::Text, row.foreColor}, {QPalette::Base, row.backColor}});
    bind(m_edit, twipsRect(row.at), row.name, row.description, row.visible);
    m_edit->raise();
}

QString TextBox::Text() const
{
    return m_edit->text();
}

void TextBox::setText(const QString& text)
{
    m_edit->setText(text);
    // What the program puts in the box that the player types in is there to be typed over.
    if (m_edit->window()->focusWidget() == m_edit)
        m_edit->selectAll();
}

void TextBox::SetFocus()
{
    // A hidden or disabled box cannot take the focus.
    if (m_edit->isHidden() || !m_edit->isEnabled())
        raise(ErrorNumber::InvalidCall);
    m_edit->setFocus(Qt::OtherFocusReason);
}

CommandButton::CommandButton(Form& form, const CommandButtonRow& row)
{
    m_button = new QPushButton(QString::fromUtf8(row.text), &form);
    m_button->setFont(designFont(row.font));
    if (row.isDefault) {
        m_button->setDefault(true);
        form.setDefaultButton(m_button);
    }
    bind(m_button, twipsRect(row.at), row.name, nullptr, true);
    m_button->raise();
}

void CommandButton::onClick(std::function<void()> handler)
{
    // Nothing presses a hidden button, nor one that a modal box blocks (a screen reader's action
    // would reach it all the same).
    QObject::connect(m_button, &QPushButton::clicked, m_button,
                     [button = m_button, handler = std::move(handler)] {
                         if (!button->isHidden() && !blockedByModalBox(button))
                             runHandler(handler);
                     });
}

Image::Image(Form& form, const ImageRow& row)
{
    // The picture is read when first painted, at the density shown, and made once at its size on
    // the screen: every paint copies it, where scaling as drawn would resample it on Qt's threads.
    auto paint = [path = QString::fromUtf8(row.picture), stretch = row.stretch,
                  shown = QPixmap()](QPainter& painter, const QWidget& widget) mutable {
        const qreal scale = widget.devicePixelRatioF();
        if (shown.isNull() || shown.devicePixelRatio() != scale) {
            const bool dense = scale > 1;
            shown =
                readPicture(dense ? QString(path).insert(path.lastIndexOf(u'.'), u"@2x") : path);
            shown.setDevicePixelRatio(dense ? 2 : 1);
            // At 1x and 2x a pixel of the picture is a pixel of the screen; stretched, or at any
            // other scale, it is resampled smoothly, or thin lines would break up.
            const QSizeF size = stretch ? QSizeF(widget.size()) : shown.deviceIndependentSize();
            const QSize pixels = (size * scale).toSize();
            if (!shown.isNull() && shown.size() != pixels) {
                shown = shown.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                shown.setDevicePixelRatio(scale);
            }
        }
        painter.drawPixmap(QPoint(0, 0), shown);
    };
    auto* image = new Graphic(QAccessible::Graphic, std::move(paint), &form);
    // The picture ignores the mouse; the press stops here all the same.
    image->setAttribute(Qt::WA_NoMousePropagation);
    m_left = float(row.at.left);
    m_top = float(row.at.top);
    bind(image, twipsRect(row.at), row.name, row.description, row.visible);
}

void Image::setLeft(float twips)
{
    moveTo(twips, m_top);
}

void Image::setTop(float twips)
{
    moveTo(m_left, twips);
}

void Image::moveTo(float left, float top)
{
    m_left = left;
    m_top = top;
    widget()->move(twipsToPixels(left), twipsToPixels(top));
}

Shape::Shape(Form& form, const ShapeRow& row)
{
    auto paint = [](QPainter& painter, const QWidget& widget) {
        painter.fillRect(widget.rect(), widget.palette().color(QPalette::Window));
    };
    auto* shape = new Graphic(QAccessible::Graphic, std::move(paint), &form);
    takeColours(shape, {{QPalette::Window, row.backColor}});
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    bind(shape, twipsRect(row.at), row.name, row.description, true);
}

LineControl::LineControl(Form& form, const LineRow& row)
{
    const QPoint a(twipsToPixels(row.x1), twipsToPixels(row.y1));
    const QPoint b(twipsToPixels(row.x2), twipsToPixels(row.y2));
    const QRect bounds = spanning(a, b);
    auto paint = [from = a - bounds.topLeft(), to = b - bounds.topLeft()](QPainter& painter,
                                                                          const QWidget& widget) {
        painter.setPen(QPen(widget.palette().color(QPalette::WindowText), 0));
        painter.drawLine(from, to);
    };
    auto* line = new Graphic(QAccessible::Separator, std::move(paint), &form);
    takeColours(line, {{QPalette::WindowText, row.foreColor}});
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    bind(line, bounds, row.name, row.description, row.visible);
}

QString fontFamily()
{
    // Looked up once, in the list of installed families: asking the font database for a family
    // it lacks starts a slow search for aliases, and no font comes or goes while the program runs.
    static const QString family =
        QFontDatabase::families().contains(kDesignFamily, Qt::CaseInsensitive)
            ? kDesignFamily
            : QStringLiteral("Lato");
    return family;
}

QPixmap readPicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

Timer::Timer(Form& form, const TimerRow& row)
    : m_timer(new QTimer(&form))
{
    m_timer->setObjectName(QString::fromUtf8(row.name));
    m_timer->setTimerType(Qt::PreciseTimer);
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds < 0 || milliseconds > 65535)
        raise(ErrorNumber::InvalidPropertyValue);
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
