#pragma once

#include "runtime/form.h"

namespace forms {

// The title screen: the game's name, the two teams' emblems on their colours, and an
// invitation to click. A click on its surface opens the game screen.
class frmVorlan : public rt::Form
{
public:
    frmVorlan();

protected:
    void Form_Click() override;

private:
    // Front to back as the design table lists them: built in this order.
    rt::Image Image2, Image1;
    rt::Label lblClickToGuess, lblVorlanCup;
    rt::Shape shpBackground;
};

} // namespace forms
