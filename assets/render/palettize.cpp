// Turns a rendered picture into the palette picture that the game ships, with exactly COLOURS
// colours made by median cut, and the background an exact colour of its own:
//   palettize COLOURS MODE INPUT.png OUTPUT.png
// MODE: opaque:RRGGBB lays the picture on that colour, fully opaque; key:RRGGBB lays it on that
// colour, which becomes the transparent one; alpha makes pixels less than half covered the
// transparent colour.

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using Colours = std::vector<std::pair<QRgb, int>>; // colour, pixel count

int component(QRgb rgb, int channel)
{
    return channel == 0 ? qRed(rgb) : channel == 1 ? qGreen(rgb) : qBlue(rgb);
}

int spread(const Colours& colours, int channel)
{
    int low = 255, high = 0;
    for (const auto& [rgb, count] : colours) {
        low = std::min(low, component(rgb, channel));
        high = std::max(high, component(rgb, channel));
    }
    return high - low;
}

QRgb average(const Colours& colours)
{
    double r = 0, g = 0, b = 0, n = 0;
    for (const auto& [rgb, count] : colours) {
        r += qRed(rgb) * double(count);
        g += qGreen(rgb) * double(count);
        b += qBlue(rgb) * double(count);
        n += count;
    }
    return qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
}

std::vector<QRgb> medianCut(const std::map<QRgb, int>& histogram, int wanted)
{
    if (histogram.empty() || wanted <= 0)
        return {};
    std::vector<Colours> buckets{Colours(histogram.begin(), histogram.end())};
    while (int(buckets.size()) < wanted) {
        // Split the bucket with the widest spread of any channel, at its median pixel.
        int best = -1, bestRange = 0, bestChannel = 0;
        for (int i = 0; i < int(buckets.size()); ++i)
            for (int channel = 0; buckets[size_t(i)].size() >= 2 && channel < 3; ++channel)
                if (const int range = spread(buckets[size_t(i)], channel); range > bestRange) {
                    best = i;
                    bestRange = range;
                    bestChannel = channel;
                }
        if (best < 0)
            break;
        Colours& colours = buckets[size_t(best)];
        std::sort(colours.begin(), colours.end(), [&](const auto& a, const auto& b) {
            return component(a.first, bestChannel) < component(b.first, bestChannel);
        });
        long total = 0, seen = 0;
        for (const auto& entry : colours)
            total += entry.second;
        size_t cut = 1;
        for (; cut < colours.size() - 1; ++cut) {
            seen += colours[cut - 1].second;
            if (seen * 2 >= total)
                break;
        }
        Colours upper(colours.begin() + long(cut), colours.end());
        colours.resize(cut);
        buckets.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Colours& bucket : buckets)
        palette.push_back(average(bucket));
    return palette;
}

int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int fail(const char* message)
{
    std::fprintf(stderr, "palettize: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5)
        return fail("usage: palettize COLOURS opaque:RRGGBB|key:RRGGBB|alpha IN.png OUT.png");
    const int colours = QString::fromLocal8Bit(argv[1]).toInt();
    const QString mode = QString::fromLocal8Bit(argv[2]);
    QImage input(QString::fromLocal8Bit(argv[3]));
    if (colours < 2 || colours > 256)
        return fail("COLOURS must lie in 2..256");
    if (input.isNull())
        return fail("cannot read the input picture");
    input = input.convertToFormat(QImage::Format_ARGB32);

    const bool alphaMode = mode == QLatin1String("alpha");
    const bool keyMode = mode.startsWith(QLatin1String("key:"));
    if (!alphaMode && !keyMode && !mode.startsWith(QLatin1String("opaque:")))
        return fail("unknown mode");
    const QRgb background =
        (alphaMode ? qRgb(255, 0, 255) : QColor(u'#' + mode.section(u':', 1)).rgb()) | 0xff000000u;

    // Lay each pixel on the background (or decide that it is background), and count colours.
    QImage flat(input.size(), QImage::Format_RGB32);
    std::map<QRgb, int> histogram;
    const auto isBackground = [&](int x, int y) {
        return alphaMode ? qAlpha(input.pixel(x, y)) < 128 : flat.pixel(x, y) == background;
    };
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < input.width(); ++x) {
            const QRgb pixel = input.pixel(x, y);
            const int a = qAlpha(pixel);
            const auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
            flat.setPixel(x, y,
                          alphaMode ? (a < 128 ? background : pixel | 0xff000000u)
                                    : qRgb(mix(qRed(pixel), qRed(background)),
                                           mix(qGreen(pixel), qGreen(background)),
                                           mix(qBlue(pixel), qBlue(background))));
            if (!isBackground(x, y) || (alphaMode && a >= 128))
                ++histogram[flat.pixel(x, y)];
        }
    }

    // Entry 0 is the background; the median cut fills the rest; unused entries repeat it.
    std::vector<QRgb> palette{background};
    for (QRgb colour : medianCut(histogram, colours - 1))
        palette.push_back(colour);
    palette.resize(size_t(colours), background);

    QImage output(input.size(), QImage::Format_Indexed8);
    QList<QRgb> table(palette.begin(), palette.end());
    if (alphaMode || keyMode)
        table[0] = background & 0x00ffffffu;
    output.setColorTable(table);
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < input.width(); ++x) {
            int index = 0, best = 1 << 30;
            // In the alpha mode entry 0 is transparent and no opaque pixel may take it.
            for (int i = alphaMode ? 1 : 0; !isBackground(x, y) && i < colours; ++i)
                if (const int d = distance(flat.pixel(x, y), palette[size_t(i)]); d < best) {
                    best = d;
                    index = i;
                }
            output.setPixel(x, y, uint(index));
        }
    }
    if (!output.save(QString::fromLocal8Bit(argv[4]), "PNG"))
        return fail("cannot write the output picture");
    return 0;
}
