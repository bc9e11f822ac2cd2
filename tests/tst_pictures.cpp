#include "fixture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <link.h>

namespace {
// Whether this process has loaded any of Qt's image plugins, which live in its plugin folder
// "imageformats".
bool imagePluginLoaded()
{
    bool loaded = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (std::strstr(info->dlpi_name, "/imageformats/"))
                *static_cast<bool*>(found) = true;
            return 0;
        },
        &loaded);
    return loaded;
}
} // namespace

// The pictures in the program's resources, as the build renders them.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void onTheScreen(); // first: the tests after it read pictures the plain way
    void pictures_data();
    void pictures();
    void noPictureNeedsAFont();
};

void TestPictures::pictures_data()
{
    // The background: an opaque colour, transparent white, or (0) transparent in any colour.
    columns<QString, QSize, int, QRgb>({"path", "size", "colours", "background"});

    for (const int factor : {1, 2}) {
        const QString suffix = factor == 1 ? QString() : QStringLiteral("@2x");
        const auto row = [&](const char* name, QSize size, int colours, QRgb background) {
            QTest::addRow("%s%s", name, qPrintable(suffix))
                << QStringLiteral(":/pictures/%1%2.png").arg(QLatin1String(name), suffix)
                << size * factor << colours << background;
        };
        row("tolveys-emblem", {126, 126}, 128, qRgb(62, 52, 104));
        row("falders-emblem", {140, 155}, 128, qRgb(171, 171, 171));
        row("seal", {216, 216}, 256, qRgba(255, 255, 255, 0));
        row("tolveys-win", {50, 50}, 256, qRgb(255, 255, 255));
        row("falders-marker", {72, 71}, 256, 0);
        row("tolveys-marker", {72, 64}, 256, 0);
    }
}

void TestPictures::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, colours);
    QFETCH(QRgb, background);

    const QImage picture(path);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    QCOMPARE(picture.colorCount(), colours);

    // One transparent colour at most, and no half-transparent pixels.
    int transparentEntries = 0;
    for (const QRgb entry : picture.colorTable()) {
        QVERIFY(qAlpha(entry) == 0 || qAlpha(entry) == 255);
        transparentEntries += qAlpha(entry) == 0;
    }
    QCOMPARE(transparentEntries, qAlpha(background) == 0 ? 1 : 0);

    const auto isBackground = [&](QRgb pixel) {
        return pixel == background || (background == 0 && qAlpha(pixel) == 0);
    };
    const int right = size.width() - 1, bottom = size.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QVERIFY2(isBackground(picture.pixel(corner)),
                 qPrintable(QString::number(picture.pixel(corner), 16)));

    // The emblem itself: a good share of the picture, in colour, and opaque.
    const int drawn =
        countPixels(picture, picture.rect(), [&](QRgb p) { return !isBackground(p); });
    QVERIFY2(drawn > size.width() * size.height() / 8, qPrintable(QString::number(drawn)));
}

// A picture as the screen shows it: at 1x and 2x pixel for pixel as drawn; at any other scale
// resampled smoothly, so that its edges blend into what lies around them; stretched, over the
// whole of its control. It is read as the PNG that it is, without loading Qt's image plugins for
// other formats, and made at its size once, without the threads that Qt starts to resample a
// picture as it draws it.
void TestPictures::onTheScreen()
{
    struct Board : rt::Form
    {
        Board()
            : rt::Form({.caption = "pictures", .clientWidth = 3600, .clientHeight = 1815})
        {}
        rt::Image imgWin{
            *this,
            {.name = "imgWin", .at = {0, 0, 750, 750}, .picture = ":/pictures/tolveys-win.png"}};
        rt::Image imgEmblem{*this,
                            {.name = "imgEmblem",
                             .at = {1500, 0, 1935, 1815},
                             .picture = ":/pictures/tolveys-emblem.png",
                             .stretch = true}};
    } form;
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    const QStringList before = threads();
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const qreal scale = form.devicePixelRatioF();
    const QImage shown =
        form.imgWin.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage stretched =
        form.imgEmblem.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(threads(), before);
    QVERIFY(!imagePluginLoaded());

    // The emblem's purple reaches every corner of its 129 by 121 pixels.
    const QRgb purple = qRgb(62, 52, 104);
    QCOMPARE(stretched.size(), QSize(129, 121) * scale);
    const int right = stretched.width() - 1, bottom = stretched.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QCOMPARE(stretched.pixel(corner), purple);

    QImage source(scale > 1 ? QStringLiteral(":/pictures/tolveys-win@2x.png")
                            : QStringLiteral(":/pictures/tolveys-win.png"));
    source.setDevicePixelRatio(scale > 1 ? 2 : 1);
    QCOMPARE(shown.size(), QSize(50, 50) * scale);
    if (scale == 1 || scale == 2) {
        QCOMPARE(shown, source.convertToFormat(QImage::Format_RGB32));
        return;
    }
    // Drawn without smoothing, every pixel would be one of the picture's own colours.
    const QList<QRgb> table = source.colorTable();
    const QSet<QRgb> own(table.begin(), table.end());
    const int blended =
        countPixels(shown, shown.rect(), [&](QRgb p) { return !own.contains(p | 0xff000000); });
    QVERIFY2(blended > shown.width() * 2, qPrintable(QString::number(blended)));
}

// Every picture is drawn alike whatever fonts the machine has: rendered where fontconfig finds
// no font at all, each is what it is with the fonts of this machine.
void TestPictures::noPictureNeedsAFont()
{
    QTemporaryDir noFonts;
    QFile config(noFonts.filePath("fonts.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                 noFonts.filePath("cache").toUtf8() + "</cachedir></fontconfig>\n");
    config.close();
    const auto render = [&](const QString& svg, bool withFonts) {
        QProcess rsvg;
        if (!withFonts) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("FONTCONFIG_FILE", config.fileName());
            rsvg.setProcessEnvironment(environment);
        }
        rsvg.start(VORLAN_RSVG_CONVERT, {svg});
        rsvg.waitForFinished(30000);
        return QImage::fromData(rsvg.readAllStandardOutput(), "png");
    };
    const QDir assets(VORLAN_ASSETS);
    const QStringList pictures = assets.entryList({"*.svg"});
    QCOMPARE(pictures.size(), 6);
    for (const QString& picture : pictures) {
        const QImage drawn = render(assets.filePath(picture), true);
        QVERIFY2(!drawn.isNull(), qPrintable(picture));
        QVERIFY2(render(assets.filePath(picture), false) == drawn, qPrintable(picture));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
