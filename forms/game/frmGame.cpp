/*
 * A four-quarter score-guessing game on one form. Each OK click goes through cmdOK_Click. The
 * first click reveals the entry controls and draws the field. Each later click checks the guess
 * and then either files a quarter in QuarterStep or ends the game in Finish. Finish totals the
 * table, pauses, and hands over to tmrRandom, whose ticks move the winner image until the last
 * tick clears the form to the seal. All values live in the inherited frmGameState, and each step
 * tells a screen reader what changed through announce.
 */
#include "frmGame.h"

#include "forms/instances.h"
#include "forms/palette.h"
#include "runtime/core/integer.h"
#include "runtime/core/random.h"
#include "runtime/program.h"

#include <algorithm>
#include <cstdint>

namespace forms {
namespace {

using rt::BackStyle;
using rt::FontSpec;
using rt::LineKind;
using rt::SystemColor;

// Points, weight and italic; designFont sizes each at points times 20 twips, so 12 points is 240
// twips high.
constexpr FontSpec kCell{12, 700, false};
constexpr FontSpec kHeading{15.75, 700, false};
constexpr FontSpec kTeamName{20.25, 700, true};

// A cell of the score table: 495 twips square. A screen reader names its row and column.
constexpr rt::LabelRow cell(const char* name, int left, int top, const char* context,
                            BackStyle backStyle = BackStyle::Opaque)
{
    // The context becomes the label's accessible name: setCaption makes it "Quarter 1, Falders:
    // 3", or just the context while the caption is empty.
    return {.name = name,
            .at = {left, top, 495, 495},
            .font = kCell,
            .backStyle = backStyle,
            .context = context};
}

// The same cell with red text; used for the two total cells.
constexpr rt::LabelRow total(rt::LabelRow row)
{
    row.foreColor = palette::red;
    return row;
}

// Sets Visible to False on each control, in the order given.
void setInvisible(auto&... controls)
{
    (controls.setVisible(false), ...);
}

// Both the seal image's accessible name and the last announcement of the game.
constexpr const char* kSeal = "The champions' seal: Vorlan Cup, Tolveys 2001";

// Client size is in twips. The solid fill style is what makes the Box lines of DrawField and the
// last tick fill with the colour set by setFillColor.
constexpr rt::FormDesign kDesign{
    .caption = "Vorlan Cup 2001",
    .clientWidth = 11010,
    .clientHeight = 8070,
    .fillStyle = rt::FillStyle::Solid,
};

} // namespace

// The controls as the design lists them, front to back, each built from its row.
frmGame::frmGame()
    : rt::Form(kDesign),
      tmrRandom(*this, {.name = "tmrRandom"}),
      cmdOK(*this, {.name = "cmdOK",
                    .at = {5400, 6240, 975, 735},
                    .text = "OK",
                    .font = kHeading,
                    .isDefault = true}),
      txtFaldScore(*this, {.name = "txtFaldScore",
                           .at = {2880, 6000, 1815, 1215},
                           .text = "0",
                           .font = {39.75, 700, false},
                           .foreColor = palette::grey,
                           .backColor = palette::crimson,
                           .visible = false,
                           .description = "Falders score"}),
      txtTolveyScore(*this, {.name = "txtTolveyScore",
                             .at = {480, 6000, 1815, 1215},
                             .text = "0",
                             .font = {39.75, 700, false},
                             .foreColor = palette::gold,
                             .backColor = palette::purple,
                             .visible = false,
                             .description = "Tolveys score"}),
      imgSeal(*this, {.name = "imgSeal",
                      .at = {3840, 2280, 3240, 3240},
                      .visible = false,
                      .picture = ":/pictures/seal.png",
                      .description = kSeal}),
      lbl7(*this, cell("lbl7", 10080, 6720, "Quarter 4, Falders")),
      lbl8(*this, cell("lbl8", 9240, 6720, "Quarter 4, Tolveys")),
      lnLine(*this, {.name = "lnLine",
                     .visible = false,
                     .description = "Sum line of the score table",
                     .x1 = 9120,
                     .y1 = 7320,
                     .x2 = 10680,
                     .y2 = 7320}),
      imgTolveysWin(*this, {.name = "imgTolveysWin",
                            .at = {5520, 6240, 750, 750},
                            .picture = ":/pictures/tolveys-win.png",
                            .description = "The Tolveys win: their wolf's head"}),
      lblTolveyScore(*this, {.name = "lblTolveyScore",
                             .at = {9240, 4320, 495, 495},
                             .text = "T",
                             .font = kHeading,
                             .backStyle = BackStyle::Transparent,
                             .description = "Tolveys column"}),
      lblFaldScore(*this, {.name = "lblFaldScore",
                           .at = {10080, 4320, 495, 495},
                           .text = "F",
                           .font = kHeading,
                           .backStyle = BackStyle::Transparent,
                           .description = "Falders column"}),
      lbl1(*this, cell("lbl1", 10080, 4920, "Quarter 1, Falders", BackStyle::Transparent)),
      lbl4(*this, cell("lbl4", 9240, 5520, "Quarter 2, Tolveys")),
      lbl5(*this, cell("lbl5", 10080, 6120, "Quarter 3, Falders")),
      lblFalScore(*this, total(cell("lblFalScore", 10080, 7440, "Total, Falders"))),
      lbl3(*this, cell("lbl3", 10080, 5520, "Quarter 2, Falders")),
      lblTolScore(*this, total(cell("lblTolScore", 9240, 7440, "Total, Tolveys"))),
      lbl6(*this, cell("lbl6", 9240, 6120, "Quarter 3, Tolveys")),
      lbl2(*this, cell("lbl2", 9240, 4920, "Quarter 1, Tolveys", BackStyle::Transparent)),
      imgFald(*this, {.name = "imgFald",
                      .at = {840, 1080, 1080, 1065},
                      .visible = false,
                      .picture = ":/pictures/falders-marker.png",
                      .description = "The Falders' marker"}),
      imgTolvey(*this, {.name = "imgTolvey",
                        .at = {840, 3240, 1080, 960},
                        .visible = false,
                        .picture = ":/pictures/tolveys-marker.png",
                        .description = "The Tolveys' marker"}),
      lblInstructions(*this, {.name = "lblInstructions",
                              .at = {3360, 6960, 5055, 1215},
                              .text = "Click the OK button to Start",
                              .font = {21.75, 700, true},
                              .backStyle = BackStyle::Transparent}),
      lblQuarterLabel(*this, {.name = "lblQuarterLabel",
                              .at = {7320, 5760, 1935, 495},
                              .text = "Quarter",
                              .font = {15.75, 700, true},
                              .backStyle = BackStyle::Transparent,
                              .visible = false}),
      lblQuarter(*this, {.name = "lblQuarter",
                         .at = {7920, 6240, 735, 615},
                         .text = "1",
                         .font = {20.25, 700, false},
                         .backColor = SystemColor::CaptionText,
                         .visible = false,
                         .context = "Quarter"}),
      lblEnter(*this, {.name = "lblEnter",
                       .at = {480, 7320, 4215, 735},
                       .text = "Please enter what you guess the score will be",
                       .font = {12, 400, false},
                       .backStyle = BackStyle::Transparent,
                       .visible = false}),
      lblFalds(*this, {.name = "lblFalds",
                       .at = {2760, 5400, 2055, 615},
                       .text = "Falders",
                       .font = kTeamName,
                       .backStyle = BackStyle::Transparent,
                       .visible = false}),
      lblTolveys(*this, {.name = "lblTolveys",
                         .at = {360, 5400, 2055, 495},
                         .text = "Tolveys",
                         .font = kTeamName,
                         .backStyle = BackStyle::Transparent,
                         .visible = false})
{
    // Tab order: the Tolveys box, then the Falders box, then OK.
    setFocusOrder({&txtTolveyScore, &txtFaldScore, &cmdOK});
    cmdOK.onClick([this] { cmdOK_Click(); });
    tmrRandom.onTimer([this] { tmrRandom_Timer(); });
    // A player who cannot see the screen hears the instruction as the window opens.
    afterActivation([this] { announce(lblInstructions.Caption() + u'.'); });
}

// What a screen reader hears of a quarter in the score table: "Quarter 1: Tolveys 7, Falders 3."
QString frmGame::Filed(int quarter) const
{
    // One row per quarter, each holding the Tolveys cell (column 9240) and then the Falders cell
    // (column 10080). Only quarters 1 to 4 have a row.
    const rt::Label* const rows[][2] = {
        {&lbl2, &lbl1}, {&lbl4, &lbl3}, {&lbl6, &lbl5}, {&lbl8, &lbl7}};
    // Quarter 1 picks row 0, that is lbl2 for the Tolveys and lbl1 for the Falders.
    const auto [home, visiting] = rows[quarter - 1];
    return QStringLiteral("%1 %2: %3")
        .arg(lblQuarterLabel.Caption())
        .arg(quarter)
        .arg(Scores(home->Caption(), visiting->Caption()));
}

// "Tolveys 7, Falders 3.", the home team first, as the screen shows them.
QString frmGame::Scores(const QString& home, const QString& visiting) const
{
    // Team names come from the visible labels, so renaming a label changes what is heard too.
    return QStringLiteral("%1 %2, %3 %4.")
        .arg(lblTolveys.Caption(), home, lblFalds.Caption(), visiting);
}

// Resets the markers to the left edge their images are designed at (840 twips) and the counters
// used by Finish and the timer. intClicks and the quarter scores are not reset here; they start at
// zero from their initialisers.
void frmGame::Form_Load()
{
    intQuarter = 1;
    intTolveyLeft = 840;
    intFaldLeft = 840;
    lblTolveyScore.setVisible(false);
    lblFaldScore.setVisible(false);
    intDelayOuter = 0;
    intDelayInner = 0;
    intTicks = 0;
}

// The OK button drives the game: the first click starts it, every later one takes the guess
// for the current quarter.
void frmGame::cmdOK_Click()
{
    try {
        // Counted before the boxes are read, so a click whose text fails to convert still counts.
        intClicks += 1;
        // Any rt::RuntimeError raised while reading either box goes to the catch below, and the
        // click then does nothing else.
        intTolveyScore = rt::textToInteger(txtTolveyScore.Text());
        intFaldScore = rt::textToInteger(txtFaldScore.Text());
        // On the first click the boxes are still hidden and hold their design text "0", so nothing
        // is checked.
        if (intClicks == 1) {
            FirstClick();
            return;
        }

        // The Falders must score strictly less than the Tolveys. For example, Tolveys 7 and
        // Falders 3 passes, while 3 and 3 or 3 and 7 clears both boxes.
        if (!(intFaldScore < intTolveyScore)) {
            txtFaldScore.setText(QString());
            txtTolveyScore.setText(QString());
            rt::rtcMsgBox(QStringLiteral("Yeah right, put in a real score"));
            return;
        }
        // Only the Tolveys score needs a cap; the Falders score is already below it. Here the
        // boxes go back to "0" rather than empty.
        if (intTolveyScore > 99) {
            rt::rtcMsgBox(QStringLiteral("We're going to kick their ass, but not that badly."));
            txtTolveyScore.setText(rt::integerToText(0));
            txtFaldScore.setText(rt::integerToText(0));
            return;
        }
        // The quarter is read back from its label, which QuarterStep keeps equal to intQuarter.
        if (rt::textToDouble(lblQuarter.Caption()) == 4)
            Finish();
        else
            QuarterStep();
    } catch (const rt::RuntimeError&) {
        // Every error of the click ends here. An error raised in here is not caught again.
        rt::rtcMsgBox(QStringLiteral("How can a score be a letter?"));
        // Focus moves to the Falders box first, so both setText calls below run while a box holds
        // the focus.
        txtFaldScore.SetFocus();
        txtFaldScore.setText(QString());
        txtTolveyScore.setText(QString());
    }
}

void frmGame::FirstClick()
{
    lblTolveys.setVisible(true);
    lblFalds.setVisible(true);
    lblQuarter.setVisible(true);
    lblQuarterLabel.setVisible(true);
    lblEnter.setVisible(true);
    // The instruction to click OK is hidden once the game has started.
    lblInstructions.setVisible(false);
    txtTolveyScore.setVisible(true);
    txtFaldScore.setVisible(true);
    imgTolvey.setVisible(true);
    imgFald.setVisible(true);
    lblTolveyScore.setVisible(true);
    lblFaldScore.setVisible(true);
    // The field's top-left corner, in twips; DrawField measures every line from it.
    intFieldLeft = 500;
    intFieldTop = 500;
    DrawField();

    // Heard as, for example, "Tolveys 0, Falders 0 Please enter what you guess the score will be.
    // Quarter 1."
    announce(Scores(txtTolveyScore.Text(), txtFaldScore.Text()) + u' ' + lblEnter.Caption() +
             QStringLiteral(". %1 %2.").arg(lblQuarterLabel.Caption(), lblQuarter.Caption()));
}

void frmGame::QuarterStep()
{
    // Each quarter moves the Tolveys marker 2600 twips and the Falders marker 1250 twips. From 840
    // that gives 3440, 6040 and 8640 for the Tolveys, and 2090, 3340 and 4590 for the Falders.
    intTolveyLeft += 2600;
    intFaldLeft += 1250;
    // After this step intQuarter is the quarter now being entered. The boxes still hold the guess
    // for the one just left, so reaching 2 files quarter 1.
    intQuarter += 1;

    // File the quarter just left, as typed in the boxes.
    if (intQuarter == 2) {
        lbl1.setCaption(txtFaldScore.Text());
        // Parsed again from the same text cmdOK_Click has already converted, so it cannot fail
        // here.
        intFaldQ1 = rt::textToInteger(txtFaldScore.Text());
        lbl2.setCaption(txtTolveyScore.Text());
        intTolveyQ1 = rt::textToInteger(txtTolveyScore.Text());
    } else if (intQuarter == 3) {
        lbl3.setCaption(txtFaldScore.Text());
        intFaldQ2 = rt::textToInteger(txtFaldScore.Text());
        lbl4.setCaption(txtTolveyScore.Text());
        intTolveyQ2 = rt::textToInteger(txtTolveyScore.Text());
    } else if (intQuarter == 4) {
        lbl5.setCaption(txtFaldScore.Text());
        intFaldQ3 = rt::textToInteger(txtFaldScore.Text());
        lbl6.setCaption(txtTolveyScore.Text());
        intTolveyQ3 = rt::textToInteger(txtTolveyScore.Text());
    }

    lblQuarter.setCaption(rt::integerToText(intQuarter));
    imgTolvey.setLeft(float(intTolveyLeft));
    imgFald.setLeft(float(intFaldLeft));
    // The boxes start each new quarter at "0".
    txtTolveyScore.setText(rt::integerToText(0));
    txtFaldScore.setText(rt::integerToText(0));

    // Filed reads the cells just set. Example: "Quarter 1: Tolveys 7, Falders 3. Quarter 2."
    announce(Filed(int(intQuarter) - 1) +
             QStringLiteral(" %1 %2.").arg(lblQuarterLabel.Caption(), lblQuarter.Caption()));
}

void frmGame::Finish()
{
    // The 25 ms setInterval further down restarts the count and drops any tick held from this
    // start.
    tmrRandom.setInterval(200);
    lnLine.setVisible(true);
    // Quarter 4 is filed here rather than in QuarterStep, from the boxes as typed.
    lbl8.setCaption(txtTolveyScore.Text());
    intTolveyQ4 = rt::textToInteger(txtTolveyScore.Text());
    lbl7.setCaption(txtFaldScore.Text());
    intFaldQ4 = rt::textToInteger(txtFaldScore.Text());
    // Each quarter's Tolveys score is at most 99, so their total is at most 396. Because the
    // Falders score is lower every quarter, the Falders total stays below the Tolveys total.
    // Example: quarters of 7, 3, 10 and 14 give a total of 34.
    lblFalScore.setCaption(rt::integerToText(intFaldQ1 + intFaldQ2 + intFaldQ3 + intFaldQ4));
    lblTolScore.setCaption(
        rt::integerToText(intTolveyQ1 + intTolveyQ2 + intTolveyQ3 + intTolveyQ4));
    // Heard as, for example, "Quarter 4: Tolveys 14, Falders 6. Total: Tolveys 34, Falders 20."
    announce(Filed(4) + QStringLiteral(" Total: ") +
             Scores(lblTolScore.Caption(), lblFalScore.Caption()));

    // A pause before the celebration. The inner counter is never set back, so only the first
    // outer pass runs it; both counters stay at 10000 for any later finish.
    while (intDelayOuter < 10000) {
        intDelayOuter += 1;
        while (intDelayInner < 10000) {
            // Asks the default instance, which is this form, to show itself on each of the 10000
            // inner passes.
            instances::frmGame().setVisible(true);
            intDelayInner += 1;
        }
    }

    tmrRandom.setInterval(25);
    // The first tick runs at once, so the winner image jumps without waiting 25 ms, and intTicks
    // becomes 1.
    tmrRandom_Timer();
}

// The football field: a green box with a white border, a goal line 2000 twips inside each end
// and a yard line every 1000 twips between them. Drawn once, by the first OK click.
void frmGame::DrawField()
{
    const rt::Color white = palette::fieldWhite;
    setFillColor(palette::fieldGreen);
    // The box runs from (500, 500) to 500 twips short of the right edge and 3000 twips above the
    // bottom, leaving room below for the score entry.
    Line(LineKind::Box, float(intFieldLeft), float(intFieldTop), ScaleWidth() - 500,
         ScaleHeight() - 3000, white);
    // Left goal line, at x 2500 twips.
    Line(LineKind::Line, float(intFieldLeft + 2000), float(intFieldTop), float(intFieldLeft + 2000),
         ScaleHeight() - 3000, white);
    // Right goal line, mirrored at 2500 twips from the right edge; with a scale width of 11010 it
    // falls at 8510.
    Line(LineKind::Line, ScaleWidth() - 2500, float(intFieldTop), ScaleWidth() - 2500,
         ScaleHeight() - 3000, white);
    // Yard lines start 1000 twips past the left goal line.
    DrawYardLines(intFieldLeft + 3000, intFieldTop, intFieldLeft + 3000, ScaleHeight() - 3000);
}

void frmGame::DrawYardLines(const rt::Integer& x1, const rt::Integer& y1, const rt::Integer& x2,
                            float y2)
{
    const rt::Color white = palette::fieldWhite;
    // The end in single precision, like the box and goal lines, and the offset wider than 16
    // bits: on a window taller or wider than 32767 twips the lines still reach the field's edges.
    for (std::int32_t i = 0; ScaleWidth() - 6000 > float(i); i += 1000)
        Line(LineKind::Line, float(x1) + float(i), float(y1), float(x2) + float(i), float(y2),
             white);
}

void frmGame::tmrRandom_Timer()
{
    intTicks += 1;
    // Ticks 1 to 74 move the image; tick 75 ends the game.
    if (intTicks < 75) {
        // A place for the winner image anywhere on the form, the first value the height; at most
        // 32768 twips, which a 16-bit position holds. The product is exact in double.
        const auto jump = [](float scale) {
            const float r = rt::rtcRandomNext(1);
            return rt::floorToInteger(double(r) * std::min(double(scale), 32768.0));
        };
        const rt::Integer newTop = jump(ScaleHeight());
        const rt::Integer newLeft = jump(ScaleWidth());
        PlaceWinImage(newTop, newLeft);
        return;
    }

    // The last tick: the seal alone on white.
    tmrRandom.setInterval(0);
    setFillColor(palette::white);
    const float width = ScaleWidth();
    const float height = ScaleHeight();
    // A white box over the whole scale area, filled white, covers the field.
    Line(LineKind::Box, 0, 0, width, height, palette::white);
    imgSeal.setVisible(true);
    // The OK button goes too, so nothing is left to click. A control holding the focus passes it
    // back to the form as it hides.
    setInvisible(lblTolveys, lblFalds, lblQuarter, lblQuarterLabel, lblEnter, lblInstructions,
                 txtTolveyScore, txtFaldScore, imgTolvey, imgFald, imgTolveysWin, lblTolveyScore,
                 lblFaldScore, cmdOK, lbl1, lbl2, lbl3, lbl4, lbl5, lbl6, lbl7, lbl8, lblTolScore,
                 lblFalScore, lnLine);

    announce(QString::fromUtf8(kSeal) + QStringLiteral(". The game is over."));
}

void frmGame::PlaceWinImage(const rt::Integer& top, const rt::Integer& left)
{
    // Each setter moves the image at once, keeping the other coordinate it has stored, so the
    // image passes through the new top at the old left.
    imgTolveysWin.setTop(float(top));
    imgTolveysWin.setLeft(float(left));
}

} // namespace forms
