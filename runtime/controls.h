#pragma once

// The controls that a form shows, as the forms' design tables describe them: the design's types
// (places in twips, fonts in points, colours), the conversion from twips to pixels, the design's
// font, the program's own pictures, each kind of control with its table row, and the widgets
// and helpers behind them.

#include "runtime/core/color.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPainter;
class QPushButton;
class QTimer;

namespace rt {

class Form;

// A colour in a form's design: the runtime's default for the control, a fixed RGB value,
// or one of the desktop's system colours.
enum class SystemColor { ButtonFace, ButtonText, WindowText, CaptionText };

struct ColorSpec
{
    enum class Kind { Default, Rgb, System };

    constexpr ColorSpec() = default;
    constexpr ColorSpec(Color color)
        : kind(Kind::Rgb),
          rgb(color)
    {}
    constexpr ColorSpec(SystemColor color)
        : kind(Kind::System),
          system(color)
    {}

    Kind kind = Kind::Default;
    Color rgb;
    SystemColor system = SystemColor::ButtonFace;
};

// Where a control lies on its form, in twips.
struct Placement
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Sizes in points; drawn at 20 twips per point.
struct FontSpec
{
    double points = 0;
    int weight = 400;
    bool italic = false;
};

// What a form's `Line` draws: a line between two points, or a box with those corners.
enum class LineKind { Line, Box };

enum class BackStyle { Opaque, Transparent };
enum class FillStyle { Solid, Transparent };

// A form as designed, without its controls (each form builds those as its members). Sizes in
// twips.
struct FormDesign
{
    const char* caption;
    int clientWidth;
    int clientHeight;
    ColorSpec backColor{};
    FillStyle fillStyle = FillStyle::Transparent;
    // What a screen reader tells the player as the window first becomes active, beyond its title.
    const char* description = nullptr;
};

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kTwipsPerPoint = 20.0;

// The one conversion from twips to pixels: to the nearest pixel, halves away from zero.
// `scale` is the screen's device pixel ratio where device pixels are wanted.
inline int twipsToPixels(double twips, double scale = 1.0)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel * scale));
}

inline double pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

inline int pointsToPixels(double points)
{
    return twipsToPixels(points * kTwipsPerPoint);
}

// The face every text of the game is set in: "Arial Black" where it is installed; otherwise
// the black (heaviest) face of Lato, which the set-up installs.
QString fontFamily();

// The font of a design row, sized in pixels so that it keeps its size in twips on any screen.
QFont designFont(const FontSpec& spec);

// One of the program's own pictures, a PNG file in its resources. It is read as PNG and nothing
// else, so Qt loads none of its image plugins (GIF, JPEG, ...) to ask them about it first. Null
// where the file is missing or is no PNG.
QPixmap readPicture(const QString& path);

QColor toQColor(Color color);
// A design colour as the screen shows it; `fallback` stands for the control's default.
QColor resolve(const ColorSpec& spec, SystemColor fallback);
// A control's place on its form, in pixels.
QRect twipsRect(const Placement& at);

// Whether a modal box that is open blocks the window of `widget`: it then takes no click, no key
// and no screen reader's action.
bool blockedByModalBox(const QWidget* widget);

// One colour of a widget's design, in the palette role that the widget draws it with.
struct DesignColour
{
    QPalette::ColorRole role;
    ColorSpec spec;
    SystemColor fallback; // what the design's default stands for
};
// Gives `widget` the colours of its design, now and again whenever the desktop's palette
// changes: the system colours among them follow the desktop's theme while the program runs.
void takeColours(QWidget* widget, std::vector<DesignColour> colours);

// A label's text, drawn as a plain label draws it, with two differences. A word that is wider
// than the label is drawn in a smaller size of the label's font, down to half of it, so that no
// text is cut to other characters; still wider, it is cut in the middle, where an ellipsis
// shows. And a text in the desktop's colour that would not read against what lies beneath the
// label (its own background, or the form's drawing where it is transparent: the field's green
// under a dark theme) gets a halo around its glyphs, black or white, whichever reads better
// against them. Every other text is drawn pixel for pixel as a plain label draws it; the
// design's own colours are the design's.
class LabelWidget : public QLabel
{
public:
    // Pixels of the halo around the glyphs.
    static constexpr int kHalo = 2;

    // `desktopInk`: whether the text is in one of the desktop's colours.
    LabelWidget(const QString& text, bool desktopInk, QWidget* form);

    // The font that the text is drawn in now: the label's own, or a smaller size of it.
    QFont fittedFont() const;
    // The colour of the halo around the glyphs, or none.
    std::optional<QColor> halo() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int flags() const;

    bool m_desktopInk;
};
// The rectangle with two given corners, in either order, both corners included.
QRect spanning(QPoint a, QPoint b);

// What a picture, a shape or a line shows: a widget that paints itself with a function and
// tells screen readers its role (a picture is no empty pane).
class Graphic : public QWidget
{
    Q_OBJECT

public:
    using Paint = std::function<void(QPainter&, const QWidget&)>;
    Graphic(QAccessible::Role role, Paint paint, QWidget* form);

