/*
 * Tests the rt layer that the forms are built on: checked 16-bit Integer arithmetic, text and
 * double conversions with their error numbers, colour clamping, the random source, pixel-exact
 * boxes and lines given in twips, the first-frame signal, control visibility, label text fitting
 * and timer interval limits. errorOf turns a thrown rt::RuntimeError into an optional error
 * number, so each case compares the raised error directly. Sketch gives the drawing tests a known
 * white surface and reads pixels back as letters. Each slot builds its own forms; randomValues
 * swaps the random source and restores it before it ends.
 */
#include "fixture.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>

#include <cmath>

using rt::ErrorNumber;
using rt::Integer;

// Lets std::optional<int> be a column in a QTest data table; textToInteger_data uses it for the
// expected value, left empty where an error is expected.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The error number that `action` raises, or nothing if it raises none.
template <class F> std::optional<ErrorNumber> errorOf(F&& action)
{
    // Only rt::RuntimeError is caught; any other exception passes through to the caller, and an
    // action that returns normally yields nothing.
    try {
        action();
    } catch (const rt::RuntimeError& error) {
        return error.number();
    }
    return std::nullopt;
}

// Colours to draw with.
constexpr rt::Color kWhite = rt::rtcRgb(255, 255, 255);
constexpr rt::Color kGreen = rt::rtcRgb(100, 207, 48);
constexpr rt::Color kCrimson = rt::rtcRgb(128, 0, 0);

// A plain form to draw on: 300 x 200 pixels, white, boxes filled.
class Sketch : public rt::Form
{
public:
    // At 15 twips a pixel, 4500 by 3000 twips give the 300 by 200 pixel drawing; the fill style
    // defaults to Solid, so boxes are filled with the fill colour.
    explicit Sketch(rt::FillStyle fill = rt::FillStyle::Solid)
        : rt::Form({.caption = "sketch",
                    .clientWidth = 4500,
                    .clientHeight = 3000,
                    .backColor = kWhite,
                    .fillStyle = fill})
    {}

    // Used by controlsKeepTheirOwnVisibleFlag and labelsShowTheWholeText; 900 by 300 twips is 60
    // by 20 pixels.
    rt::Label lblNote{
        *this,
        {.name = "lblNote", .at = {0, 0, 900, 300}, .text = "note", .font = {12, 400, false}}};
    // Given no interval, so Interval() starts at 0, which timerIntervals checks.
    rt::Timer tmrTick{*this, {.name = "tmrTick"}};

    // The drawing's colours at the given pixels: C crimson, G green, W white, ? any other.
    QString colours(std::initializer_list<QPoint> points) const
    {
        QString names;
        for (const QPoint point : points) {
            const QColor colour = drawing().pixelColor(point);
            // Colours are compared exactly, so a pixel blended by smoothing matches none of them
            // and reads as '?'; a string of letters therefore shows pixel-exact drawing.
            names += colour == rt::toQColor(kCrimson) ? 'C'
                     : colour == rt::toQColor(kGreen) ? 'G'
                     : colour == rt::toQColor(kWhite) ? 'W'
                                                      : '?';
        }
        return names;
    }
};

} // namespace

class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    void integerArithmeticIsChecked();
    void textToInteger_data();
    void textToInteger();
    void textToDouble_data();
    void textToDouble();
    void floorToAnInteger();
    void colours();
    void randomValues();
    void boxesAndLinesDrawExactPixels();
    void firstFrameActionRunsOnce();
    void controlsKeepTheirOwnVisibleFlag();
    void labelsShowTheWholeText();
    void timerIntervals();
};

