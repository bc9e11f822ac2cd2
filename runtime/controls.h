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
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class QLineEdit;
class QPainter;
class QPushButton;

namespace rt {

class Form;

// A colour in a form's design: one of the desktop's system colours, which follow its theme, or a
// fixed RGB value. Each system colour is a role of the desktop's palette; the caption text's white
// box is the base, where text is written.
enum class SystemColor {
    ButtonFace = QPalette::Button,
    ButtonText = QPalette::ButtonText,
    WindowText = QPalette::WindowText,
    CaptionText = QPalette::Base
};
using ColorSpec = std::variant<SystemColor, Color>;

// Places and sizes in twips; fonts in points, at 20 twips a point.
struct Placement
{
    int left = 0, top = 0, width = 0, height = 0;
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

// A form as designed; each form builds its controls as its members.
struct FormDesign
{
    const char* caption;
    int clientWidth;
    int clientHeight;
    ColorSpec backColor = SystemColor::ButtonFace;
    FillStyle fillStyle = FillStyle::Transparent;
    const char* description = nullptr; // told as the window first becomes active
};

inline constexpr double kTwipsPerPixel = 15.0;

// To the nearest pixel, halves away from zero; `scale` gives device pixels.
int twipsToPixels(double twips, double scale = 1.0);

// "Arial Black" where it is installed; otherwise the black face of Lato, which set-up installs.
QString fontFamily();

// One of the program's own PNG pictures, read as PNG alone, so that Qt loads no image plugin to
// ask about it first. Null where it is no PNG.
QPixmap readPicture(const QString& path);

QColor toQColor(Color color);
// How well two colours read against each other, from 1 (not at all) to 21 (black on white), as
// the accessibility guidelines measure it; text wants kReadableContrast or more.
double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double kReadableContrast = 4.5;
// The rectangle with two given corners, in either order, both corners included.
QRect spanning(QPoint a, QPoint b);

// A window that a modal box blocks takes no click, no key and no screen reader's action.
bool blockedByModalBox(const QWidget* widget);

// Gives `widget` the colours of its design, now and whenever the desktop's palette changes.
using DesignColours = std::vector<std::pair<QPalette::ColorRole, ColorSpec>>;
void takeColours(QWidget* widget, DesignColours colours);

// A label's text, drawn as a plain label draws it but that a word wider than the label is drawn
// smaller, down to half size, and cut in its middle if it must; and a text in a desktop colour
// that reads poorly on what lies beneath (the field's green, dark theme) gets a black or white
// halo.
class LabelWidget : public QLabel
{
public:
    static constexpr int kHalo = 2; // pixels

    LabelWidget(const QString& text, bool desktopInk, QWidget* form);

    QFont fittedFont() const; // the label's own, or a smaller size of it
    std::optional<QColor> halo() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int flags() const;

    bool m_desktopInk;
};

// A picture, shape or line: a widget that paints itself with a function and tells screen readers
// its role (a picture is no empty pane).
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

// A control on its form, built from its row of the design table. Built front to back, each lies
// beneath those built before it; but text boxes and buttons lie over every control drawn.
class Control
{
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void setVisible(bool visible);

    QWidget* widget() const;

protected:
    void bind(QWidget* widget, const QRect& geometry, const char* name, const char* description,
              bool visible);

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

    void setLeft(float twips);
    void setTop(float twips);

private:
    void moveTo(float left, float top);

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
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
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
    int Interval() const { return m_timer->isActive() ? m_timer->interval() : 0; }
    void setInterval(int milliseconds);
    // A tick that falls due while a handler runs comes once that handler has returned.
    void onTimer(std::function<void()> handler);

private:
    QTimer* m_timer;
};

} // namespace rt
