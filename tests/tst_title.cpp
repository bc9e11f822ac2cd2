/*
 * Tests the title form: which clicks open the game, the keys and screen-reader press action that
 * do the same, its colours and layout in pixels, its fonts, and what screen readers are told. init
 * shows the title and waits until it is exposed, and cleanup releases every form, so each slot and
 * data row starts with a title shown and no game form. The helpers turn twips into pixels for
 * clicks and count pixels near a colour, so emblems are judged by how much of a colour they show
 * rather than pixel by pixel.
 */
#include "fixture.h"
#include "forms/title/frmVorlan.h"

#include <QAccessible>
#include <QFontInfo>
#include <QKeyEvent>
#include <QRegularExpression>

#include <cstdlib>

namespace {

// Clicks the form where a player would: on whatever takes the mouse at that point.
void clickAt(rt::Form& form, int xTwips, int yTwips)
{
    // Twips become pixels through rt::twipsToPixels, as the form's controls are laid out.
    const QPoint point(rt::twipsToPixels(xTwips), rt::twipsToPixels(yTwips));
    // childAt is null over the form's own background, and the click then goes to the form itself.
    QWidget* target = form.childAt(point) ? form.childAt(point) : &form;
    // The position is mapped from form coordinates into the target's own.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form, point));
}

int countNear(const QImage& image, const QRect& area, QRgb colour)
{
    // A pixel counts when its summed RGB distance from the colour is under 12: (66, 56, 106)
    // against purple gives 4 + 4 + 2 = 10 and counts.
    return countPixels(image, area, [colour](QRgb p) {
        return std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                   std::abs(qBlue(p) - qBlue(colour)) <
               12;
    });
}

bool isCrimson(QRgb p)
{
    // A loose test that accepts any dark red, not one exact colour.
    return qRed(p) > 70 && qGreen(p) < 50 && qBlue(p) < 50;
}

// kPurple and kGrey are also the emblem backgrounds checked in tst_pictures.
const QRgb kPurple = qRgb(62, 52, 104);
const QRgb kGrey = qRgb(171, 171, 171);
const QRgb kGold = qRgb(244, 209, 11);

} // namespace

class TestTitle : public QObject
{
    Q_OBJECT

    const rt::Program program{forms::kProgramTitle};

private slots:
    void init();
    void cleanup();
    void clicks_data();
    void clicks();
    void keysAndThePressAction_data();
    void keysAndThePressAction();
    void whatThePlayerSees();
    void textsAreHeavyAndSizedInTwips();
    void screenReadersCanReadEveryControl();
};

void TestTitle::init()
{
    forms::instances::frmVorlan().Show();
    QVERIFY(QTest::qWaitForWindowExposed(&forms::instances::frmVorlan()));
}

void TestTitle::cleanup()
{
    forms::instances::releaseForms();
}

void TestTitle::clicks_data()
{
    // Twip coordinates on the title; rows with false land on an emblem or a label, rows with true
    // on the panel, band or margins.
    columns<int, int, bool>({"x", "y", "opensGame"});

    row("the words Vorlan Cup 2001", 2800, 400, false);
    row("the label's empty end", 5300, 800, false);
    row("the words Click to Guess", 1500, 3600, false);
    row("below the words, inside the label", 2800, 4400, false);
    row("home emblem", 1400, 2100, false);
    row("home emblem's corner", 490, 1210, false);
    row("visiting emblem", 4100, 2100, false);
    row("visiting emblem's background", 5200, 3270, false);

    row("purple panel beside the emblem", 240, 2100, true);
    row("purple panel between emblem and label", 1400, 3200, true);
    row("bottom band, purple", 1000, 5000, true);
    row("bottom band, grey", 4000, 5000, true);
    row("grey right margin", 5460, 2100, true);
    row("grey between emblem and title", 4100, 900, true);
    // 4460 twips is just past the label's lower edge, where 4400 still falls inside it.
    row("just below the label", 2800, 4460, true);
}

void TestTitle::clicks()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, opensGame);

    forms::frmVorlan& title = forms::instances::frmVorlan();
    clickAt(title, x, y);

    // A click that opens the game hides and disables the title; any other click leaves it as it
    // was and makes no game form.
    QCOMPARE(forms::instances::frmGameExists(), opensGame);
    QCOMPARE(title.isHidden(), opensGame);
    QCOMPARE(title.isEnabled(), !opensGame);
    if (!opensGame)
        return;
    forms::frmGame& game = forms::instances::frmGame();
    QVERIFY(!game.isHidden());
    QVERIFY(QTest::qWaitForWindowExposed(&game));
    QCOMPARE(game.windowTitle(), QStringLiteral("Vorlan Cup 2001"));
    // The game form's scale in twips, 11010 by 8070.
    QCOMPARE(game.ScaleWidth(), 11010.0f);
    QCOMPARE(game.ScaleHeight(), 8070.0f);

    // The title form is put away for good: it takes no more clicks.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
    clickAt(title, x, y);
    // The same game form remains; no second one is made.
    QCOMPARE(&forms::instances::frmGame(), &game);
    QVERIFY(title.isHidden());
}

void TestTitle::keysAndThePressAction_data()
{
    QTest::addColumn<int>("key"); // 0: the screen reader's press action
    row("Enter", int(Qt::Key_Return));
    row("Enter on the keypad", int(Qt::Key_Enter));
    row("Space", int(Qt::Key_Space));
    row("press action", 0);
}

