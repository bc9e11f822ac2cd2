#pragma once

#include "runtime/controls.h"

#include <functional>
#include <initializer_list>
#include <memory>

class QImage;
class QWidget;

namespace rt {

class FormWidget;

// A form of the runtime: a window with the controls of its design, a persistent drawing
// beneath them, and the event handlers of the form class that derives from it.
class Form
{
public:
    explicit Form(const FormDesign& design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Runs Form_Load. The default-instance slot calls it once, right after creating the form.
    void load();

    void Show();
    void Hide();
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);

    float ScaleWidth() const;
    float ScaleHeight() const;

    Color FillColor() const { return m_fillColor; }
    void setFillColor(Color color) { m_fillColor = color; }

    // Draws into the form's persistent image. Coordinates in twips; a box's corners may come
    // in either order, and both corners are part of it.
    void Line(LineKind kind, float x1, float y1, float x2, float y2, Color color);

    // Tells a screen reader `text` unasked, as the screen shows it, for a player who cannot see.
    void announce(const QString& text);

    // Called when the user closes the form's window.
    void onClose(std::function<void()> handler);
    // Called once, right after the form's first frame is on the screen (at once, from the
    // event loop, if it is on the screen already).
    void afterFirstFrame(std::function<void()> action);
    // Called once, when the form's window first becomes the active one.
    void afterActivation(std::function<void()> action);

    QWidget* widget() const;
    // The persistent drawing, in device pixels (see drawingScale()), over every part of the
    // form that its window has covered so far.
    QImage drawing() const;
    double drawingScale() const;

protected:
    virtual void Form_Load() {}
    virtual void Form_Click() {}

    // The order in which Tab takes the focus from control to control.
    void setFocusOrder(std::initializer_list<const Control*> controls);

private:
    std::unique_ptr<FormWidget> m_widget;
    Color m_fillColor{}; // black
    FillStyle m_fillStyle;
    bool m_loaded = false;
};

} // namespace rt
