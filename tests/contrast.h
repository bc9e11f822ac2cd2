#pragma once

#include "runtime/core/color.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <vector>

inline double contrastRatio(const QColor& a, const QColor& b)
{
    const auto color = [](const QColor& c) { return rt::rtcRgb(c.red(), c.green(), c.blue()); };
    return rt::contrastRatio(color(a), color(b));
}

// A text that a form shows, as the player sees it: the colour it is written in, and every pixel
// right around its glyphs, two pixels out from where they are solid ink (closer in, the edges of
// the glyphs blend into what lies around them).
struct ShownText
{
    QString control;
    QString text;
    QColor ink;
    int glyphPixels = 0;
    QList<QColor> around;
};

inline QList<ShownText> shownTexts(QWidget* form)
{
    const QImage screen = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = screen.devicePixelRatio();
    QList<ShownText> texts;
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(form))
            continue;
        ShownText shown{control->objectName(), {}, {}, 0, {}};
        if (auto* label = qobject_cast<QLabel*>(control)) {
            shown.text = label->text();
            shown.ink = label->palette().color(QPalette::WindowText);
        } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
            shown.text = box->text();
            shown.ink = box->palette().color(QPalette::Text);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            shown.text = button->text();
            shown.ink = button->palette().color(QPalette::ButtonText);
        }
        if (shown.text.isEmpty())
            continue;
        const QRect area =
            QRect(control->geometry().topLeft() * scale, control->size() * scale) & screen.rect();
        const int width = area.width(), height = area.height();
        // How far each pixel of the control lies from the nearest pixel of solid ink, in pixels
        // along rows, columns or diagonals, up to 3.
        std::vector<int> distance(size_t(width * height), 3);
        const auto at = [&](int x, int y) -> int& { return distance[size_t(y * width + x)]; };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb p = screen.pixel(area.left() + x, area.top() + y);
                if (std::abs(qRed(p) - shown.ink.red()) + std::abs(qGreen(p) - shown.ink.green()) +
                        std::abs(qBlue(p) - shown.ink.blue()) <=
                    24) {
                    ++shown.glyphPixels;
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height)
                                at(x + dx, y + dy) = std::min(at(x + dx, y + dy),
                                                              std::max(std::abs(dx), std::abs(dy)));
                }
            }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) == 2)
                    shown.around << screen.pixelColor(area.left() + x, area.top() + y);
        texts << shown;
    }
    return texts;
}

// The palettes of the desktop themes Adwaita, Adwaita-Dark and Adwaita-HighContrastInverse, as
// their Qt styles set them.
inline QPalette desktopPalette(QColor window, QColor button, QColor text, QColor base)
{
    QPalette palette(button, window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, base);
    return palette;
}
inline QPalette adwaita()
{
    return desktopPalette(QColor(0xf6f5f4), QColor(0xf6f5f4), QColor(0x2e3436), Qt::white);
}
inline QPalette adwaitaDark()
{
    return desktopPalette(QColor(0x353535), QColor(0x373737), QColor(0xeeeeec), QColor(0x2d2d2d));
}
inline QPalette adwaitaHighContrastInverse()
{
    return desktopPalette(QColor(0x303030), QColor(0x323232), QColor(0xf3f3f1), QColor(0x2d2d2d));
}
