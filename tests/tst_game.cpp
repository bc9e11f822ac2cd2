#include "fixture.h"
#include "forms/title/frmVorlan.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <utility>

using forms::controlsOf;
using forms::frmGameProbe;

namespace {

using rt::contrastRatio;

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

QList<ShownText> shownTexts(QWidget* form)
{
    const QImage screen = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = screen.devicePixelRatio();
    QList<ShownText> texts;
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(form))
            continue;
        const auto role = qobject_cast<QLineEdit*>(control)     ? QPalette::Text
                          : qobject_cast<QPushButton*>(control) ? QPalette::ButtonText
                                                                : QPalette::WindowText;
        ShownText shown{control->objectName(),
                        control->property("text").toString(),
                        control->palette().color(role),
                        0,
                        {}};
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

// A desktop theme's palette, as its Qt style sets it.
QPalette desktopPalette(QRgb window, QRgb button, QRgb text, QRgb base)
{
    QPalette palette{QColor(button), QColor(window)};
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, base);
    return palette;
}

QRect pixels(int left, int top, int width, int height)
{
    return QRect(rt::twipsToPixels(left), rt::twipsToPixels(top), rt::twipsToPixels(width),
                 rt::twipsToPixels(height));
}

} // namespace

class TestGame : public GameTest
{
    Q_OBJECT

private slots:
    void startState();
    void thePlayerSeesTheButtonAndTheInstructionOnly();
    void theWinnerImageMovesUnderTheCellsBelowIt();
    void focusOrder();
    void focusShowsAsARing();
    void enterPressesOK();
    void screenReadersCanReadEveryControl();
    void everyTextReadsUnderEveryThemeAndFollowsItLive();
    void aScreenReaderHearsTheGame();
};

void TestGame::startState()
{
    // Every other variable starts at 0.
    QVERIFY(variables() ==
            (frmGameProbe::Variables{.intQuarter = 1, .intTolveyLeft = 840, .intFaldLeft = 840}));

    QCOMPARE(text("lblQuarter"), QStringLiteral("1"));
    for (const char* name : {"txtTolveyScore", "txtFaldScore"})
        QCOMPARE(text(name), QStringLiteral("0"));
}

void TestGame::thePlayerSeesTheButtonAndTheInstructionOnly()
{
    QCOMPARE(game->size(), QSize(734, 538));
    game->setFocus(); // the form as designed: no control has the focus
    const QImage screen = game->grab().toImage();
    const QRect button = pixels(5400, 6240, 975, 735);
    const QRect instructions = pixels(3360, 6960, 5055, 1215);
    // The winner image lies under the button but for its lowest row of pixels.
    const QRect strip(368, 465, 50, 1);
    QCOMPARE(button.bottom() + 1, strip.top());

    int stray = 0, text = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QPoint p(x, y);
            const bool background = screen.pixel(p) == formColour();
            if (instructions.contains(p) && !button.contains(p))
                text += !background;
            else if (!button.contains(p) && !strip.contains(p))
                stray += !background;
        }
    QCOMPARE(stray, 0);
    QVERIFY(text > 1000);
    for (int x = strip.left(); x <= strip.right(); ++x)
        QCOMPARE(screen.pixel(x, strip.top()), qRgb(255, 255, 255));
}

void TestGame::theWinnerImageMovesUnderTheCellsBelowIt()
{
    auto* winner = child("imgTolveysWin");
    // Over the opaque cell of quarter 4, which lies above it: the cell hides it.
    winner->move(pixels(10080, 6720, 0, 0).topLeft());
    QImage screen = game->grab().toImage();
    QCOMPARE(screen.pixel(pixels(10080, 6720, 495, 495).center()), formColour());
    // Over the cell of quarter 3, which lies beneath it: the image shows.
    winner->move(pixels(10080, 6120, 0, 0).topLeft());
    screen = game->grab().toImage();
    int shown = 0;
    for (const QPoint p : {QPoint(0, 0), QPoint(10, 10), QPoint(20, 30), QPoint(30, 5)})
        shown += screen.pixel(pixels(10080, 6120, 0, 0).topLeft() + p) != formColour();
    QCOMPARE(shown, 4);
}

