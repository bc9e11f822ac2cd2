// Impatient hands: a long run of random input over both forms, through the window system as a
// player's input arrives, with the game's invariants checked after every event. The same seed
// draws the same choices; where the celebration's timer ticks among them depends on the machine.
//
//   VORLAN_MONKEY_SEED     the seed (default 2001)
//   VORLAN_MONKEY_EVENTS   how many events (default 3000)
//   VORLAN_MONKEY_SECONDS  an upper bound on the time (default 60)

#include "fixture.h"
#include "forms/title/frmVorlan.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <random>

using forms::frmGameProbe;

namespace {

// Runs a seeded random player against the forms, alternating a check of the game's state with one
// random action, until something fails, the event count is reached or the deadline passes. A
// single-shot zero-interval timer drives each step inside a local event loop. When an action opens
// a modal message box, the box's own loop fires the timer again, so steps nest; the depth counter
// and the per-step box stack decide which nested step may act. Each finished game is tallied and
// the forms are released before the title form is shown again. The test slot reads the public
// tallies and failure reports once the loop has quit.
int setting(const char* name, int fallback)
{
    // An unset variable gives the fallback; a set variable that is not an integer gives 0, so
    // VORLAN_MONKEY_EVENTS=abc asks for no events at all.
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

// Texts a message box may carry; check() fails on any other text the first time it sees a box.
const QStringList kMessages = {kRealScore, kNotThatBadly, kLetter};

// The sum of 16-bit values added one at a time, or nothing where an addition overflows.
std::optional<int> sum16(std::initializer_list<int> values)
{
    // The range is checked after every addition, so an out-of-range partial sum gives nothing even
    // if a later negative value would have brought it back.
    int sum = 0;
    for (const int value : values) {
        sum += value;
        if (sum < rt::Integer::kMin || sum > rt::Integer::kMax)
            return std::nullopt;
    }
    return sum;
}

// Holds the random source, the step timer and the nested-loop bookkeeping, and exposes tallies and
// failures as public fields.
class Monkey
{
public:
    // The deadline starts counting here, not when run() is called.
    Monkey(unsigned seed, int maxEvents, int seconds)
        : m_random(seed),
          m_maxEvents(maxEvents),
          m_deadline(std::chrono::seconds(seconds))
    {
        // Single-shot, so every step re-arms it explicitly and can also stop it while a box is
        // being answered.
        m_stepper.setSingleShot(true);
        QObject::connect(&m_stepper, &QTimer::timeout, [this] { step(); });
    }

    // Blocks in m_loop until an outermost step quits it, then releases the forms so none outlive
    // the run.
    void run()
    {
        newGame();
        m_stepper.start(0);
        m_loop.exec();
        forms::instances::releaseForms();
    }

    // Each entry is a full report with the recent event log, built by fail().
    QStringList failures;
    int events = 0;
    int games = 0;
    int firstClicks = 0;
    int finishes = 0;
    int celebrationsEnded = 0;
    // How often each accepted message text appeared, counted once per box showing.
    QMap<QString, int> messages;

private:
    // --- one step: check, then act ------------------------------------------------------

    void step()
    {
        // Inside an event's own processing (the test functions let pending events through),
        // the hands wait; only a message box that this event opened takes them.
        QMessageBox* box = openBox();
        // A positive depth means this step fires from inside an outer step's action; it may act
        // only if a box has opened since the innermost running step began, otherwise it retries
        // after 1 ms.
        if (m_depth > 0 && (!box || box == m_boxAtStart.back())) {
            if (!m_stepper.isActive())
                m_stepper.start(1);
            return;
        }
        // Armed before acting: a message box runs its own event loop inside the action.
        m_stepper.start(celebrating() ? 2 : 0);
        ++m_depth;
        m_boxAtStart.push_back(box);
        check();
        // Checking comes first, so a failure stops the run before any further input.
        const bool stop = !failures.isEmpty() || events >= m_maxEvents || m_deadline.hasExpired();
        if (stop) {
            // Closing the box lets the outer step's action return; only the outermost step stops
            // the timer and quits the loop, so nested loops unwind first.
            if (box)
                box->close(); // unwind to the top before ending
            else if (m_depth == 1) {
                m_stepper.stop();
                m_loop.quit();
            }
        } else if (m_depth == 1 && gameOver()) {
            newGame();
        } else {
            // Only acting steps count as events; checks that stop the run and game restarts do
            // not.
            ++events;
            ++m_eventsThisGame;
            act();
        }
        // A box that has just been answered leaves its event loop once this step returns;
        // the step that opened it goes on from there, so hands wait until then, as a player's
        // next click comes after the box has gone.
        if (box && !openBox())
            m_stepper.stop();
        else if (!m_stepper.isActive())
            m_stepper.start(celebrating() ? 2 : 0);
        // Pops the entry pushed at the start of this step, keeping the stack in step with m_depth.
        m_boxAtStart.pop_back();
        --m_depth;
    }

    // Tallies the game being left: a first click when intClicks is positive, a finish when lbl8
    // shows text, a celebration to the end when cmdOK is hidden.
    void newGame()
    {
        if (forms::instances::frmGameExists()) {
            forms::frmGame& game = forms::instances::frmGame();
            const auto v = frmGameProbe::variables(game);
            firstClicks += v.intClicks > 0;
            finishes += !forms::shown(game, "lbl8").isEmpty();
            celebrationsEnded += !forms::child(game, "cmdOK")->isVisibleTo(&game);
        }
        forms::instances::releaseForms();
        forms::instances::frmVorlan().Show();
        ++games;
        m_eventsThisGame = 0;
    }

    void act()
    {
        // With a box open, 70% of steps answer it; the rest go to the hands below, which may still
        // click on or type into the box.
        if (QMessageBox* box = openBox(); box && chance(70))
            return answer(box);
        const std::function<void()> hands[] = {
            [this] { clickAnywhere(); },
            [this] { clickControl(); },
            [this] { type(randomText()); },
            [this] { paste(randomText(chance(50) ? 100000 : 2000)); },
            [this] { key(keyChoice()); },
            [this] { resize(); },
            [this] { guess(); },
            [this] { pressOk(); },
        };
        // The weights total 98, so clickControl is chosen 22/98 of the time and paste only 2/98.
        hands[pick({20, 22, 12, 2, 12, 4, 12, 14})]();
    }

    // --- the player's hands -------------------------------------------------------------

    void clickAnywhere()
    {
        QWidget* window = someWindow();
        // The range runs two pixels past each edge, so some clicks land just outside the window.
        clickAt(window, QPoint(number(-2, window->width() + 1), number(-2, window->height() + 1)));
    }

    void clickControl()
    {
        QWidget* window = someWindow();
        QList<QWidget*> controls;
        // findChildren is recursive, so nested controls are candidates too; hidden ones are
        // dropped.
        for (QWidget* child : window->findChildren<QWidget*>())
            if (child->isVisibleTo(window))
                controls << child;
        if (controls.isEmpty())
            return clickAnywhere();
        QWidget* control = controls[number(0, int(controls.size()) - 1)];
        // QRect::right() is left + width - 1, so every drawn point lies on the control.
        const QRect area(control->mapTo(window, QPoint()), control->size());
        clickAt(window,
                QPoint(number(area.left(), area.right()), number(area.top(), area.bottom())));
    }

    void clickAt(QWidget* window, QPoint point)
    {
        log("click %s at %d,%d", qPrintable(window->windowTitle()), point.x(), point.y());
        // The point is in the window's own coordinates, as mapTo gave it.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
    }

    void type(const QString& text)
    {
        log("type %d characters: %s", int(text.size()), qPrintable(text.left(40)));
        QWindow* window = focusWindow();
        for (const QChar c : text) {
            // Only ASCII letters and digits get a key code: 'a' becomes Key_A, while 'é' or '-'
            // goes as Key_unknown carrying its text.
            const auto code = c.unicode() < 0x80 && c.isLetterOrNumber()
                                  ? Qt::Key(QChar(c).toUpper().unicode())
                                  : Qt::Key_unknown;
            // Click sends a press and a release for each character.
            QTest::sendKeyEvent(QTest::Click, window, code, QString(c), Qt::NoModifier);
        }
    }

    void paste(const QString& text)
    {
        log("paste %d characters", int(text.size()));
        // Text reaches the focused control through the clipboard and a Ctrl+V key press.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(focusWindow(), Qt::Key_V, Qt::ControlModifier);
    }

    void key(QKeyCombination key)
    {
        // Logged as the combined key and modifier code in hex.
        log("key %x", unsigned(key.toCombined()));
        QTest::keyClick(focusWindow(), key.key(), key.keyboardModifiers());
    }

    void resize()
    {
        QWidget* window = someForm();
        // Tiny, huge, or anything between.
        const int kind = pick({1, 1, 2});
        // pick({1,1,2}) gives kind 0 a quarter of the time, kind 1 a quarter and kind 2 half.
        const QSize size = kind == 0   ? QSize(number(1, 20), number(1, 20))
                           : kind == 1 ? QSize(number(3000, 4000), number(2000, 3000))
                                       : QSize(number(1, 4000), number(1, 3000));
        log("resize %s to %dx%d", qPrintable(window->windowTitle()), size.width(), size.height());
        window->resize(size);
    }

    // A whole guess as a player types it: click a box, select what is there, type, and so on
    // for the other box, then Enter. Mostly scores the game takes.
    void guess()
    {
        if (!forms::instances::frmGameExists())
            return clickControl();
        QWidget* form = &forms::instances::frmGame();
        // Scores out of -5..105 test the game's rejection of bad input.
        const int home = number(-5, 105);
        // Mostly a visiting score below home: home 40 gives -3..39, while home -5 gives max(-6,
        // -3) = -3, so the range collapses to -3.
        const int visiting = chance(80) ? number(-3, std::max(home - 1, -3)) : number(-5, 105);
        log("guess %d to %d", home, visiting);
        for (const auto& [box, score] :
             {std::pair{"txtTolveyScore", home}, {"txtFaldScore", visiting}}) {
            QWidget* field = forms::child(forms::instances::frmGame(), box);
            // A hidden score box is skipped, so the guess may fill only one box.
            if (!field->isVisibleTo(form))
                continue;
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              field->mapTo(form, field->rect().center()));
            // Ctrl+A selects what the box holds, so the typed score replaces it.
            QTest::keyClick(focusWindow(), Qt::Key_A, Qt::ControlModifier);
            type(QString::number(score));
        }
        QTest::keyClick(focusWindow(), Qt::Key_Return);
    }

    void pressOk()
    {
        if (!forms::instances::frmGameExists())
            return clickAnywhere();
        QWidget* form = &forms::instances::frmGame();
        QWidget* ok = forms::child(forms::instances::frmGame(), "cmdOK");
        log("press OK");
        // Half the time OK is clicked at its centre, half the time Return goes to the form.
        if (chance(50))
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(form, ok->rect().center()));
        else
            QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    }

