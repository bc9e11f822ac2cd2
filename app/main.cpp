#include "forms/instances.h"
#include "forms/title/frmVorlan.h"
#include "runtime/form.h"
#include "runtime/program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Where Qt can open no window, and where the command line holds an option that is not known.
constexpr int kNoDisplayStatus = 2;
constexpr int kUsageStatus = 64;

// What the program was asked to open: a platform of Qt's, or the displays of the environment.
QString g_asked;

QString askedFor(const QCommandLineParser& parser, const QCommandLineOption& platform,
                 const QCommandLineOption& display)
{
    const QString named =
        parser.isSet(platform) ? parser.value(platform) : qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!named.isEmpty())
        return QStringLiteral(": Qt could not start the platform \"%1\" that it was asked for")
            .arg(named);
    QStringList displays;
    if (const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY"); !wayland.isEmpty())
        displays << QStringLiteral("the Wayland display \"%1\"").arg(wayland);
    const QString x11 =
        parser.isSet(display) ? parser.value(display) : qEnvironmentVariable("DISPLAY");
    if (!x11.isEmpty())
        displays << QStringLiteral("the X display \"%1\"").arg(x11);
    if (displays.isEmpty())
        return QStringLiteral(", and none was given: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return (displays.size() == 1 ? QStringLiteral(": Qt could not open ")
                                 : QStringLiteral(": Qt could open neither ")) +
           displays.join(QStringLiteral(" nor "));
}

// Where Qt cannot start a platform, its words, one line of the game's, and kNoDisplayStatus.
QtMessageHandler g_qtOutput = nullptr;
void startMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        g_qtOutput(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\nvorlan-cup needs a graphical desktop%s.\n", qPrintable(message),
                 qPrintable(g_asked));
    std::fflush(stderr);
    std::_Exit(kNoDisplayStatus);
}

// The sizes that title and task bars use, decoded once the first window is on the screen.
void setWindowIcons()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(rt::readPicture(QStringLiteral(":/icon/%1.png").arg(size)));
    QApplication::setWindowIcon(icon);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("vorlan-cup"));
    QApplication::setApplicationVersion(QStringLiteral(VORLAN_VERSION));
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // as Qt's own
    parser.setApplicationDescription(
        QStringLiteral("Guess the score of the Vorlan Cup 2001, quarter by quarter.\n"
                       "Without an option the game starts: click its title screen or press "
                       "Enter, then OK.\nThe manual page vorlan-cup(6) says more."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Two of Qt's own options, named for --help and for the line added where Qt cannot start.
    const QCommandLineOption platform(QStringLiteral("platform"),
                                      QStringLiteral("Qt's platform to start on (xcb, wayland)."),
                                      QStringLiteral("name"));
    const QCommandLineOption display(QStringLiteral("display"),
                                     QStringLiteral("The X display to open."),
                                     QStringLiteral("display"));
    parser.addOption(platform);
    parser.addOption(display);
    // Qt's other options are not known here: they count once Qt has taken its own.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parser.parse(arguments);
    if (parser.isSet(help) || parser.isSet(version) || parser.isSet(QStringLiteral("help-all"))) {
        const QCoreApplication console(argc, argv); // needs no display
        parser.process(console);                    // says what was asked for, and ends
    }
    g_asked = askedFor(parser, platform, display);

    // A write to an X server that has gone fails, for the toolkit to say so, not kill silently.
    std::signal(SIGPIPE, SIG_IGN);

    g_qtOutput = qInstallMessageHandler(startMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(g_qtOutput);
    if (!parser.parse(QApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        const QString error = parser.positionalArguments().isEmpty()
                                  ? parser.errorText()
                                  : QStringLiteral("It takes no argument but options: '%1'.")
                                        .arg(parser.positionalArguments().join(u' '));
        std::fprintf(stderr, "vorlan-cup: %s\n%s", qPrintable(error),
                     qPrintable(parser.helpText()));
        return kUsageStatus;
    }
    // Matches the desktop entry's file name, so that task bars group the windows under it.
    QApplication::setDesktopFileName(QStringLiteral("io.vorlan.VorlanCup"));
    // The program decides itself when it ends (see forms/instances.cpp).
    QApplication::setQuitOnLastWindowClosed(false);
    const rt::Program program(forms::kProgramTitle);

    rt::runHandler([] {
        forms::frmVorlan& title = forms::instances::frmVorlan();
        QObject::connect(&title, &rt::Form::firstFrameShown, &title, setWindowIcons,
                         Qt::SingleShotConnection);
        title.Show();
    });
    const int status = rt::programEnded() ? rt::kUnhandledErrorStatus : QApplication::exec();
    forms::instances::releaseForms();
    return status;
}