void TestGame::focusOrder()
{
    QWidget* ok = child("cmdOK");
    QWidget* home = child("txtTolveyScore");
    QWidget* visiting = child("txtFaldScore");
    QCOMPARE(QApplication::focusWidget(), ok); // the boxes are hidden
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);

    home->show();
    visiting->show();
    home->setFocus();
    QTest::keyClick(home, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), visiting);
    QTest::keyClick(visiting, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), home);
}

// The control with the focus has a ring, black against the form and white against the control;
// without the focus the form looks as designed.
void TestGame::focusShowsAsARing()
{
    // Outside the control, on its edge, and inside, around it.
    const auto ring = [this](QWidget* control) {
        const QRect area = control->geometry();
        const int x = area.center().x(), y = area.center().y();
        const QImage screen = game->grab().toImage();
        QStringList colours;
        for (const QPoint p :
             {QPoint(area.left() - 4, y), QPoint(area.right() + 3, y), QPoint(x, area.top() - 3),
              QPoint(area.left() - 1, y), QPoint(x, area.bottom() + 2)})
            colours << QColor(screen.pixel(p)).name();
        return control->objectName() + ": " + colours.join(' ');
    };
    QWidget* ok = child("cmdOK");
    QWidget* home = child("txtTolveyScore");
    QTest::mouseClick(ok, Qt::LeftButton); // the first click shows the boxes
    for (QWidget* control : {ok, home}) {
        control->setFocus();
        QCOMPARE(ring(control),
                 control->objectName() + ": #000000 #000000 #000000 #ffffff #ffffff");
    }
    game->setFocus();
    const QString form = QColor(formColour()).name();
    for (QWidget* control : {ok, home})
        QCOMPARE(ring(control), control->objectName() + ": " + QStringList(5, form).join(' '));
}

void TestGame::enterPressesOK()
{
    auto* ok = static_cast<QPushButton*>(child("cmdOK"));
    QWidget* home = child("txtTolveyScore");
    QSignalSpy clicks(ok, &QPushButton::clicked);

    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    home->show();
    home->setFocus();
    QTest::keyClick(home, Qt::Key_Return);
    QCOMPARE(clicks.count(), 2);
    QTest::keyClick(home, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 3);
    QTest::keyClick(game, Qt::Key_Return);
    QCOMPARE(clicks.count(), 4);
    QTest::keyClick(home, Qt::Key_Escape);
    QCOMPARE(clicks.count(), 4);
    // A held key presses it once: its repeats do nothing, from a box or on the button itself.
    for (QWidget* target : {home, static_cast<QWidget*>(ok)}) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
        QApplication::sendEvent(target, &repeat);
    }
    QCOMPARE(clicks.count(), 4);

    ok->hide(); // a hidden button is not pressed
    QTest::keyClick(home, Qt::Key_Return);
    QCOMPARE(clicks.count(), 4);
}