    void answer(QMessageBox* box)
    {
        log("answer the box");
        // Indices 0 to 2 press Return, Escape or Space (7 in 10); 3 clicks OK (2 in 10); 4 closes
        // the box (1 in 10).
        const int way = pick({3, 2, 2, 2, 1});
        const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space};
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (way < 3)
            QTest::keyClick(box->windowHandle(), keys[way]);
        else if (way == 3)
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(box, ok->rect().center()));
        else
            box->close(); // the title bar's close button
    }

    // --- what the game must keep true -------------------------------------------------

    void check()
    {
        // The unhandled error path counts as a failure before anything else is checked.
        if (rt::programEnded())
            return fail(QStringLiteral("the program took the unhandled error path"));
        QMessageBox* box = openBox();
        // m_boxSeen makes the text check and count happen once per box showing, and resets once no
        // box is open.
        if (!box)
            m_boxSeen = false;
        else if (!m_boxSeen) {
            m_boxSeen = true;
            if (!kMessages.contains(box->text()))
                return fail(QStringLiteral("a message box says '%1'").arg(box->text()));
            ++messages[box->text()];
        }
        if (!forms::instances::frmGameExists())
            return;
        forms::frmGame& game = forms::instances::frmGame();
        const auto v = frmGameProbe::variables(game);
        const auto text = [&](const char* name) { return forms::shown(game, name); };
        // Returns the condition so that a check can guard the checks that depend on it.
        const auto expect = [&](bool condition, const char* format, auto... args) {
            if (!condition)
                fail(QString::asprintf(format, args...));
            return condition;
        };

        const int quarter = v.intQuarter.value();
        // Everything below is derived from the quarter, so an out-of-range quarter ends the check
        // here.
        if (!expect(quarter >= 1 && quarter <= 4, "intQuarter is %d", quarter))
            return;
        const int tolvey = v.intTolveyLeft.value(), fald = v.intFaldLeft.value();
        // Example: quarter 3 needs tolvey 840 + 2 * 2600 = 6040 and fald 840 + 2 * 1250 = 3340.
        expect(tolvey == 840 + 2600 * (quarter - 1) && fald == 840 + 1250 * (quarter - 1),
               "the markers' variables stand at %d and %d in quarter %d", tolvey, fald, quarter);
        // The images' pixel positions must match the twip variables converted.
        expect(forms::child(game, "imgTolvey")->x() == rt::twipsToPixels(tolvey) &&
                   forms::child(game, "imgFald")->x() == rt::twipsToPixels(fald),
               "the marker images stand elsewhere than their variables say");
        expect(text("lblQuarter") == QString::number(quarter),
               "lblQuarter shows '%s' in quarter %d", qPrintable(text("lblQuarter")), quarter);

        // The score table: filed quarters agree with their labels and passed both tests;
        // the quarters not filed yet are blank and 0.
        const char* const labels[4][2] = {
            {"lbl1", "lbl2"}, {"lbl3", "lbl4"}, {"lbl5", "lbl6"}, {"lbl7", "lbl8"}};
        // Each pair is visiting then home, matching the label pairs in labels.
        const int filed[4][2] = {{v.intFaldQ1.value(), v.intTolveyQ1.value()},
                                 {v.intFaldQ2.value(), v.intTolveyQ2.value()},
                                 {v.intFaldQ3.value(), v.intTolveyQ3.value()},
                                 {v.intFaldQ4.value(), v.intTolveyQ4.value()}};
        const bool finished = !text("lbl8").isEmpty();
        for (int q = 0; q < 4; ++q) {
            const auto [visiting, home] = filed[q];
            // Both labels are joined with "' '" between them, so a blank pair reads exactly "' '".
            const QString shown = text(labels[q][0]) + "' '" + text(labels[q][1]);
            // Quarters 1 to 3 count as filed once the game has moved past them; quarter 4 only
            // once lbl8 shows. In quarter 3, quarters 1 and 2 are filed and 3 and 4 must be blank
            // and 0.
            if (!(q < 3 ? q + 1 < quarter : finished))
                expect(visiting == 0 && home == 0 && shown == "' '",
                       "quarter %d is not filed but shows '%s' (%d %d)", q + 1, qPrintable(shown),
                       visiting, home);
            else if (expect(visiting < home && home <= 99, "quarter %d filed as %d to %d", q + 1,
                            home, visiting))
                expect(agrees(text(labels[q][0]), visiting) && agrees(text(labels[q][1]), home),
                       "quarter %d shows '%s' but holds %d %d", q + 1, qPrintable(shown), visiting,
                       home);
        }
        if (finished) {
            const auto visitingSum = sum16({filed[0][0], filed[1][0], filed[2][0], filed[3][0]});
            const auto homeSum = sum16({filed[0][1], filed[1][1], filed[2][1], filed[3][1]});
            // A total is compared only when its sum stays in range; the home total also needs the
            // visiting sum in range.
            if (visitingSum)
                expect(text("lblFalScore") == QString::number(*visitingSum),
                       "visiting total '%s', not %d", qPrintable(text("lblFalScore")),
                       *visitingSum);
            if (visitingSum && homeSum)
                expect(text("lblTolScore") == QString::number(*homeSum), "home total '%s', not %d",
                       qPrintable(text("lblTolScore")), *homeSum);
        }

        // After the last tick only the seal is left and nothing ticks any more.
        if (v.intTicks >= 75 && !forms::child(game, "cmdOK")->isVisibleTo(&game))
            expect(!frmGameProbe::timer(game).Interval(), "the timer runs after the last tick");
    }

    // Text that textToInteger rejects with a RuntimeError counts as disagreeing.
    static bool agrees(const QString& text, int value)
    {
        try {
            return rt::textToInteger(text).value() == value;
        } catch (const rt::RuntimeError&) {
            return false;
        }
    }

    // The report names the event and game counters and appends up to the last 25 logged actions.
    void fail(const QString& what)
    {
        QString report = QStringLiteral("after event %1 (game %2): %3\nthe last events:")
                             .arg(events)
                             .arg(games)
                             .arg(what);
        for (const QString& event : m_recent)
            report += "\n  " + event;
        failures << report;
    }

    // --- state of the screen ------------------------------------------------------------

    static QMessageBox* openBox()
    {
        // Null when no modal widget is active or the modal widget is not a message box.
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }

    bool celebrating() const
    {
        // A running game timer, read by its nonzero interval, is taken as the celebration.
        return forms::instances::frmGameExists() &&
               frmGameProbe::timer(forms::instances::frmGame()).Interval() > 0;
    }

    bool gameOver() const
    {
        // With no game form, a game ends after 400 events spent on other forms.
        if (!forms::instances::frmGameExists())
            return m_eventsThisGame > 400;
        forms::frmGame& game = forms::instances::frmGame();
        const bool ended = !forms::child(game, "cmdOK")->isVisibleTo(&game);
        // A game ends when cmdOK is hidden, or after 400 events unless the timer is still running.
        return ended || (m_eventsThisGame > 400 && !celebrating());
    }

    QWidget* someForm()
    {
        QList<QWidget*> forms;
        // Only visible top-level forms qualify, never message boxes; with none, the title form is
        // used.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !qobject_cast<QMessageBox*>(window))
                forms << window;
        return forms.isEmpty() ? &forms::instances::frmVorlan()
                               : forms[number(0, int(forms.size()) - 1)];
    }

    QWidget* someWindow()
    {
        QMessageBox* box = openBox();
        // With a box open, half of the window choices fall on the box.
        return box && chance(50) ? box : someForm();
    }

    QWindow* focusWindow()
    {
        // With no focus window, keys go to a random form.
        QWindow* window = QGuiApplication::focusWindow();
        return window ? window : someForm()->windowHandle();
    }

    // --- randomness ---------------------------------------------------------------------

    int number(int low, int high)
    {
        // Clamping high to at least low keeps the distribution valid: number(5, 3) always returns
        // 5.
        return std::uniform_int_distribution(low, std::max(low, high))(m_random);
    }
    // True when a draw from 1..100 is at most percent, so chance(70) holds 70 times in 100.
    bool chance(int percent) { return number(1, 100) <= percent; }
    int pick(std::initializer_list<int> weights)
    {
        return std::discrete_distribution<int>(weights.begin(), weights.end())(m_random);
    }

    QString randomText(int maxLength = 12)
    {
        static const QStringList pieces = {
            "0",     "7",     "99",     "100", "-5",   "+3",     " 12 ",       "\t4",
            "32767", "32768", "-32769", "1e3", "1.5",  "abc",    "Tolveys",    "é",
            "ß",     "漢字",  "🙂",   "٣",   "１２", "\u0001", "\u007f",     "\u200b",
            "\n",    " ",     "",       "-",   "+",    ".",      "99999999999"};
        QString text;
        // Pieces are appended until the length is reached and the result is cut back, so the last
        // piece may be truncated: length 3 followed by the piece "32767" gives "327".
        const int length = number(1, maxLength);
        while (text.size() < length)
            text += chance(80) ? pieces[number(0, int(pieces.size()) - 1)]
                               : QString(QChar(char16_t(number(1, 0xFFFF))));
        return text.left(length);
    }

    QKeyCombination keyChoice()
    {
        // Parsed once; each entry's first key combination is the one sent.
        static const QList<QKeySequence> keys = QKeySequence::listFromString(
            QStringLiteral("Return; Num+Enter; Tab; Shift+Backtab; Esc; Space; Backspace; Del; "
                           "Ctrl+A; Ctrl+Z; Ctrl+X; Alt+F4; Home; Shift+End"));
        return keys[number(0, int(keys.size()) - 1)][0];
    }

    template <class... Args> void log(const char* format, Args... args)
    {
        // Each entry is prefixed with the event count at logging time, and only the newest 25 are
        // kept.
        m_recent.push_back(QString::number(events) + ": " + QString::asprintf(format, args...));
        if (m_recent.size() > 25)
            m_recent.pop_front();
    }

    std::mt19937 m_random;
    int m_maxEvents;
    QDeadlineTimer m_deadline;
    QTimer m_stepper;
    QEventLoop m_loop;
    // How many steps are running nested inside one another, including the current one.
    int m_depth = 0;
    int m_eventsThisGame = 0;
    // Whether the box now open has already been checked and counted.
    bool m_boxSeen = false;
    std::deque<QString> m_recent;
    std::vector<QMessageBox*> m_boxAtStart; // the box open when each running step began
};

} // namespace

