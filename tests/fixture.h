#pragma once

// What the tests of the game share: stand-ins for the message box and the random generator,
// the program set up as the game sets it up, a driver that plays the game form and reads its
// state, the start of every test of the game form, and readers of tables and pixels.

#include "forms/game/frmGame.h"
#include "forms/instances.h"
#include "runtime/core/random.h"
#include "runtime/form.h"
#include "runtime/program.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// Stands in for the message box: records each prompt, and what the given snapshot says the
// screen shows at that moment, instead of opening a modal box.
class MessageRecorder
{
public:
    explicit MessageRecorder(std::function<QString()> snapshot = {})
        : m_snapshot(std::move(snapshot)),
          m_previous(rt::setMessageBoxHandler([this](const QString& prompt) {
              prompts << prompt;
              if (m_snapshot)
                  snapshots << m_snapshot();
          }))
    {}
    ~MessageRecorder() { rt::setMessageBoxHandler(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList prompts;
    QStringList snapshots;

private:
    std::function<QString()> m_snapshot;
    rt::MessageBoxHandler m_previous;
};

// Stands in for the random generator: returns the given values in turn, over and over,
// until it goes out of scope.
class FixedRandom
{
public:
    explicit FixedRandom(std::vector<float> values)
        : m_values(std::move(values)),
          m_previous(
              rt::setRandomSource([this] { return m_values.at(m_next++ % m_values.size()); }))
    {}
    ~FixedRandom() { rt::setRandomSource(std::move(m_previous)); }
    float value(size_t i) const { return m_values[i % m_values.size()]; }

private:
    std::vector<float> m_values;
    size_t m_next = 0;
    rt::RandomSource m_previous;
};

// The game's three messages.
const QString kRealScore = QStringLiteral("Yeah right, put in a real score");
const QString kNotThatBadly = QStringLiteral("We're going to kick their ass, but not that badly.");
const QString kLetter = QStringLiteral("How can a score be a letter?");

// The columns of a data-driven test's table, their types and their names.
template <class... Types> void columns(const std::array<const char*, sizeof...(Types)>& names)
{
    size_t i = 0;
    (QTest::addColumn<Types>(names[i++]), ...);
}
// One row of a data-driven test's table.
template <class... Values> void row(const char* name, Values... values)
{
    (QTest::newRow(name) << ... << values);
}

// The pixels of `area` that pass `test`.
template <class Test> int countPixels(const QImage& image, const QRect& area, Test test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y));
    return count;
}

// The pixel of a window's picture or drawing at a point given in twips, at the image's density.
inline QRgb pixelAt(const QImage& image, double xTwips, double yTwips, double scale = 0)
{
    scale = scale ? scale : image.devicePixelRatio();
    return image.pixel(rt::twipsToPixels(xTwips, scale), rt::twipsToPixels(yTwips, scale)) |
           0xff000000u;
}

// The forms' own colour, the desktop's button face.
inline QRgb formColour()
{
    return QApplication::palette().color(QPalette::Button).rgb();
}

// What QtTest prints for a game variable whose check fails.
namespace rt {
inline char* toString(const Integer& value)
{
    return QTest::toString(int(value));
}
} // namespace rt

namespace forms {

// The widget behind one of the game form's controls.
inline QWidget* child(const frmGame& game, const char* name)
{
    auto* widget = game.findChild<QWidget*>(name);
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Puts a guess into the two boxes, in place of what they held; and what a label or a box shows.
inline void enterGuess(const frmGame& game, const QString& home, const QString& visiting)
{
    static_cast<QLineEdit*>(child(game, "txtTolveyScore"))->setText(home);
    static_cast<QLineEdit*>(child(game, "txtFaldScore"))->setText(visiting);
}
inline QString shown(const frmGame& game, const char* name)
{
    return child(game, name)->property("text").toString();
}

// The widgets of a form's controls, which bear the controls' names (the focus ring and the
// screen reader's notification bear none).
inline QList<QWidget*> controlsOf(QWidget* form,
                                  Qt::FindChildOptions options = Qt::FindDirectChildrenOnly)
{
    QList<QWidget*> controls;
    for (QWidget* widget : form->findChildren<QWidget*>(options))
        if (!widget->objectName().isEmpty())
            controls << widget;
    return controls;
}

// Reads the game form's state for the tests, and runs its private routines.
struct frmGameProbe
{
    static void setFieldOrigin(frmGame& game, int left, int top)
    {
        game.intFieldLeft = left;
        game.intFieldTop = top;
    }
    static void setClicks(frmGame& game, int clicks) { game.intClicks = clicks; }
    static void drawField(frmGame& game) { game.DrawField(); }
    static void tick(frmGame& game) { game.tmrRandom_Timer(); }
    static rt::Timer& timer(frmGame& game) { return game.tmrRandom; }

    // The game's variables, each by its name.
    using Variables = frmGameState;
    static Variables variables(const frmGame& game) { return game; }
};

} // namespace forms

// Where every test of the game form starts: the program set up, the game form shown and active,
// and message boxes recorded with what the two score boxes show as each opens. Nothing of it
// outlives the test.
class GameTest : public QObject
{
    Q_OBJECT

protected slots:
    void init()
    {
        messages.emplace([this] { return boxes(); });
        game = &forms::instances::frmGame();
        game->Show();
        QVERIFY(QTest::qWaitForWindowActive(game));
    }
    void cleanup()
    {
        forms::instances::releaseForms();
        messages.reset();
    }

protected:
    QWidget* child(const char* name) const { return forms::child(*game, name); }
    QString text(const char* name) const { return forms::shown(*game, name); }
    QString boxes() const { return text("txtTolveyScore") + '|' + text("txtFaldScore"); }
    forms::frmGameProbe::Variables variables() const
    {
        return forms::frmGameProbe::variables(*game);
    }
    // What the player does: click OK, or put a guess into the boxes and click OK.
    void click() { QTest::mouseClick(child("cmdOK"), Qt::LeftButton); }
    void guess(const QString& home, const QString& visiting)
    {
        forms::enterGuess(*game, home, visiting);
        click();
    }

    const rt::Program program{forms::kProgramTitle}; // as the game sets it up
    forms::frmGame* game = nullptr;
    std::optional<MessageRecorder> messages;
};
