#include "fixture.h"
#include "forms/palette.h"

#include <QElapsedTimer>

#include <cmath>
#include <set>

using forms::controlsOf;
using forms::frmGameProbe;

namespace {

const QRgb kGreen = qRgb(100, 207, 48);
const QRgb kWhite = qRgb(255, 255, 255);

// Resizes the game form so that its inner area is the given size in twips.
void resizeTo(forms::frmGame& game, int widthTwips, int heightTwips)
{
    game.resize(widthTwips / 15, heightTwips / 15);
    QTRY_COMPARE(game.ScaleWidth(), float(widthTwips));
    QCOMPARE(game.ScaleHeight(), float(heightTwips));
}

// A twips coordinate in the drawing's device pixels.
int device(const forms::frmGame& game, double twips)
{
    return rt::twipsToPixels(twips, game.drawingScale());
}

QRgb at(const forms::frmGame& game, double xTwips, double yTwips)
{
    return pixelAt(game.drawing(), xTwips, yTwips, game.drawingScale());
}

// The white columns in one row of the drawing, strictly inside the field's box.
std::set<int> whiteColumns(const forms::frmGame& game, double yTwips, double right)
{
    std::set<int> columns;
    const QImage drawing = game.drawing();
    for (int x = device(game, 500) + 1; x < device(game, right); ++x)
        if ((drawing.pixel(x, device(game, yTwips)) | 0xff000000u) == kWhite)
            columns.insert(x);
    return columns;
}

// The columns where the goal lines and the yard lines belong.
std::set<int> expectedColumns(const forms::frmGame& game, int yardLines)
{
    const double width = game.ScaleWidth();
    std::set<int> columns{device(game, 2500), device(game, width - 2500)};
    for (int i = 0; i < yardLines; ++i)
        columns.insert(device(game, 3500 + 1000 * i));
    return columns;
}

} // namespace

class TestField : public GameTest
{
    Q_OBJECT

private slots:
    void init()
    {
        GameTest::init();
        frmGameProbe::setFieldOrigin(*game, 500, 500);
    }
    void fieldAtTheDesignSize();
    void yardLinesFollowTheWidth_data();
    void yardLinesFollowTheWidth();
    void aLowWindowTurnsTheBoxUpsideDown();
    void theFieldStaysAfterCoveringAndResizing();
    void jumpsFollowTheRandomValues();
    void theLastTickLeavesTheSealAloneOnWhite();
    void aHugeWindowCannotEndTheCelebration();
    void theTimerRunsTheRestOfTheCelebration();
};

void TestField::fieldAtTheDesignSize()
{
    QCOMPARE(game->ScaleWidth(), 11010.0f);
    QCOMPARE(game->ScaleHeight(), 8070.0f);
    frmGameProbe::drawField(*game);

    QCOMPARE(game->FillColor(), rt::rtcRgb(100, 207, 48));
    // The box from (500, 500) to (10510, 5070): a white border round green.
    QCOMPARE(at(*game, 1500, 1500), kGreen);
    QCOMPARE(at(*game, 9800, 4800), kGreen);
    for (const auto& [x, y] : {std::pair{500, 2000}, {10510, 2000}, {1500, 500}, {1500, 5070}})
        QCOMPARE(at(*game, x, y), kWhite);
    for (const auto& [x, y] : {std::pair{480, 2000}, {10530, 2000}, {1500, 480}, {1500, 5090}})
        QCOMPARE(at(*game, x, y), formColour());

    // Goal lines at 2500 and 8510, yard lines at 3500 to 8500, each from top to bottom.
    for (const double y : {520.0, 2000.0, 5050.0})
        QCOMPARE(whiteColumns(*game, y, 10510), expectedColumns(*game, 6));
    for (const double x : {2500.0, 3500.0, 8500.0, 8510.0}) {
        QCOMPARE(at(*game, x, 500), kWhite);
        QCOMPARE(at(*game, x, 5070), kWhite);
        QCOMPARE(at(*game, x, 5100), formColour());
    }
}

void TestField::yardLinesFollowTheWidth_data()
{
    columns<int, int, int>({"width", "height", "yardLines"});
    // Sizes a window can take: whole pixels of 15 twips.
    row("10995, five lines", 10995, 8070, 5);
    row("6015, one line", 6015, 8070, 1);
    row("6000, none", 6000, 8070, 0);
    row("4500, none", 4500, 8070, 0);
    row("40005, past a 16-bit coordinate", 40005, 8070, 35);
    row("2385 pixels tall, past a 16-bit bottom", 11010, 35775, 6);
}

void TestField::yardLinesFollowTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, yardLines);
    resizeTo(*game, width, height);
    frmGameProbe::drawField(*game);
    for (const int y : {2000, height - 3020})
        QCOMPARE(whiteColumns(*game, y, width - 500), expectedColumns(*game, yardLines));
    QCOMPARE(at(*game, width - 1000, 2000), kGreen);
    QCOMPARE(at(*game, width - 500, 2000), kWhite);
    QCOMPARE(at(*game, 3500, height - 3000), kWhite);
    QCOMPARE(at(*game, 3500, height - 2980), formColour());
}

void TestField::aLowWindowTurnsTheBoxUpsideDown()
{
    resizeTo(*game, 11010, 3300); // the bottom edge, 300, lies above the top edge, 500
    frmGameProbe::drawField(*game);
    QCOMPARE(at(*game, 1500, 400), kGreen);
    QCOMPARE(at(*game, 1500, 300), kWhite);
    QCOMPARE(at(*game, 1500, 500), kWhite);
    QCOMPARE(at(*game, 2500, 400), kWhite);
    QCOMPARE(at(*game, 3500, 400), kWhite);
    QCOMPARE(at(*game, 1500, 200), formColour());
    QCOMPARE(at(*game, 1500, 600), formColour());
}