void TestGame::screenReadersCanReadEveryControl()
{
    const QList<QWidget*> controls = controlsOf(game);
    QCOMPARE(controls.size(), 26); // all but the timer
    for (QWidget* control : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        const QString name = control->objectName();
        const bool emptyCell = name.startsWith("lbl") &&
                               accessible->text(QAccessible::Name).isEmpty() &&
                               static_cast<QLabel*>(control)->text().isEmpty();
        QVERIFY2(emptyCell || !accessible->text(QAccessible::Name).isEmpty(), qPrintable(name));
    }
    auto* seal = QAccessible::queryAccessibleInterface(child("imgSeal"));
    QCOMPARE(seal->role(), QAccessible::Graphic);
    auto* box = QAccessible::queryAccessibleInterface(child("txtTolveyScore"));
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Tolveys score"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("0"));

    // What a screen reader finds on the form is what the player sees: nothing hidden, and not
    // the winner image under the OK button; each control as it shows, the first click's too.
    const auto found = [&] {
        QAccessibleInterface* form = QAccessible::queryAccessibleInterface(game);
        QStringList names;
        for (int i = 0; i < form->childCount(); ++i)
            names << form->child(i)->object()->objectName() +
                         (form->indexOfChild(form->child(i)) == i ? "" : " at another index");
        names.sort();
        return names;
    };
    QStringList shown = {"cmdOK", "lbl1", "lbl2", "lbl3",        "lbl4",        "lbl5",
                         "lbl6",  "lbl7", "lbl8", "lblFalScore", "lblTolScore", "lblInstructions"};
    shown.sort();
    QCOMPARE(found(), shown);
    click();
    shown.removeOne("lblInstructions");
    shown += QStringList{"imgFald",    "imgTolvey",    "lblEnter",        "lblFaldScore",
                         "lblFalds",   "lblQuarter",   "lblQuarterLabel", "lblTolveyScore",
                         "lblTolveys", "txtFaldScore", "txtTolveyScore"};
    shown.sort();
    QCOMPARE(found(), shown);
}

// Under a light, a dark and a high-contrast desktop theme every text reads against what lies
// right around its glyphs, but for the design's own pairs: gold on the title's grey, and the red
// totals on the form. A theme that the desktop switches to while the game runs repaints both
// forms at once, just as they are under that theme from the start: the desktop's colours follow
// it, the design's stay, and so does what is drawn on the form.
void TestGame::everyTextReadsUnderEveryThemeAndFollowsItLive()
{
    forms::instances::releaseForms();
    const FixedRandom corner({0.0f}); // the winner image keeps clear of the score table
    const QPalette standard = QApplication::palette();
    const QList<std::pair<QString, QPalette>> themes = {
        {"Adwaita", desktopPalette(0xf6f5f4, 0xf6f5f4, 0x2e3436, 0xffffff)},
        {"Adwaita-Dark", desktopPalette(0x353535, 0x373737, 0xeeeeec, 0x2d2d2d)},
        {"Adwaita-HighContrastInverse", desktopPalette(0x303030, 0x323232, 0xf3f3f1, 0x2d2d2d)}};
    const auto useTheme = [](const QPalette& palette) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents(); // Qt tells the windows, and they their controls
    };
    // The title, the game as it opens, its first click, a quarter filed, and its totals: `at`
    // is called in each, with the form that shows.
    const auto play = [this](const std::function<void(const QString&, QWidget*)>& at) {
        forms::frmVorlan& title = forms::instances::frmVorlan();
        title.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&title));
        at("title", &title);
        game = &forms::instances::frmGame();
        game->Show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        at("start", game);
        click();
        at("first click", game);
        guess("7", "3");
        at("quarter filed", game);
        for (const int quarter : {2, 3, 4})
            guess(QString::number(quarter + 5), "3");
        frmGameProbe::timer(*game).setInterval(0);
        at("totals", game);
        forms::instances::releaseForms();
    };
    const QColor gold(244, 209, 11), grey(171, 171, 171), red(Qt::red), green(100, 207, 48);
    const auto designPair = [&](const QColor& ink, const QColor& around) {
        return (ink == gold && around == grey) ||
               (ink == red && around == QApplication::palette().color(QPalette::Button));
    };
    const QHash<QString, QColor> designInk = {{"lblVorlanCup", gold},   {"lblClickToGuess", gold},
                                              {"txtTolveyScore", gold}, {"txtFaldScore", grey},
                                              {"lblTolScore", red},     {"lblFalScore", red}};
    QStringList faults;
    QHash<QString, QImage> fromTheStart;
    for (const auto& [theme, palette] : themes) {
        useTheme(palette);
        play([&](const QString& state, QWidget* form) {
            form->setFocus(); // no box shows its cursor or a selection
            const QString where = theme + ", " + state + ": ";
            for (const ShownText& shown : shownTexts(form)) {
                const QString what = where + shown.control + " '" + shown.text + "'";
                if (shown.glyphPixels < 10) {
                    faults << what + " shows no glyph in its colour " + shown.ink.name();
                    continue;
                }
                QList<QColor> poor;
                for (const QColor& colour : shown.around)
                    if (contrastRatio(shown.ink, colour) < 4.5 && !designPair(shown.ink, colour))
                        poor << colour;
                if (poor.size() * 20 <= shown.around.size())
                    continue; // all but a few stray pixels read
                const auto worst = std::ranges::min_element(poor, {}, [&](const QColor& colour) {
                    return contrastRatio(shown.ink, colour);
                });
                faults << QStringLiteral("%1 in %2 reads %3:1 against %4 (%5 of %6 pixels "
                                         "around its glyphs under 4.5:1)")
                              .arg(what, shown.ink.name())
                              .arg(contrastRatio(shown.ink, *worst), 0, 'f', 2)
                              .arg(worst->name())
                              .arg(poor.size())
                              .arg(shown.around.size());
            }
            // The design's own colours are the same under every theme.
            for (const ShownText& shown : shownTexts(form))
                if (designInk.contains(shown.control) && shown.ink != designInk[shown.control])
                    faults << where + shown.control + " in " + shown.ink.name();
            fromTheStart[where] = form->grab().toImage();
            const QColor ground =
                fromTheStart[where].pixelColor(state == "title" ? QPoint(368, 5) : QPoint(150, 60));
            if (state != "start" && ground != (state == "title" ? grey : green))
                faults << where + "the ground in " + ground.name();
        });
    }

    QStringList differ;
    useTheme(standard);
    play([&](const QString& state, QWidget* form) {
        form->setFocus();
        for (const auto& [theme, palette] : themes) {
            useTheme(palette);
            if (form->grab().toImage() != fromTheStart[theme + ", " + state + ": "])
                differ << theme + ", switched to at " + state;
        }
        useTheme(standard);
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QChar(10))));
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QChar(10))));
}

