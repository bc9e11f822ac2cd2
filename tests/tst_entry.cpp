#include "fixture.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using forms::frmGameProbe;

class TestEntry : public GameTest
{
    Q_OBJECT

private slots:
    void theFirstClickStartsTheGame();
    void refusedGuessesChangeOnlyTheBoxes_data();
    void refusedGuessesChangeOnlyTheBoxes();
    void acceptedGuessesAreFiledAsTyped_data();
    void acceptedGuessesAreFiledAsTyped();
    void typingReplacesWhatTheProgramPutInABox();
    void theClickAfterEachMessage_data();
    void theClickAfterEachMessage();
    void fourQuartersAndTheFinish();
    void aTotalThatOverflows();
    void theClickAfterTheLastCountableOne();
    void theCelebrationWaitsWhileAMessageIsOpen();
    void theMessageBoxBlocksAScreenReadersPress();
    void aBoxsMenuGoesWithTheBox();

private:
    void startGame()
    {
        click();
        QCOMPARE(variables().intClicks, 1);
    }
};

void TestEntry::theFirstClickStartsTheGame()
{
    click();
    QCOMPARE(messages->prompts, QStringList());
    QCOMPARE(text("lblQuarter"), QStringLiteral("1"));
    QCOMPARE(boxes(), QStringLiteral("0|0"));
    QCOMPARE(child("imgTolvey")->x(), 56);
    QCOMPARE(child("imgFald")->x(), 56);
    QCOMPARE(variables().intFieldLeft, 500);
    QCOMPARE(variables().intFieldTop, 500);
    QCOMPARE(variables().intQuarter, 1);
    QCOMPARE(game->drawing().pixel(100, 100) | 0xff000000u, qRgb(100, 207, 48));
    QCOMPARE(QApplication::focusWidget(), child("cmdOK"));
}

void TestEntry::refusedGuessesChangeOnlyTheBoxes_data()
{
    columns<QString, QString, QString, QString, QString>(
        {"home", "visiting", "message", "boxesAtTheMessage", "boxesAfter"});

    row("a draw", "3", "3", kRealScore, "|", "|");
    row("the visitors ahead", "3", "5", kRealScore, "|", "|");
    row("home 100", "100", "0", kNotThatBadly, "100|0", "0|0");
    row("both 100: the first test wins", "100", "100", kRealScore, "|", "|");
    row("the lowest against the lowest", "-32768", "-32768", kRealScore, "|", "|");
    // Text that is no score.
    row("empty home box", "", "3", kLetter, "|3", "|");
    row("empty visiting box", "7", "", kLetter, "7|", "|");
    row("letters", "seven", "3", kLetter, "seven|3", "|");
    row("a letter after the digits", "7", "3x", kLetter, "7|3x", "|");
    row("above 32767", "32768", "3", kLetter, "32768|3", "|");
    row("below -32768", "7", "-32769", kLetter, "7|-32769", "|");
}

void TestEntry::refusedGuessesChangeOnlyTheBoxes()
{
    QFETCH(QString, home);
    QFETCH(QString, visiting);
    QFETCH(QString, message);
    QFETCH(QString, boxesAtTheMessage);
    QFETCH(QString, boxesAfter);

    startGame();
    child("cmdOK")->setFocus();
    const QImage field = game->drawing();
    guess(home, visiting);
    QCOMPARE(messages->prompts, QStringList{message});
    QCOMPARE(messages->snapshots, QStringList{boxesAtTheMessage});
    QCOMPARE(boxes(), boxesAfter);
    // Only the letter message puts the focus into a box.
    QCOMPARE(QApplication::focusWidget(), child(message == kLetter ? "txtFaldScore" : "cmdOK"));

    QCOMPARE(variables().intClicks, 2);
    QCOMPARE(variables().intQuarter, 1);
    QCOMPARE(text("lblQuarter"), QStringLiteral("1"));
    QCOMPARE(text("lbl1") + text("lbl2"), QString());
    QCOMPARE(variables().intFaldQ1 + variables().intTolveyQ1, 0);
    QCOMPARE(variables().intTolveyLeft, 840);
    QCOMPARE(child("imgTolvey")->x(), 56);
    QCOMPARE(game->drawing(), field);
}