void TestRuntime::integerArithmeticIsChecked()
{
    Integer clicks = 32767;
    // 32767 is the largest Integer, so adding 1 raises Overflow instead of wrapping to -32768.
    QCOMPARE(errorOf([&] { clicks += 1; }), ErrorNumber::Overflow);
    QCOMPARE(clicks, Integer(32767)); // the variable keeps its old value

    Integer low = -32768;
    QCOMPARE(errorOf([&] { low += -1; }), ErrorNumber::Overflow);
    QCOMPARE(low, Integer(-32768));

    // Construction checks the range as well as arithmetic does: 32768 and -32769 lie one past each
    // end.
    QCOMPARE(errorOf([] { Integer(32768); }), ErrorNumber::Overflow);
    QCOMPARE(errorOf([] { Integer(-32769); }), ErrorNumber::Overflow);

    // Each step stays in range (30000 - 30000 = 0, then 0 + 2767), so nothing is raised.
    Integer sum = 30000;
    sum += -30000;
    sum += 2767;
    QCOMPARE(sum.value(), 2767);
    QVERIFY(Integer(-5) < Integer(3));
}

void TestRuntime::textToInteger_data()
{
    // The error column holds 0 where the text converts.
    columns<QString, std::optional<int>, int>({"text", "value", "error"});

    const auto ok = [](const char* name, const QString& text, int value) {
        row(name, text, std::optional<int>(value), 0);
    };
    const auto bad = [](const char* name, const QString& text, ErrorNumber error) {
        row(name, text, std::optional<int>(), int(error));
    };
    ok("zero", "0", 0);
    ok("blanks around", "  42 \t", 42);
    ok("minus", "-7", -7);
    ok("plus", "+5", 5);
    ok("leading zeros", "007", 7);
    ok("minus zero", "-0", 0);
    ok("lowest", "-32768", -32768);
    ok("highest", "32767", 32767);

    // Anything beyond blanks around a single optional sign and ASCII digits is a mismatch: blanks
    // after the sign, a trailing line break, a second number, non-ASCII digits.
    const ErrorNumber mismatch = ErrorNumber::TypeMismatch;
    bad("empty", "", mismatch);
    bad("blanks only", "   ", mismatch);
    bad("letters", "abc", mismatch);
    bad("digits then letter", "4a", mismatch);
    bad("fraction", "1.5", mismatch);
    bad("exponent", "1e3", mismatch);
    bad("sign alone", "-", mismatch);
    bad("two signs", "--5", mismatch);
    bad("blank after sign", "- 5", mismatch);
    bad("two numbers", "5 5", mismatch);
    bad("hex", "0x10", mismatch);
    bad("full-width digit", QStringLiteral("\uff15"), mismatch);
    bad("line break", "5\n", mismatch);

    // Well-formed numbers outside -32768..32767 give Overflow, not TypeMismatch, however many
    // digits they have.
    bad("just above", "32768", ErrorNumber::Overflow);
    bad("just below", "-32769", ErrorNumber::Overflow);
    bad("very long", "123456789012345678901234567890", ErrorNumber::Overflow);
}

void TestRuntime::textToInteger()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, value);
    QFETCH(int, error);

    // 99 is a sentinel: when the conversion raises, the assignment never runs, so the result must
    // still be 99.
    int result = 99;
    // .value() turns the converted Integer into an int; on bad text the error is raised before it
    // is reached.
    const auto raised = errorOf([&] { result = rt::textToInteger(text).value(); });
    if (value) {
        QCOMPARE(raised, std::nullopt);
        QCOMPARE(result, *value);
    } else {
        QCOMPARE(raised, ErrorNumber(error));
        QCOMPARE(result, 99);
    }
}

void TestRuntime::textToDouble_data()
{
    columns<QString, double, int>({"text", "value", "error"});

    row("digit", "4", 4.0, 0);
    row("blanks and fraction", " 4.0 ", 4.0, 0);
    row("exponent", "-1.5e2", -150.0, 0);
    row("bare fraction", ".5", 0.5, 0);
    const int mismatch = int(ErrorNumber::TypeMismatch);
    row("empty", "", 0.0, mismatch);
    row("word", "four", 0.0, mismatch);
    // inf and nan are refused as mismatches, while 1e400, though well formed, is beyond double
    // range and gives Overflow.
    row("infinity", "inf", 0.0, mismatch);
    row("nan", "nan", 0.0, mismatch);
    row("comma", "4,0", 0.0, mismatch);
    row("huge", "1e400", 0.0, int(ErrorNumber::Overflow));
}