// Without a mouse the title opens the game as a click on its band does.
void TestTitle::keysAndThePressAction()
{
    QFETCH(int, key);
    forms::frmVorlan& title = forms::instances::frmVorlan();
    // Tab, Escape and then a repeated Return must none of them open the game.
    QTest::keyClick(&title, Qt::Key_Tab);
    QTest::keyClick(&title, Qt::Key_Escape);
    // A held key's repeat is no new press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&title, &repeat);
    QVERIFY(!forms::instances::frmGameExists());

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&title);
    QVERIFY(window->actionInterface());
    QVERIFY(window->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    if (key)
        QTest::keyPress(&title, Qt::Key(key)); // the title is put away before any release
    else
        window->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Waits through the event loop until the game form exists.
    QTRY_VERIFY(forms::instances::frmGameExists());
    QVERIFY(title.isHidden());
    QVERIFY(!title.isEnabled());
    QVERIFY(!forms::instances::frmGame().isHidden());

    // The game screen has a default button: it offers no press action of its own.
    QAccessibleInterface* game =
        QAccessible::queryAccessibleInterface(&forms::instances::frmGame());
    QVERIFY(!game->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

void TestTitle::whatThePlayerSees()
{
    forms::frmVorlan& title = forms::instances::frmVorlan();
    QCOMPARE(title.windowTitle(), QStringLiteral("Vorlan Cup 2001"));
    // 5535 by 5250 twips is 369 by 350 pixels at 15 twips a pixel.
    QCOMPARE(title.ScaleWidth(), 5535.0f);
    QCOMPARE(title.ScaleHeight(), 5250.0f);

    const QImage screen = title.grab().toImage();
    // The purple panel on the left, full height; grey to its right.
    QCOMPARE(screen.pixel(5, 345), kPurple);
    // The panel's edge lies between pixel columns 192 and 193.
    QCOMPARE(screen.pixel(192, 345), kPurple);
    QCOMPARE(screen.pixel(193, 345), kGrey);
    QCOMPARE(screen.pixel(368, 5), kGrey);
    // Both emblems merge with what they lie on.
    QCOMPARE(screen.pixel(33, 81), kPurple);
    QCOMPARE(screen.pixel(209, 65), kGrey);
    // Fewer than 2500 of this square's 3600 pixels are near panel purple: the home emblem covers
    // the rest.
    QVERIFY(countNear(screen, QRect(40, 90, 60, 60), kPurple) < 2500);
    // The visiting emblem shows over 1200 crimson pixels in a square of the same size.
    QVERIFY(countPixels(screen, QRect(215, 80, 60, 60), isCrimson) > 1200);
    // Gold words over both halves: the labels lie above the panel.
    QVERIFY(countNear(screen, QRect(8, 8, 180, 49), kGold) > 200);
    QVERIFY(countNear(screen, QRect(193, 8, 160, 49), kGold) > 200);
    QVERIFY(countNear(screen, QRect(8, 224, 180, 73), kGold) > 200);
    QVERIFY(countNear(screen, QRect(193, 224, 160, 73), kGold) > 200);
}

void TestTitle::textsAreHeavyAndSizedInTwips()
{
    const auto* words = forms::instances::frmVorlan().findChild<QLabel*>("lblClickToGuess");
    const auto* name = forms::instances::frmVorlan().findChild<QLabel*>("lblVorlanCup");
    QVERIFY(words && name);
    QCOMPARE(words->font().pixelSize(), 29); // 21.75 pt at 20 twips a point, 15 a pixel
    QCOMPARE(name->font().pixelSize(), 35);  // 26.25 pt
    QVERIFY(name->font().italic());
    QVERIFY(!words->font().italic());
    const QFontInfo used(words->font());
    // The family actually resolved must be rt::fontFamily() itself, not a substitute.
    QCOMPARE(used.family(), rt::fontFamily());
    // At least bold; the style name is printed on failure.
    QVERIFY2(used.weight() >= QFont::Bold, qPrintable(used.styleName()));
    // With a family other than Arial Black, the heavy italic must come from a face named Black
    // Italic.
    if (rt::fontFamily() != QLatin1String("Arial Black"))
        QCOMPARE(QFontInfo(name->font()).styleName(), QStringLiteral("Black Italic"));
}

void TestTitle::screenReadersCanReadEveryControl()
{
    for (const char* name :
         {"Image1", "Image2", "lblClickToGuess", "lblVorlanCup", "shpBackground"}) {
        auto* control = forms::instances::frmVorlan().findChild<QWidget*>(name);
        QVERIFY2(control, name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        // Every control has a non-empty accessible name; those not named lbl... are pictures or
        // shapes and report the Graphic role.
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), name);
        if (!QByteArray(name).startsWith("lbl"))
            QCOMPARE(accessible->role(), QAccessible::Graphic);
        if (QByteArray(name) == "lblClickToGuess")
            QCOMPARE(accessible->text(QAccessible::Name),
                     QStringLiteral("Click to Guess the Results"));
    }

    // How to start is told as the window first becomes active, and not as its description too,
    // which some screen readers would read as well.
    forms::instances::releaseForms();
    // The title is made anew after the release, so its first activation comes after the handler
    // below is connected.
    forms::frmVorlan& title = forms::instances::frmVorlan();
    QStringList said;
    QObject::connect(&title, &rt::Form::said, &title, [&](const QString& news) { said << news; });
    title.Show();
    QTRY_COMPARE(said, QStringList{"Press Enter, or click the window, to start guessing."});
    // The description stays empty, so the hint is not read a second time.
    QVERIFY(
        QAccessible::queryAccessibleInterface(&title)->text(QAccessible::Description).isEmpty());
}

QTEST_MAIN(TestTitle)
#include "tst_title.moc"
