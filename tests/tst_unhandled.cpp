#include "fixture.h"

#include <QEventLoop>
#include <QTimer>

// The unhandled path ends the program: each of these runs in a process of its own (ctest runs
// this program once for each, naming it).
class TestUnhandled : public QObject
{
    Q_OBJECT

    const rt::Program program{forms::kProgramTitle};

private slots:
    void anUnhandledErrorShowsTheBoxAndEndsTheProgram();
    // An error raised by the OK button's own error handler is not caught again.
    void anErrorInTheClicksErrorHandlerEndsTheProgram();
};

void TestUnhandled::anUnhandledErrorShowsTheBoxAndEndsTheProgram()
{
    QWidget window;
    window.show();
    MessageRecorder messages([&] { return window.isVisible() ? "shown" : "hidden"; });

    bool escaped = false;
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        try {
            rt::runHandler([] {
                rt::Integer clicks = 32767;
                clicks += 1;
            });
        } catch (...) {
            escaped = true;
        }
    });
    QCOMPARE(loop.exec(), rt::kUnhandledErrorStatus);

    QVERIFY(!escaped);
    QCOMPARE(messages.prompts, QStringList{QStringLiteral("Run-time error '6':\n\nOverflow")});
    QCOMPARE(messages.snapshots, QStringList{QStringLiteral("shown")});
    QVERIFY(!window.isVisible());
    QVERIFY(rt::programEnded());

    // Nothing runs after the end, not even another error.
    int ran = 0;
    rt::runHandler([&] {
        ++ran;
        throw std::runtime_error("late");
    });
    QCOMPARE(ran, 0);
    QCOMPARE(messages.prompts.size(), 1);
}

void TestUnhandled::anErrorInTheClicksErrorHandlerEndsTheProgram()
{
    MessageRecorder messages;
    forms::frmGame& game = forms::instances::frmGame();
    game.Show();
    QVERIFY(QTest::qWaitForWindowActive(&game));
    // The click count overflows on what would be the first click, while the score boxes are
    // still hidden: the handler cannot put the focus into a hidden box.
    forms::frmGameProbe::setClicks(game, 32767);
    QEventLoop loop;
    QTimer::singleShot(0, [&] { QTest::mouseClick(forms::child(game, "cmdOK"), Qt::LeftButton); });
    // Should the program not end, the loop says so instead of waiting for ever.
    constexpr int kNotEnded = -1;
    QTimer::singleShot(20000, &loop, [&] { loop.exit(kNotEnded); });
    const int status = loop.exec();
    QVERIFY2(status != kNotEnded, qPrintable(messages.prompts.join(" | ")));
    QCOMPARE(status, rt::kUnhandledErrorStatus);
    QCOMPARE(messages.prompts,
             QStringList({kLetter, "Run-time error '5':\n\nInvalid procedure call or argument"}));
    QVERIFY(!game.isVisible());
    forms::instances::releaseForms();
}

QTEST_MAIN(TestUnhandled)
#include "tst_unhandled.moc"