void TestRuntime::textToDouble()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, error);

    double result = -1;
    const auto raised = errorOf([&] { result = rt::textToDouble(text); });
    if (error == 0) {
        QCOMPARE(raised, std::nullopt);
        QCOMPARE(result, value);
    } else {
        QCOMPARE(raised, ErrorNumber(error));
    }
}

void TestRuntime::floorToAnInteger()
{
    // Rounds toward minus infinity, not toward zero: -0.5 gives -1.
    QCOMPARE(rt::floorToInteger(-0.5), Integer(-1));
    // A float product: 0.9999 x 8070 = 8069.19, floored to 8069.
    QCOMPARE(rt::floorToInteger(0.9999f * 8070.0f), Integer(8069));
    // The range is checked on the floored value: 32767.99 floors to 32767 and stays in range.
    QCOMPARE(rt::floorToInteger(32767.99), Integer(32767));
    QCOMPARE(rt::floorToInteger(-32768.0), Integer(-32768));
    QCOMPARE(errorOf([] { rt::floorToInteger(32768.0); }), ErrorNumber::Overflow);
    // -32768.5 floors to -32769, one below the range.
    QCOMPARE(errorOf([] { rt::floorToInteger(-32768.5); }), ErrorNumber::Overflow);
    // NaN has no floor in range and is also reported as Overflow.
    QCOMPARE(errorOf([] { rt::floorToInteger(std::nan("")); }), ErrorNumber::Overflow);
}

void TestRuntime::colours()
{
    // Each component is clamped to 0..255: 256 and 300 become 255, -1 becomes 0.
    QCOMPARE(rt::rtcRgb(256, 256, 256), kWhite);
    QCOMPARE(rt::rtcRgb(100, 207, 48), (rt::Color{100, 207, 48}));
    QCOMPARE(rt::rtcRgb(-1, 300, 7), (rt::Color{0, 255, 7}));
}

void TestRuntime::randomValues()
{
    // 100000 draws check the range [0, 1): 1.0 itself must never come out.
    for (int i = 0; i < 100000; ++i) {
        const float r = rt::rtcRandomNext(1);
        QVERIFY2(r >= 0.0f && r < 1.0f, qPrintable(QString::number(double(r))));
    }
    const float last = rt::rtcRandomNext(1);
    // An argument of 0 repeats the last value instead of drawing a new one; a negative one is
    // InvalidCall.
    QCOMPARE(rt::rtcRandomNext(0), last);
    QCOMPARE(errorOf([] { rt::rtcRandomNext(-1); }), ErrorNumber::InvalidCall);

    float next = 0.25f;
    // setRandomSource hands back the source it replaces so it can be restored; this stub adds 0.25
    // before returning, giving 0.5 and then 0.75.
    auto previous = rt::setRandomSource([&next] { return next += 0.25f; });
    QCOMPARE(rt::rtcRandomNext(1), 0.5f);
    QCOMPARE(rt::rtcRandomNext(1), 0.75f);
    rt::setRandomSource(std::move(previous));
    // The stub would give 1.0 next, so any other value shows the previous source is back.
    QVERIFY(rt::rtcRandomNext(1) != 1.0f);
}

