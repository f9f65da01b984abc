#include "support/Screenshots.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace zorv {

namespace {
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}
}  // namespace

void SaveWindowPicture(QWidget& window, const QString& subfolder, const char* name)
{
    QString folder = QStringLiteral(ZORV_BINARY_DIR "/screenshots");
    if (!subfolder.isEmpty())
        folder += u'/' + subfolder;
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    const bool wasHidden = window.isHidden();
    window.show();
    const QImage image = window.grab().toImage();
    if (wasHidden)
        window.hide();
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.size(), window.size()) << name;
    EXPECT_GT(colourCount(image), 3) << name << " looks blank";
    const QString file = folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

}  // namespace zorv
