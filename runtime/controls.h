#pragma once

// The controls of a form's design table, each kind with its row, and the design's types.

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
#include <variant>
#include <vector>

class QLineEdit;
class QPainter;
class QPushButton;
class QTimer;

namespace rt {

class Form;

// A colour in a form's design: one of the desktop's system colours, or a fixed RGB value.
enum class SystemColor { ButtonFace, ButtonText, WindowText, CaptionText };
using ColorSpec = std::variant<SystemColor, Color>;

// Places and sizes in twips; fonts in points, at 20 twips a point.
struct Placement
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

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

// A form as designed, without its controls (each form builds those as its members).
struct FormDesign
{
    const char* caption;
    int clientWidth;
    int clientHeight;
    ColorSpec backColor = SystemColor::ButtonFace;
    FillStyle fillStyle = FillStyle::Transparent;
    // What a screen reader tells the player as the window first becomes active, beyond its title.
    const char* description = nullptr;
};

inline constexpr double kTwipsPerPixel = 15.0;

// The one conversion from twips to pixels: to the nearest pixel, halves away from zero.
// `scale` is the screen's device pixel ratio where device pixels are wanted.
inline int twipsToPixels(double twips, double scale = 1.0)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel * scale));
}

// The face every text of the game is set in: "Arial Black" where it is installed; otherwise
// the black (heaviest) face of Lato, which the set-up installs.
QString fontFamily();

// One of the program's own pictures, a PNG file in its resources, read as PNG and nothing else:
// Qt then loads none of its image plugins to ask them about it first. Null where it is no PNG.
QPixmap readPicture(const QString& path);

QColor toQColor(Color color);
// The rectangle with two given corners, in either order, both corners included.
QRect spanning(QPoint a, QPoint b);

// Whether a modal box blocks the window of `widget`: it then takes no click, no key and no
// screen reader's action.
bool blockedByModalBox(const QWidget* widget);

// One colour of a widget's design, in the palette role that the widget draws it with.
struct DesignColour
{
    QPalette::ColorRole role;
    ColorSpec spec;
};
// Gives `widget` the colours of its design, now and whenever the desktop's palette changes.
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
    static constexpr int kHalo = 2; // pixels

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

// A control on its form, built from its row of the form's design table. Built in the table's
// order, front to back, each lies beneath those built before it; but text boxes and buttons are
// windows of their own and lie over every control drawn on the form.
class Control
{
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    bool Visible() const; // its own flag, whether or not its form is on the screen
    void setVisible(bool visible);

    QWidget* widget() const { return m_widget; }

protected:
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
    ColorSpec foreColor = SystemColor::ButtonText;
    ColorSpec backColor = SystemColor::ButtonFace;
    BackStyle backStyle = BackStyle::Opaque;
    bool visible = true;
    const char* description = nullptr; // what a screen reader says, where the text would not do
    const char* context = nullptr;     // a screen reader then says "context: text"
};

// Text drawn on the form, centred and wrapped at word boundaries. A label takes every click over
// its whole rectangle, transparent or not: a click there never reaches the form.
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
    ColorSpec foreColor = SystemColor::WindowText;
    ColorSpec backColor = SystemColor::CaptionText; // the desktop's box for text
    bool visible = true;
    const char* description = nullptr;
};

// A one-line box the player types into, text centred, with no limit on its length.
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
    bool isDefault = false; // Enter anywhere on the form presses it
};

class CommandButton : public Control
{
public:
    CommandButton(Form& form, const CommandButtonRow& row);

    void onClick(std::function<void()> handler);

private:
    QPushButton* m_button = nullptr;
};

struct ImageRow
{
    const char* name = "";
    Placement at{};
    bool visible = true;
    // ":/pictures/NAME.png"; NAME@2x.png beside it, at twice the size, serves dense screens.
    const char* picture = "";
    bool stretch = false; // to the control's size; else at its natural size
    const char* description = nullptr;
};

// A picture on the form, which the program may move; transparent pixels show what lies beneath.
// It takes every click over its rectangle: a click there never reaches the form.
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

struct ShapeRow
{
    const char* name = "";
    Placement at{};
    ColorSpec backColor = SystemColor::ButtonFace;
    const char* description = nullptr;
};

// A filled rectangle, no outline; clicks go through it to the form.
class Shape : public Control
{
public:
    Shape(Form& form, const ShapeRow& row);
};

struct LineRow
{
    const char* name = "";
    ColorSpec foreColor = SystemColor::WindowText;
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

struct TimerRow
{
    const char* name = "";
};

// Ticks while its interval is above 0; it starts stopped. It shows nothing on the form.
class Timer
{
public:
    Timer(Form& form, const TimerRow& row);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // n > 0: a tick every n ms, counted anew from now; 0 stops the timer.
    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);
    // A tick that falls due while a handler runs comes once that handler has returned.
    void onTimer(std::function<void()> handler);

private:
    QTimer* m_timer;
    int m_interval = 0;
};

} // namespace rt