void TestRuntime::boxesAndLinesDrawExactPixels()
{
    Sketch solid;
    solid.setFillColor(kGreen);
    // (750, 1500) to (1500, 2970) twips: pixels 50..100 across, 100..198 down, both included.
    solid.Line(rt::LineKind::Box, 1500, 2970, 750, 1500, kCrimson);
    // The edge, inside, and outside.
    QCOMPARE(solid.colours({{50, 100}, {100, 198}, {75, 100}, {100, 150}}), QString("CCCC"));
    // (51, 101), one pixel inside the corner, is already fill colour: the border is one pixel
    // wide.
    QCOMPARE(solid.colours({{75, 150}, {51, 101}}), QString("GG"));
    // One pixel past each edge: columns 49 and 101, row 199.
    QCOMPARE(solid.colours({{49, 150}, {101, 150}, {75, 199}}), QString("WWW"));
    QCOMPARE(solid.FillColor(), kGreen);
    // A box takes its corners in any order.
    for (const auto& [x1, y1, x2, y2] :
         {std::array{750, 1500, 1500, 2970}, {750, 2970, 1500, 1500}}) {
        // A fresh form for each corner order, whose whole drawing must equal the first one.
        Sketch other;
        other.setFillColor(kGreen);
        other.Line(rt::LineKind::Box, x1, y1, x2, y2, kCrimson);
        QCOMPARE(other.drawing(), solid.drawing());
    }

    Sketch hollow(rt::FillStyle::Transparent);
    hollow.setFillColor(kGreen);
    hollow.Line(rt::LineKind::Box, 750, 1500, 1500, 2970, kCrimson);
    // With a transparent fill only the outline is drawn; the inside stays white.
    QCOMPARE(hollow.colours({{75, 150}, {50, 150}}), QStringLiteral("WC"));

    // 2500 twips is 166.7 pixels: the line lands on the nearest pixel column, 167.
    Sketch lined;
    lined.Line(rt::LineKind::Line, 2500, 500, 2500, 1500, kCrimson);
    // Rows 33 to 100: 500 twips is 33.3 pixels and 1500 is 100, so the line includes its last
    // point and stops there.
    QCOMPARE(lined.colours({{167, 33}, {167, 100}, {166, 60}, {168, 60}, {167, 101}}),
             QStringLiteral("CCWWW"));

    // Every line and box as a one-pixel pen draws it: along either axis in either direction,
    // slanted, and reaching beyond the window.
    Sketch shapes;
    shapes.setFillColor(kGreen);
    // 90000 twips is 6000 pixels, far outside the window, so the box is clipped, as the reference
    // box to 6000 is.
    shapes.Line(rt::LineKind::Box, 3000, 2000, 90000, 90000, kCrimson);
    shapes.Line(rt::LineKind::Line, 600, 2800, 600, 300, kCrimson);
    shapes.Line(rt::LineKind::Line, 4000, 900, 200, 900, kCrimson);
    shapes.Line(rt::LineKind::Line, 300, 300, 2500, 1700, kCrimson);
    // Reference drawn with QPainter and a zero-width cosmetic pen at the drawing's size.
    QImage pen(shapes.drawing().size(), QImage::Format_RGB32);
    pen.fill(rt::toQColor(kWhite));
    QPainter painter(&pen);
    painter.setPen(QPen(rt::toQColor(kCrimson), 0));
    const QRect box(QPoint(200, 133), QPoint(6000, 6000));
    painter.fillRect(box, rt::toQColor(kGreen));
    // A stroked rectangle covers one pen width more than its rect, so shrinking by one keeps the
    // outline on the box's own last row and column.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // Twips rounded to the nearest pixel: 2800 / 15 = 186.7 gives 187, 4000 / 15 = 266.7 gives
    // 267, 200 / 15 = 13.3 gives 13.
    painter.drawLine(40, 187, 40, 20);
    painter.drawLine(267, 60, 13, 60);
    painter.drawLine(20, 20, 167, 113);
    painter.end();
    QCOMPARE(shapes.drawing(), pen);
}

// Paints can come faster than the event loop serves the first frame's signal (two exposures in
// one batch): it comes once all the same.
void TestRuntime::firstFrameActionRunsOnce()
{
    Sketch form;
    QSignalSpy shown(&form, &rt::Form::firstFrameShown);
    form.Show();
    // Two repaints before the event loop runs give two exposures in one batch.
    form.repaint();
    form.repaint();
    // Spins the event loop until the queued signal has arrived.
    QTRY_COMPARE(shown.count(), 1);
    // A later paint must not raise the signal again.
    form.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(shown.count(), 1);
}