// The Program member is held for the test object's whole lifetime.
class TestMonkey : public QObject
{
    Q_OBJECT

    const rt::Program program{forms::kProgramTitle};

private slots:
    void randomInputKeepsTheGameSound();
};

void TestMonkey::randomInputKeepsTheGameSound()
{
    // The offscreen platform's remarks on what a window manager would do, on clicks that land
    // outside a window and on scripts the font lacks are the point of the exercise, not news.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.contains(QLatin1String("propagateSizeHints")) ||
                message.contains(QLatin1String("occurs outside target window")) ||
                message.contains(QLatin1String("OpenType support missing")))
                return;
            // Every other message goes on to the handler that was installed before; the static
            // means the handler is installed only on the first run.
            previous(type, context, message);
        });
    const unsigned seed = unsigned(setting("VORLAN_MONKEY_SEED", 2001));
    Monkey monkey(seed, setting("VORLAN_MONKEY_EVENTS", 3000),
                  setting("VORLAN_MONKEY_SECONDS", 60));
    monkey.run();
    // The tallies are printed whether or not the run failed.
    qInfo("seed %u: %d events over %d games; %d first clicks, %d finishes, %d celebrations to the "
          "end",
          seed, monkey.events, monkey.games, monkey.firstClicks, monkey.finishes,
          monkey.celebrationsEnded);
    for (auto it = monkey.messages.cbegin(); it != monkey.messages.cend(); ++it)
        qInfo("  %4d x \"%s\"", it.value(), qPrintable(it.key()));
    // All failure reports are joined into one message.
    QVERIFY2(monkey.failures.isEmpty(), qPrintable(monkey.failures.join("\n")));
    // A run with no events fails, as happens with VORLAN_MONKEY_EVENTS set to 0 or to a
    // non-number.
    QVERIFY(monkey.events > 0);
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
