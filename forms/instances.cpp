#include "instances.h"

#include "forms/game/frmGame.h"
#include "forms/title/frmVorlan.h"

#include <QCoreApplication>

namespace forms::instances {
namespace {

// A program-wide slot holding a form's default instance: empty at start, filled the first
// time the form is referred to, and never emptied while the program runs.
//
// The slot has no destructor of its own: when the toolkit ends the process itself (it calls
// exit() when the display goes away), the forms must not be torn down after the toolkit's own
// state is gone. The program's normal end calls release() while the toolkit still stands.
template <class F> class DefaultInstance
{
public:
    F& get()
    {
        if (!m_form) {
            m_form = new F;
            m_form->load();
        }
        return *m_form;
    }

    bool isEmpty() const { return !m_form; }

    // For the end of the program, while the toolkit still stands.
    void release()
    {
        delete m_form;
        m_form = nullptr;
    }

private:
    F* m_form = nullptr;
};

DefaultInstance<forms::frmVorlan> g_frmVorlan;
DefaultInstance<forms::frmGame> g_frmGame;

// Closing the game form ends the program; so does closing the title form while there is no
// game form yet. Once the game form exists the title form is hidden for good.
void endProgram()
{
    QCoreApplication::exit(0);
}
} // namespace

forms::frmVorlan& frmVorlan()
{
    if (g_frmVorlan.isEmpty())
        g_frmVorlan.get().onClose([] {
            if (!frmGameExists())
                endProgram();
        });
    return g_frmVorlan.get();
}

forms::frmGame& frmGame()
{
    if (g_frmGame.isEmpty())
        g_frmGame.get().onClose(endProgram);
    return g_frmGame.get();
}

bool frmGameExists()
{
    return !g_frmGame.isEmpty();
}

void releaseForms()
{
    g_frmGame.release();
    g_frmVorlan.release();
}

} // namespace forms::instances