void TestEntry::acceptedGuessesAreFiledAsTyped_data()
{
    columns<QString, QString, int, int>({"home", "visiting", "homeValue", "visitingValue"});

    row("99 to 98", "99", "98", 99, 98);
    row("a negative visiting score", "3", "-5", 3, -5);
    row("signs, zeros and blanks", " +007", "-32768 ", 7, -32768);
}

void TestEntry::acceptedGuessesAreFiledAsTyped()
{
    QFETCH(QString, home);
    QFETCH(QString, visiting);
    QFETCH(int, homeValue);
    QFETCH(int, visitingValue);

    startGame();
    guess(home, visiting);
    QCOMPARE(messages->prompts, QStringList());
    QCOMPARE(text("lbl1"), visiting);
    QCOMPARE(text("lbl2"), home);
    QCOMPARE(variables().intFaldQ1, visitingValue);
    QCOMPARE(variables().intTolveyQ1, homeValue);
    QCOMPARE(variables().intQuarter, 2);
    QCOMPARE(text("lblQuarter"), QStringLiteral("2"));
    QCOMPARE(variables().intTolveyLeft, 3440);
    QCOMPARE(variables().intFaldLeft, 2090);
    QCOMPARE(child("imgTolvey")->x(), 3440 / 15);
    QCOMPARE(child("imgFald")->x(), 2090 / 15);
    QCOMPARE(boxes(), QStringLiteral("0|0"));
}

