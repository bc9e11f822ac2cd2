#pragma once

// The runtime, and how one OK click flows through it:
// - core/: what needs no window: 16-bit integers that refuse to overflow and their conversions,
//   runtime errors, colours, random numbers.
// - controls.h: the design's types and every kind of control, built from its row of a design table.
// - form.h (here): a form, which is its window: its drawing, keys, clicks and what it tells a
//   screen reader.
// - program.h: the one dispatcher that every handler runs through, the message box, and what is
//   set up once for the whole program; nativeevents.h: X11 events that Qt alone handles otherwise.
// Enter typed in a score box: the form takes the key (keyPressEvent) and presses its default
// button, whose click runs cmdOK_Click through runHandler (program.cpp); the handler reads the
// boxes with the core's conversions and sets captions and places through the controls; the form
// announces the quarter and repaints its drawing beneath the controls.

#include "runtime/controls.h"
#include "runtime/core/color.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

class QAccessibleInterface;
class QPushButton;

namespace rt {

// A form: a window with the controls of its design, a persistent drawing beneath them, and the
// event handlers of the class that derives from it. The drawing is kept as its few strokes,
// replayed on every paint: it survives covering and resizing, and its memory does not grow.
class Form : public QWidget
{
    Q_OBJECT

public:
    // Device pixels: no resize can make the toolkit's window buffer exhaust memory.
    static constexpr int kLargestSide = 16384;

    explicit Form(const FormDesign& design);

    void load() { Form_Load(); } // once, by the default-instance slot that made the form

    // A window that shows gets the keyboard focus from the window manager, as any new one does.
    void Show() { show(); }
    void Hide() { hide(); }

    float ScaleWidth() const { return float(width() * kTwipsPerPixel); }
    float ScaleHeight() const { return float(height() * kTwipsPerPixel); }

    Color FillColor() const { return m_fillColor; }
    void setFillColor(Color color) { m_fillColor = color; }

    // Draws into the form's persistent drawing. Coordinates in twips; a box's corners may come
    // in either order, and both corners are part of it.
    void Line(LineKind kind, float x1, float y1, float x2, float y2, Color color);

    // Tells a screen reader `text` unasked, for a player who cannot see the screen: once the
    // handler that says it has run, with what else is said in that turn of the event loop.
    void announce(const QString& text);

    void afterActivation(std::function<void()> action);

    // The persistent drawing, in device pixels, over all that the window has covered so far.
    QImage drawing() const;
    double drawingScale() const { return m_scale; }
    // Every colour that the drawing may show within `area` (in the window's pixels): the form's
    // own, and that of every stroke that reaches into it.
    QList<QColor> coloursUnder(const QRect& area) const;

    // The button that Enter anywhere on the form presses, unless a control takes the key.
    void setDefaultButton(QPushButton* button) { m_defaultButton = button; }
    // Whether Enter and Space on the form count as a click on it: where no button takes them.
    bool takesKeysAsClicks() const { return !m_defaultButton; }
    // A click on the form's surface from a screen reader. A hidden or disabled form takes none,
    // nor one that a modal box blocks.
    void click();
    // The controls that the player sees, back to front: none hidden, nor one that the boxes and
    // buttons in front of it cover for the most part. A screen reader reads no other.
    QWidgetList shownControls() const;

signals:
    void clicked(); // a press and release of the left button on the form's own surface
    void closeRequested();
    void firstFrameShown(); // once, right after the window's first frame went to the screen
    void activated();
    void said(const QString& news); // what was announced, as it went out

protected:
    virtual void Form_Load() {}
    virtual void Form_Click() {}

    // The order in which Tab goes from control to control.
    void setFocusOrder(std::initializer_list<const Control*> controls);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend QAccessibleInterface* accessibleFor(const QString& className, QObject* object);

    // A line, or a box with its outline and any fill, in device pixels, clipped to the drawing as
    // it was then: what lay outside the window then never shows later.
    struct Stroke
    {
        LineKind kind = LineKind::Line;
        QPoint from;
        QPoint to; // a box: from and to are its top-left and bottom-right pixels
        QColor pen;
        QColor fill = {}; // invalid: no fill
        QRect clip = {};
    };

    // Draws the background and the strokes, in device pixels, within `area`.
    void render(QPainter& painter, const QRect& area) const;

    double m_scale;
    QSize m_extent; // in device pixels: the largest width and height the window has had
    std::vector<Stroke> m_strokes;
    Color m_fillColor{}; // black
    FillStyle m_fillStyle;
    QPushButton* m_defaultButton = nullptr;
    QWidget* m_notification;
    QWidget* m_focusRing;
    QStringList m_news;
    bool m_pressed = false;
    bool m_firstPaintDone = false;
};

// What screen readers are told of the runtime's own widgets: a form is a window whose children
// are the controls the player sees, with a press action where it takes Enter and Space as a
// click; a picture, shape or line is what it is, not an empty pane. Installed by Program.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object);

} // namespace rt
