#pragma once

// How the runtime is laid out, and how one OK click flows through it:
//
// - runtime/core/: what needs no window: 16-bit integers that refuse to overflow, runtime
//   errors, text conversions, colours, random numbers.
// - runtime/controls.h: the design's types and every kind of control, built from its row of a
//   form's design table, with the widgets behind them.
// - runtime/form.h (here): a form, which is its window: its drawing, its keys and clicks, what
//   it tells a screen reader.
// - runtime/program.h: the one dispatcher that every handler runs through, the message box, and
//   what is set up once for the whole program.
// - runtime/nativeevents.h: the X11 events that Qt alone would handle differently.
//
// Enter typed in a score box: the form takes the key (keyPressEvent) and presses its default
// button; the button's click runs cmdOK_Click through runHandler (program.cpp); the handler reads
// the boxes with the core's conversions and sets captions and places through the controls; the
// form announces the quarter and repaints its drawing beneath the controls.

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
// event handlers of the form class that derives from it. What the form draws is kept as the few
// strokes it is, replayed beneath the controls on every paint: it survives covering and
// resizing, and costs no memory that grows with the window.
class Form : public QWidget
{
    Q_OBJECT

public:
    // No side of the window grows past this many device pixels, so that no resize can make the
    // toolkit's own window buffer exhaust memory.
    static constexpr int kLargestSide = 16384;

    explicit Form(const FormDesign& design);
    ~Form() override;

    // Runs Form_Load. The default-instance slot calls it once, right after creating the form.
    void load();

    void Show();
    void Hide();
    // The form's own flags (setEnabled and setVisible are the window's: setting Visible on a
    // shown form changes nothing).
    bool Enabled() const { return isEnabled(); }
    bool Visible() const { return !isHidden(); }

    float ScaleWidth() const;
    float ScaleHeight() const;

    Color FillColor() const { return m_fillColor; }
    void setFillColor(Color color) { m_fillColor = color; }

    // Draws into the form's persistent drawing. Coordinates in twips; a box's corners may come
    // in either order, and both corners are part of it.
    void Line(LineKind kind, float x1, float y1, float x2, float y2, Color color);

    // Tells a screen reader `text` unasked, as the screen shows it, for a player who cannot see:
    // once the handler that says it has run, together with what else is said in that turn of
    // the event loop, in the order it was said.
    void announce(const QString& text);

    // Called when the user closes the form's window.
    void onClose(std::function<void()> handler);
    // Called once, right after the form's first frame is on the screen (at once, from the
    // event loop, if it is on the screen already).
    void afterFirstFrame(std::function<void()> action);
    // Called once, when the form's window first becomes the active one.
    void afterActivation(std::function<void()> action);

    // The persistent drawing, in device pixels (see drawingScale()), over every part of the
    // form that its window has covered so far.
    QImage drawing() const;
    double drawingScale() const { return m_scale; }
    // Every colour that the drawing may show within `area` (in the window's pixels): the form's
    // own, and that of every stroke that reaches into it.
    QList<QColor> coloursUnder(const QRect& area) const;

    // The button that Enter or Return anywhere on the form presses, unless a control takes
    // the key itself.
    void setDefaultButton(QPushButton* button) { m_defaultButton = button; }
    // Whether Enter and Space on the form count as a click on it: where no button takes them.
    bool takesKeysAsClicks() const { return !m_defaultButton; }
    // A click on the form's surface, or the player's request to close its window, coming from
    // elsewhere than the window's own events (a screen reader, the window manager). A hidden or
    // disabled form takes no click, nor one that a modal box blocks.
    void click();
    void requestClose() { emit closeRequested(); }
    // The controls that the player sees, back to front: none that is hidden, nor one that the
    // boxes and buttons in front of it cover for the most part. A screen reader reads no other.
    QWidgetList shownControls() const;

signals:
    // A press and a release of the left button on the form's own surface.
    void clicked();
    // The player closed the window.
    void closeRequested();
    // Emitted once, right after the window's first frame has gone to the screen.
    void firstFrameShown();
    // The window has become the active one, which has the keyboard focus.
    void activated();
    // What was announced, as it went out.
    void said(const QString& news);

protected:
    virtual void Form_Load() {}
    virtual void Form_Click() {}

    // The order in which Tab takes the focus from control to control.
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

    // One thing that the form drew, in device pixels at the form's drawing scale: a line, or a
    // box with its outline and, if it has one, its fill. It keeps the part of the drawing that
    // existed when it was drawn, so that what lay outside the window then never shows later.
    struct Stroke
    {
        LineKind kind = LineKind::Line;
        QPoint from;
        QPoint to; // a box: from and to are its top-left and bottom-right pixels
        QColor pen;
        QColor fill = {}; // invalid: no fill
        QRect clip = {};
    };

    void extendDrawing(QSize size);
    // Draws the background and the strokes, in device pixels, within `area`.
    void render(QPainter& painter, const QRect& area) const;

    double m_scale;
    // The device pixels that the window has covered so far: its largest width and height.
    QSize m_extent;
    std::vector<Stroke> m_strokes;
    Color m_fillColor{}; // black
    FillStyle m_fillStyle;
    QPushButton* m_defaultButton = nullptr;
    QWidget* m_notification;
    QWidget* m_focusRing;
    QStringList m_news;
    bool m_loaded = false;
    bool m_pressed = false;
    bool m_firstPaintDone = false;
    bool m_firstFrameShown = false;
};

// What screen readers are told of the runtime's own widgets: a form is a window whose children
// are the controls that the player sees, with a press action where it takes Enter and Space as
// a click; a picture, shape or line is what it is, not an empty pane. Installed by Program.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object);

} // namespace rt
