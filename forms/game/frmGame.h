#pragma once

#include "runtime/core/integer.h"
#include "runtime/form.h"

namespace forms {

// The state of the game; every value a 16-bit integer that refuses to overflow.
struct frmGameState
{
    rt::Integer intFieldLeft{}, intFieldTop{};
    rt::Integer intQuarter{}, intClicks{};
    rt::Integer intTolveyScore{}, intFaldScore{};
    rt::Integer intTolveyLeft{}, intFaldLeft{};
    rt::Integer intFaldQ1{}, intFaldQ2{}, intFaldQ3{};
    rt::Integer intTolveyQ1{}, intTolveyQ2{}, intTolveyQ3{};
    rt::Integer intFaldQ4{}, intTolveyQ4{};
    rt::Integer intDelayOuter{}, intDelayInner{}, intTicks{};

    friend bool operator==(const frmGameState&, const frmGameState&) = default;
};

// The game screen: the score entry, the score table, the field with a marker for each team,
// and the celebration at the end.
class frmGame : public rt::Form, private frmGameState
{
public:
    frmGame();

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    void FirstClick();
    void QuarterStep();
    void Finish();
    void tmrRandom_Timer();
    void DrawField();
    void DrawYardLines(const rt::Integer& x1, const rt::Integer& y1, const rt::Integer& x2,
                       float y2);
    void PlaceWinImage(const rt::Integer& top, const rt::Integer& left);
    QString Filed(int quarter) const;
    QString Scores(const QString& home, const QString& visiting) const;

    // The controls, front to back as the design table lists them: built in this order.
    rt::Timer tmrRandom;
    rt::CommandButton cmdOK;
    rt::TextBox txtFaldScore, txtTolveyScore;
    rt::Image imgSeal;
    rt::Label lbl7, lbl8;
    rt::LineControl lnLine;
    rt::Image imgTolveysWin;
    rt::Label lblTolveyScore, lblFaldScore, lbl1, lbl4, lbl5, lblFalScore, lbl3, lblTolScore, lbl6,
        lbl2;
    rt::Image imgFald, imgTolvey;
    rt::Label lblInstructions, lblQuarterLabel, lblQuarter, lblEnter, lblFalds, lblTolveys;

    // Lets the tests read the state.
    friend struct frmGameProbe;
};

} // namespace forms
