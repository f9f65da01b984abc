// Writes the seeds of the metafile fuzz target that are too large to keep in the tree into the
// folder given: poly-polygons of 32,767-point polygons zigzagging across the view (7.9 MB) or whose
// every edge crosses it (3.3 MB), and 40 records of 32,767 one-point polygons outside it (7.9 MB).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "tests/platform/wmf/WmfTestSupport.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wmf_seeds FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder))
        return 1;
    const struct {
        const char* name;
        QByteArray data;
    } seeds[] = {
        {"poly-polygon-60x32767.wmf", zorv::testing::zigzagPolyPolygonWmf()},
        {"poly-polygon-25x32767-across.wmf", zorv::testing::acrossPolyPolygonWmf()},
        {"poly-polygons-40-of-32767-one-point.wmf", zorv::testing::onePointPolyPolygonsWmf()},
    };
    for (const auto& seed : seeds) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(seed.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(seed.data) != seed.data.size())
            return 1;
    }
    return 0;
}