    QAccessible::Role role() const { return m_role; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAccessible::Role m_role;
    Paint m_paint;
};

// What every control that shows on its form has: the widget built for it from its row of the
// form's design table, and its own Visible flag. The controls are built in the table's order,
// front to back, and each lies beneath those built before it, but that text boxes and buttons
// are windows of their own and lie over every control drawn on the form.
class Control
{
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The control's own flag, whether or not its form is on the screen.
    bool Visible() const;
    void setVisible(bool visible);

    QWidget* widget() const { return m_widget; }

protected:
    // Takes the widget built for the control's row: names it, tells screen readers what it
    // shows (where the row says), shows or hides it, and lays it beneath the controls before it.
    void bind(QWidget* widget, const char* name, const char* description, bool visible);

private:
    QWidget* m_widget = nullptr;
};

struct LabelRow
{
    const char* name = "";
    Placement at{};
    const char* text = "";
    FontSpec font{};
    ColorSpec foreColor{};
    ColorSpec backColor{};
    BackStyle backStyle = BackStyle::Opaque;
    bool visible = true;
    // What a screen reader says, where the text alone would not do.
    const char* description = nullptr;
    // What the text is, for a screen reader, which then says "context: text".
    const char* context = nullptr;
};

// Text drawn on the form, centred and wrapped at word boundaries, shown as typed. A label
// takes every click over its whole rectangle, transparent or not, so a click there never
// reaches the form.
class Label : public Control
{
public:
    Label(Form& form, const LabelRow& row);

    QString Caption() const;
    void setCaption(const QString& caption);

private:
    void name();

    QLabel* m_label = nullptr;
    QString m_context;
};

struct TextBoxRow
{
    const char* name = "";
    Placement at{};
    const char* text = "";
    FontSpec font{};
    ColorSpec foreColor{};
    ColorSpec backColor{};
    bool visible = true;
    const char* description = nullptr;
};

// A one-line box the player types into, text centred, with no limit on its length. A window
// of its own: it lies over every control drawn on the form.
class TextBox : public Control
{
public:
    TextBox(Form& form, const TextBoxRow& row);

    QString Text() const;
    void setText(const QString& text);
    void SetFocus();

private:
    QLineEdit* m_edit = nullptr;
};

struct CommandButtonRow
{
    const char* name = "";
    Placement at{};
    const char* text = "";
    FontSpec font{};
    // Whether Enter anywhere on the form presses it.
    bool isDefault = false;
};

// A push button. A window of its own: it lies over every control drawn on the form.
class CommandButton : public Control
{
public:
    CommandButton(Form& form, const CommandButtonRow& row);

    // The handler runs through the runtime's handler guard.
    void onClick(std::function<void()> handler);

private:
    QPushButton* m_button = nullptr;
};

struct ImageRow
{
    const char* name = "";
    Placement at{};
    bool visible = true;
    // The picture's PNG file among the program's resources (":/pictures/NAME.png"); beside it
    // NAME@2x.png, at twice the size, serves high-density screens.
    const char* picture = "";
    // Stretched to the control's size, or at its natural size.
    bool stretch = false;
    const char* description = nullptr;
};

// A picture drawn on the form, which the program may move. Transparent pixels show what lies
// beneath. It takes every click over its rectangle, so a click there never reaches the form.
class Image : public Control
{
public:
    Image(Form& form, const ImageRow& row);

    float Left() const { return m_left; }
    void setLeft(float twips);
    void setTop(float twips);

private:
    void place();

    float m_left = 0;
    float m_top = 0;
};

// A rectangle shape as designed: solid, no outline.
struct ShapeRow
{
    const char* name = "";
    Placement at{};
    ColorSpec backColor{};
    const char* description = nullptr;
};

// A filled rectangle drawn on the form; clicks go through it to the form.
class Shape : public Control
{
public:
    Shape(Form& form, const ShapeRow& row);
};

// A line control as designed: its two ends in twips.
struct LineRow
{
    const char* name = "";
    ColorSpec foreColor{};
    bool visible = true;
    const char* description = nullptr;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// A one-pixel line drawn on the form; clicks go through it to the form.
class LineControl : public Control
{
public:
    LineControl(Form& form, const LineRow& row);
};

// A timer as designed: it starts stopped.
struct TimerRow
{
    const char* name = "";
};

// Ticks while its interval is above 0. A timer shows nothing, so it is no control of the
// form's surface.
class Timer
{
public:
    Timer(Form& form, const TimerRow& row);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // n > 0: a tick every n ms, counted anew from now; 0 stops the timer.
    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);
    // The handler runs through the runtime's handler guard. A tick that falls due while a
    // handler runs (a message box is open, say) comes once that handler has returned.
    void onTimer(std::function<void()> handler);

private:
    QTimer* m_timer;
    int m_interval = 0;
};

} // namespace rt
