#include "instances.h"

#include "forms/game/frmGame.h"
#include "forms/title/frmVorlan.h"

#include <QCoreApplication>

#include <utility>

namespace forms::instances {
namespace {

// The default instances, made and loaded when first referred to and kept for the run. Not torn
// down at exit, which the toolkit calls when the display goes away, after its state is gone; the
// program's normal end calls releaseForms().
forms::frmVorlan* g_frmVorlan = nullptr;
forms::frmGame* g_frmGame = nullptr;

template <class F> F& instance(F*& slot, void (*onClose)())
{
    if (!slot) {
        slot = new F;
        slot->load();
        QObject::connect(slot, &rt::Form::closeRequested, onClose);
    }
    return *slot;
}

} // namespace

// Closing the game form ends the program; so does closing the title form while there is no
// game form yet. Once the game form exists the title form is hidden for good.
forms::frmVorlan& frmVorlan()
{
    return instance(g_frmVorlan, [] {
        if (!g_frmGame)
            QCoreApplication::exit(0);
    });
}

forms::frmGame& frmGame()
{
    return instance(g_frmGame, [] { QCoreApplication::exit(0); });
}

bool frmGameExists()
{
    return g_frmGame;
}

void releaseForms()
{
    delete std::exchange(g_frmGame, nullptr);
    delete std::exchange(g_frmVorlan, nullptr);
}

} // namespace forms::instances