// After a quarter both boxes show "0": typing a score replaces it, and goes on as typed, in the
// box where Enter was pressed and in the one that Shift+Tab goes to; the other box shows no
// selection meanwhile.
void TestEntry::typingReplacesWhatTheProgramPutInABox()
{
    startGame();
    auto* visiting = static_cast<QLineEdit*>(child("txtFaldScore"));
    auto* home = static_cast<QLineEdit*>(child("txtTolveyScore"));
    visiting->setFocus();
    home->setText(QStringLiteral("7"));
    visiting->setText(QStringLiteral("3"));
    QTest::keyClick(visiting, Qt::Key_Return);
    QCOMPARE(boxes(), QStringLiteral("0|0"));
    QVERIFY(visiting->hasSelectedText());
    QVERIFY(!home->hasSelectedText());
    QTest::keyClicks(visiting, QStringLiteral("2"));
    QTest::keyClicks(visiting, QStringLiteral("5"));
    QTest::keyClick(visiting, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClicks(home, QStringLiteral("30"));
    QCOMPARE(boxes(), QStringLiteral("30|25"));
    QTest::keyClick(home, Qt::Key_Return);
    QCOMPARE(text("lbl3"), QStringLiteral("25"));
    QCOMPARE(text("lbl4"), QStringLiteral("30"));
}

void TestEntry::theClickAfterEachMessage_data()
{
    columns<QString, QString, QString>({"home", "visiting", "nextMessage"});

    row("after a real-score refusal", "3", "3", kLetter);
    row("after the letter message", "x", "3", kLetter);
    row("after an accepted quarter", "7", "3", kRealScore);
    row("after a home score of 100", "100", "3", kRealScore);
}

void TestEntry::theClickAfterEachMessage()
{
    QFETCH(QString, home);
    QFETCH(QString, visiting);
    QFETCH(QString, nextMessage);

    startGame();
    guess(home, visiting);
    messages->prompts.clear();
    click(); // the boxes as the last click left them
    QCOMPARE(messages->prompts, QStringList{nextMessage});
}

void TestEntry::fourQuartersAndTheFinish()
{
    FixedRandom random({0.5f});
    startGame();
    for (int quarter = 1; quarter <= 3; ++quarter)
        guess("7", "3");
    QCOMPARE(text("lblQuarter"), QStringLiteral("4"));
    QCOMPARE(variables().intTolveyLeft, 8640);
    QCOMPARE(variables().intFaldLeft, 4590);
    QVERIFY(child("lnLine")->isHidden());
    QCOMPARE(variables().intTicks, 0);

    guess("7", "3");
    QCOMPARE(messages->prompts, QStringList());
    for (const char* name : {"lbl1", "lbl3", "lbl5", "lbl7"})
        QCOMPARE(text(name), QStringLiteral("3"));
    for (const char* name : {"lbl2", "lbl4", "lbl6", "lbl8"})
        QCOMPARE(text(name), QStringLiteral("7"));
    QCOMPARE(text("lblFalScore"), QStringLiteral("12"));
    QCOMPARE(text("lblTolScore"), QStringLiteral("28"));
    QVERIFY(!child("lnLine")->isHidden());
    // The finish leaves the quarter, the markers and the boxes as they were.
    QCOMPARE(variables().intQuarter, 4);
    QCOMPARE(variables().intTolveyLeft, 8640);
    QCOMPARE(boxes(), QStringLiteral("7|3"));
    // The pause ran, and the first tick of the celebration ran inside the click.
    QCOMPARE(variables().intDelayOuter, 10000);
    QCOMPARE(variables().intDelayInner, 10000);
    QCOMPARE(variables().intTicks, 1);
    QCOMPARE(frmGameProbe::timer(*game).Interval(), 25);
    QCOMPARE(child("imgTolveysWin")->pos(), QPoint(5505 / 15, 4035 / 15));
    // The timer runs the rest (the field's theTimerRunsTheRestOfTheCelebration).

    // A guess accepted during the celebration finishes the game once more.
    guess("9", "2");
    QCOMPARE(messages->prompts, QStringList());
    QCOMPARE(text("lbl8"), QStringLiteral("9"));
    QCOMPARE(text("lbl7"), QStringLiteral("2"));
    QCOMPARE(text("lblTolScore"), QStringLiteral("30"));
    QCOMPARE(text("lblFalScore"), QStringLiteral("11"));
    QCOMPARE(variables().intDelayOuter, 10000);
    QCOMPARE(variables().intDelayInner, 10000);
    QCOMPARE(variables().intTicks, 2);
    QCOMPARE(frmGameProbe::timer(*game).Interval(), 25);
}

void TestEntry::aTotalThatOverflows()
{
    startGame();
    guess("3", "-20000");
    guess("3", "-20000");
    guess("3", "0");
    guess("3", "0");
    QCOMPARE(messages->prompts, QStringList{kLetter});
    QCOMPARE(messages->snapshots, QStringList{"3|0"});
    QCOMPARE(boxes(), QStringLiteral("|"));
    QCOMPARE(QApplication::focusWidget(), child("txtFaldScore"));
    // What the finish did before the overflow stays; the rest never happened.
    QCOMPARE(frmGameProbe::timer(*game).Interval(), 200);
    QVERIFY(!child("lnLine")->isHidden());
    QCOMPARE(text("lbl7") + text("lbl8"), QStringLiteral("03"));
    QCOMPARE(variables().intFaldQ4, 0);
    QCOMPARE(variables().intTolveyQ4, 3);
    QCOMPARE(text("lblFalScore") + text("lblTolScore"), QString());
    QCOMPARE(variables().intDelayOuter, 0);
    QCOMPARE(variables().intTicks, 0);
    // The celebration comes by the timer's own ticks, 200 ms apart.
    QTRY_VERIFY_WITH_TIMEOUT(variables().intTicks >= 2, 2000);
}

void TestEntry::theClickAfterTheLastCountableOne()
{
    startGame();
    frmGameProbe::setClicks(*game, 32767);
    guess("7", "3");
    QCOMPARE(messages->prompts, QStringList{kLetter});
    QCOMPARE(variables().intClicks, 32767);
    QCOMPARE(variables().intQuarter, 1);
    guess("7", "3");
    QCOMPARE(messages->prompts.size(), 2);
}

void TestEntry::theCelebrationWaitsWhileAMessageIsOpen()
{
    startGame();
    for (int quarter = 1; quarter <= 4; ++quarter)
        guess("7", "3");
    QList<int> ticksWhileOpen;
    rt::MessageBoxHandler recorder = rt::setMessageBoxHandler([&](const QString&) {
        // A real box runs the event loop while it is open; so does this one. It stays open for
        // longer than the rest of the celebration takes: were the ticks not held back, the last
        // one would hide the visiting box, and the handler's SetFocus on it would end the
        // program once the box closes.
        ticksWhileOpen << variables().intTicks.value();
        QTest::qWait(2500);
        ticksWhileOpen << variables().intTicks.value();
    });
    guess("", "");
    rt::setMessageBoxHandler(std::move(recorder));
    QCOMPARE(ticksWhileOpen.size(), 2);
    QCOMPARE(ticksWhileOpen[1], ticksWhileOpen[0]);
    QVERIFY(!rt::programEnded());
    QTRY_COMPARE_WITH_TIMEOUT(variables().intTicks, 75, 10000);
    QVERIFY(!rt::programEnded());
}

// The real message box, as the player meets it; and a screen reader's press on OK while it is
// open does nothing, as a click cannot: OK's press action (which a screen reader's "activate"
// does) opens no second box behind it.
void TestEntry::theMessageBoxBlocksAScreenReadersPress()
{
    startGame();
    const rt::MessageBoxHandler recorder = rt::setMessageBoxHandler({}); // the real box
    const auto open = [] {
        int boxes = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            boxes += qobject_cast<QMessageBox*>(window) && window->isVisible();
        return boxes;
    };
    int most = 0;
    QString makeup;
    QTimer::singleShot(0, game, [&] {
        most = open();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            makeup = QString("%1: %2, icon %3, %4 button(s), an icon on OK: %5, modal: %6")
                         .arg(box->windowTitle(), box->text())
                         .arg(box->icon())
                         .arg(box->buttons().size())
                         .arg(box->button(QMessageBox::Ok)->icon().isNull() ? "none" : "one")
                         .arg(box->windowModality() == Qt::ApplicationModal ? "all" : "not all");
        // A second box, were there one, is closed at once, so that the test goes on.
        QTimer watch;
        watch.callOnTimeout([&] {
            most = std::max(most, open());
            if (open() > 1)
                QApplication::activeModalWidget()->close();
        });
        watch.start(10);
        QAccessible::queryAccessibleInterface(child("cmdOK"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(500); // a pressed button clicks a moment later
        watch.stop();
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    guess("7", "x");
    rt::setMessageBoxHandler(recorder);
    // The box: the program's title, the prompt alone, one plain OK button; it blocks every window.
    QCOMPARE(makeup, QStringLiteral("VorlanCup2001: How can a score be a letter?, icon 0, "
                                    "1 button(s), an icon on OK: none, modal: all"));
    QCOMPARE(most, 1);
    QCOMPARE(variables().intClicks, 2);
}

// A text box's menu, opened during the celebration, goes when the box does at its end.
void TestEntry::aBoxsMenuGoesWithTheBox()
{
    startGame();
    for (int quarter = 1; quarter <= 4; ++quarter)
        guess("7", "3");
    frmGameProbe::timer(*game).setInterval(0);
    QWidget* box = child("txtFaldScore");
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5),
                           box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &menu);
    QTRY_VERIFY(QApplication::activePopupWidget());
    while (variables().intTicks < 75)
        frmGameProbe::tick(*game);
    QVERIFY(box->isHidden());
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