// A player who cannot see the screen is told what it shows as the game goes on, in its words.
// When the seal stands alone, no hidden control keeps the focus, and no key makes the game react.
void TestGame::aScreenReaderHearsTheGame()
{
    QStringList said;
    QObject::connect(game, &rt::Form::said, game, [&](const QString& news) { said << news; });
    // What was said since the last look, once the handler that said it has run.
    const auto heard = [&] {
        QCoreApplication::processEvents();
        return std::exchange(said, {});
    };
    QCOMPARE(heard(), QStringList{"Click the OK button to Start."}); // as the window opened
    click();
    QCOMPARE(heard(), QStringList{"Tolveys 0, Falders 0. Please enter what you guess the score "
                                  "will be. Quarter 1."});
    guess("7", "3");
    QCOMPARE(heard(), QStringList{"Quarter 1: Tolveys 7, Falders 3. Quarter 2."});
    guess("3", "3"); // refused: its message box speaks for itself
    QCOMPARE(heard(), QStringList());
    guess("10", "-4");
    QCOMPARE(heard(), QStringList{"Quarter 2: Tolveys 10, Falders -4. Quarter 3."});
    guess("99", "98");
    QCOMPARE(heard(), QStringList{"Quarter 3: Tolveys 99, Falders 98. Quarter 4."});
    guess("6", "2");
    QCOMPARE(heard(),
             QStringList{"Quarter 4: Tolveys 6, Falders 2. Total: Tolveys 122, Falders 99."});
    frmGameProbe::timer(*game).setInterval(0);
    while (variables().intTicks < 75)
        frmGameProbe::tick(*game);
    QCOMPARE(heard(),
             QStringList{"The champions' seal: Vorlan Cup, Tolveys 2001. The game is over."});

    QCOMPARE(QApplication::focusWidget(), game);
    const int clicks = variables().intClicks.value();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab})
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::mouseClick(child("cmdOK"), Qt::LeftButton);
    QCOMPARE(variables().intClicks, clicks);
    QVERIFY(messages->prompts.size() == 1 && child("lnLine")->isHidden());
}

QTEST_MAIN(TestGame)
#include "tst_game.moc"
