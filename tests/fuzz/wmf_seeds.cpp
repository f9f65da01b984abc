// Writes the seeds of the metafile fuzz target that are too large to keep in the tree into the
// folder given: one poly-polygon of 60 x 32,767 points zigzagging across the view (7.9 MB), whose
// points are announced before they are walked.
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
    QFile file(folder + QStringLiteral("/poly-polygon-60x32767.wmf"));
    const QByteArray data = zorv::testing::zigzagPolyPolygonWmf();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return 1;
    return 0;
}