void TestRuntime::controlsKeepTheirOwnVisibleFlag()
{
    Sketch form; // never shown: no control is on the screen, yet each keeps its flag
    rt::Label& note = form.lblNote;
    note.setVisible(false);
    // isHidden reads the control's own flag; isVisible would also depend on the form, which is not
    // shown yet.
    QVERIFY(note.widget()->isHidden());
    note.setVisible(true);
    QVERIFY(!note.widget()->isHidden() && form.isHidden());
    form.Show();
    // Showing the form makes the control visible without its flag being set again.
    QVERIFY(note.widget()->isVisible());
}

// What fits a label is drawn as a plain label draws it, markup and all. A word too wide for it is
// drawn in a smaller size, down to half, whole and centred, never cut to other characters at the
// edges; one too wide even then is cut in its middle. A screen reader names the whole text.
void TestRuntime::labelsShowTheWholeText()
{
    Sketch form;
    rt::Label& note = form.lblNote;
    auto* label = static_cast<rt::LabelWidget*>(note.widget());
    const QColor paper = label->palette().color(QPalette::Window);
    // The smallest part of a picture that holds all that differs from the label's background.
    const auto ink = [&](const QImage& picture) {
        QRect used;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != paper)
                    used |= QRect(x, y, 1, 1);
        return picture.copy(used);
    };

    // A reference label with the rt label's font, palette, alignment and size, showing plain
    // wrapped text; every text that fits must match it pixel for pixel.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setWordWrap(true);
    plain.setAlignment(label->alignment());
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAutoFillBackground(true);
    plain.resize(label->size());
    // "<i>7" checks that markup is drawn as its characters, not as italics.
    for (const char* fits : {"7", "-30000", "notes to self", "<i>7"}) {
        note.setCaption(QString::fromUtf8(fits));
        plain.setText(QString::fromUtf8(fits));
        QCOMPARE(label->grab().toImage(), plain.grab().toImage());
    }

    // Eleven characters, too wide for the 60-pixel label at its own size.
    const QString tooWide = QStringLiteral("-3000000000");
    note.setCaption(tooWide);
    const QFont fitted = label->fittedFont();
    QVERIFY(fitted.pixelSize() < label->font().pixelSize());
    QVERIFY(fitted.pixelSize() >= label->font().pixelSize() / 2);
    QImage whole(label->size(), QImage::Format_RGB32);
    whole.fill(paper);
    QPainter painter(&whole);
    painter.setFont(fitted);
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(whole.rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tooWide);
    painter.end();
    // Only the inked parts are compared, so the text must match in shape while its offset inside
    // the label may differ.
    QCOMPARE(ink(label->grab().toImage()), ink(whole));

    // 100000 digits: no size down to half fits, so the font stops at half.
    const QString endless(100000, u'7');
    note.setCaption(endless);
    QCOMPARE(label->fittedFont().pixelSize(), label->font().pixelSize() / 2);
    const QImage cut = label->grab().toImage();
    const QImage used = ink(cut);
    // The ink is wider than half the label yet more than two pixels short of its width: cut with
    // room at the edges.
    QVERIFY(used.width() > label->width() / 2 && used.width() < label->width() - 2);
    // The accessible name is the whole 100000-character text, not the part drawn.
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), endless);
}

void TestRuntime::timerIntervals()
{
    // An interval out of range is refused. (A timer that runs, and stops at its own tick:
    // tst_field's theTimerRunsTheRestOfTheCelebration.)
    Sketch form;
    rt::Timer& timer = form.tmrTick;
    QCOMPARE(timer.Interval(), 0);
    QCOMPARE(errorOf([&] { timer.setInterval(-1); }), ErrorNumber::InvalidPropertyValue);
    // -1 and 65536 are both refused, and the refused value leaves Interval at 0.
    QCOMPARE(errorOf([&] { timer.setInterval(65536); }), ErrorNumber::InvalidPropertyValue);
    QCOMPARE(timer.Interval(), 0);
}

QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