// What is drawn stays, and no control moves, when the window is covered or resized.
void TestField::theFieldStaysAfterCoveringAndResizing()
{
    frmGameProbe::drawField(*game);
    const QImage drawn = game->drawing();
    const auto places = [this] {
        QMap<QString, QRect> where;
        for (QWidget* control : controlsOf(game, Qt::FindChildrenRecursively))
            where[control->objectName()] = control->geometry();
        return where;
    };
    const auto placed = places();
    game->Hide();
    game->Show();
    resizeTo(*game, 15000, 9000);
    QCOMPARE(pixelAt(game->grab().toImage(), 14000, 8500), formColour()); // the new area
    QCOMPARE(places(), placed);
    resizeTo(*game, 6000, 6000);
    QCOMPARE(places(), placed);
    resizeTo(*game, 11010, 8070);
    QCOMPARE(game->drawing().copy(drawn.rect()), drawn);
    // On the screen the field shows around the markers and behind the transparent cells.
    child("imgTolvey")->show();
    child("lblTolveyScore")->show();
    const QImage screen = game->grab().toImage();
    QCOMPARE(pixelAt(screen, 850, 3250), kGreen);
    QCOMPARE(pixelAt(screen, 9260, 4340), kGreen);
}

void TestField::jumpsFollowTheRandomValues()
{
    const float nearlyOne = std::nextafter(1.0f, 0.0f);
    FixedRandom random({0.1f, 0.9f, 0.0f, 0.0f, nearlyOne, nearlyOne, 0.5f, 0.25f});
    QWidget* winner = child("imgTolveysWin");
    for (size_t tick = 0; tick < 74; ++tick) {
        frmGameProbe::tick(*game);
        const int top = int(std::floor(double(random.value(2 * tick)) * 8070));
        const int left = int(std::floor(double(random.value(2 * tick + 1)) * 11010));
        QVERIFY(top >= 0 && top <= 8069 && left >= 0 && left <= 11009);
        QCOMPARE(winner->pos(), QPoint(rt::twipsToPixels(left), rt::twipsToPixels(top)));
        QCOMPARE(variables().intTicks, int(tick) + 1);
        QVERIFY(!winner->isHidden());
    }
}

void TestField::theLastTickLeavesTheSealAloneOnWhite()
{
    frmGameProbe::drawField(*game);
    for (QWidget* control : controlsOf(game, Qt::FindChildrenRecursively))
        control->show();
    frmGameProbe::timer(*game).setInterval(25);
    for (int tick = 0; tick < 74; ++tick)
        frmGameProbe::tick(*game);
    QCOMPARE(frmGameProbe::timer(*game).Interval(), 25);
    QVERIFY(!child("imgTolveysWin")->isHidden());

    frmGameProbe::tick(*game);
    QCOMPARE(variables().intTicks, 75);
    QCOMPARE(frmGameProbe::timer(*game).Interval(), 0);
    QCOMPARE(game->FillColor(), forms::palette::white);
    QStringList shown;
    for (QWidget* control : controlsOf(game))
        if (!control->isHidden())
            shown << control->objectName();
    QCOMPARE(shown, QStringList{"imgSeal"});

    const QImage drawing = game->drawing();
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            QCOMPARE(drawing.pixel(x, y) | 0xff000000u, kWhite);
    const QImage screen = game->grab().toImage();
    QCOMPARE(pixelAt(screen, 75, 75), kWhite);
    QCOMPARE(pixelAt(screen, 3850, 2290), kWhite);
    int ink = 0;
    for (int y = 2280; y < 2280 + 3240; y += 15)
        for (int x = 3840; x < 3840 + 3240; x += 15)
            ink += qGray(pixelAt(screen, x, y)) < 64;
    QVERIFY2(ink > 2000, qPrintable(QString::number(ink)));
}

void TestField::aHugeWindowCannotEndTheCelebration()
{
    resizeTo(*game, 40005, 34500); // more than 32767 twips each way
    const float nearlyOne = std::nextafter(1.0f, 0.0f);
    FixedRandom random({nearlyOne, nearlyOne, 0.5f, 0.5f});
    frmGameProbe::tick(*game); // would overflow a 16-bit top
    QWidget* winner = child("imgTolveysWin");
    QCOMPARE(winner->pos(), QPoint(rt::twipsToPixels(32767), rt::twipsToPixels(32767)));
    frmGameProbe::tick(*game);
    QCOMPARE(winner->pos(), QPoint(rt::twipsToPixels(16384), rt::twipsToPixels(16384)));
}

void TestField::theTimerRunsTheRestOfTheCelebration()
{
    // As the finish of the game starts it: the interval, then one tick at once.
    QElapsedTimer clock;
    frmGameProbe::timer(*game).setInterval(25);
    clock.start();
    frmGameProbe::tick(*game);
    // The count only goes up, to 75, and no faster than the interval allows. How close the
    // whole comes to 1.85 s is the benchmark's to measure: a starved machine is slow.
    int ticks = 1;
    while (ticks < 75) {
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(ticks)));
        QTest::qWait(5);
        const int now = variables().intTicks.value();
        QVERIFY2(now >= ticks && now <= 75, qPrintable(QString("%1, %2").arg(ticks).arg(now)));
        ticks = now;
    }
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 1800, qPrintable(QString::number(elapsed)));
    QTest::qWait(100);
    QCOMPARE(variables().intTicks, 75);
    QVERIFY(!child("imgSeal")->isHidden());
}

QTEST_MAIN(TestField)
#include "tst_field.moc"
