/*
 * A title form with the two emblems, the cup name and an invitation over a purple panel. A click
 * on its surface opens the game form, which the instances module creates and loads on first use,
 * and then hides and disables this form.
 */
#include "frmVorlan.h"

#include "forms/game/frmGame.h"
#include "forms/instances.h"
#include "forms/palette.h"

namespace forms {
namespace {

constexpr rt::FormDesign kDesign{
    .caption = "Vorlan Cup 2001",
    .clientWidth = 5535,
    .clientHeight = 5250,
    .backColor = palette::grey,
    .description = "Press Enter, or click the window, to start guessing.",
};

} // namespace

// The controls as the design lists them, front to back, each built from its row.
frmVorlan::frmVorlan()
    : rt::Form(kDesign),
      Image2(*this, {.name = "Image2",
                     .at = {480, 1200, 1935, 1815},
                     .picture = ":/pictures/tolveys-emblem.png",
                     .stretch = true,
                     .description = "Tolveys emblem: a gold animal head in profile"}),
      Image1(*this, {.name = "Image1",
                     .at = {3120, 960, 2100, 2325},
                     .picture = ":/pictures/falders-emblem.png",
                     .description = "Falders emblem: a crimson shield"}),
      lblClickToGuess(*this, {.name = "lblClickToGuess",
                              .at = {120, 3360, 5295, 1095},
                              .text = "Click to Guess the Results",
                              .font = {21.75, 400, false},
                              .foreColor = palette::gold,
                              .backStyle = rt::BackStyle::Transparent}),
      lblVorlanCup(*this, {.name = "lblVorlanCup",
                           .at = {120, 120, 5295, 735},
                           .text = "Vorlan Cup 2001",
                           .font = {26.25, 700, true},
                           .foreColor = palette::gold,
                           .backStyle = rt::BackStyle::Transparent}),
      shpBackground(*this, {.name = "shpBackground",
                            .at = {0, 0, 2895, 5295},
                            .backColor = palette::purple,
                            .description = "Tolveys purple panel"})
{}

void frmVorlan::Form_Click()
{
    // The game form is created before this form hides. From then on g_frmGame is set, so closing
    // the title form no longer ends the program.
    instances::frmGame().Show();
    instances::frmVorlan().Hide();
    // Disabled as well as hidden, so it no longer takes clicks or the keyboard.
    instances::frmVorlan().setEnabled(false);
}

} // namespace forms
