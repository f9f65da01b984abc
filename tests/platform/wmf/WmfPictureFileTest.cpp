// The picture file read again and again: the bytes kept decide whether a reading decodes. What
// the bytes gave is kept for them, a picture accepted or refused for its work or its damage, and
// the same bytes give it again without a decode; a reading given up at its deadline keeps nothing,
// so the same bytes are decoded again, and what was kept before stays.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "WmfTestSupport.h"
#include "platform/wmf/WmfPictureFile.h"

namespace zorv::testing {
namespace {

// A deadline that has passed at its first reading: its clock is an hour on at every reading.
wmf::Deadline passedDeadline()
{
    auto now = std::make_shared<wmf::DrawingClock::time_point>();
    return wmf::Deadline(*now, [now] { return *now += std::chrono::hours(1); });
}

class WmfPictureFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void write(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.wmf"));
    WmfPictureFile file;
};

QByteArray boxPicture(int r, int g, int b)
{
    return placeableWmf({solidBrush(r, g, b), select(0), rectangle(0, 0, 90, 90)});
}

struct KeptCase {
    const char* name;
    QByteArray (*make)();
    bool accepted;
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

const KeptCase kKeptCases[] = {
    {"accepted", [] { return boxPicture(200, 0, 0); }, true},
    {"refused_for_its_damage", [] { return boxPicture(200, 0, 0).left(60); }, false},
    {"refused_for_its_work", [] { return hugeTextsWmf(100); }, false},
};

class WmfPictureFileKept : public WmfPictureFileTest, public ::testing::WithParamInterface<KeptCase> {};

// The same bytes read again give what they gave, without a decode, for as long as they are the
// file's; other bytes are decoded, and then those are kept.
TEST_P(WmfPictureFileKept, TheSameBytesAreNotDecodedAgain)
{
    const KeptCase& c = GetParam();
    const QByteArray bytes = c.make();
    {
        WmfPicture direct;
        const WmfReadResult r = ReadWmf(bytes, direct, kUntimed);
        ASSERT_EQ(r.ok, c.accepted) << r.error.toStdString();
        EXPECT_FALSE(r.late) << "a refusal for the picture itself is no late one";
    }
    write(bytes);
    const WmfPictureFile::Reading first = file.read(path, kUntimed);
    EXPECT_TRUE(first.decoded);
    EXPECT_EQ(first.picture != nullptr, c.accepted);
    for (int again = 0; again < 3; ++again) {
        const WmfPictureFile::Reading read = file.read(path, kUntimed);
        EXPECT_FALSE(read.decoded);
        EXPECT_EQ(read.picture, first.picture);  // the same picture, its fonts and counts with it
    }
    EXPECT_EQ(file.decodes(), 1);

    // Written again with other bytes: decoded, and kept in turn.
    write(boxPicture(0, 0, 200));
    const WmfPictureFile::Reading other = file.read(path, kUntimed);
    EXPECT_TRUE(other.decoded);
    ASSERT_NE(other.picture, nullptr);
    EXPECT_NE(other.picture, first.picture);
    EXPECT_FALSE(file.read(path, kUntimed).decoded);
    // And back to the first bytes: decoded again, only one reading is kept.
    write(bytes);
    EXPECT_TRUE(file.read(path, kUntimed).decoded);
    EXPECT_EQ(file.decodes(), 3);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, WmfPictureFileKept, ::testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reading given up at its deadline depends on the machine's load: it is not kept, the same bytes
// are decoded at the next reading (and then kept), and the bytes kept before stay kept meanwhile.
TEST_F(WmfPictureFileTest, AReadingGivenUpAtItsDeadlineIsTriedAgain)
{
    const QByteArray kept = boxPicture(200, 0, 0);
    const QByteArray late = boxPicture(0, 0, 200);
    write(kept);
    const std::shared_ptr<const WmfPicture> keptPicture = file.read(path, kUntimed).picture;
    ASSERT_NE(keptPicture, nullptr);

    write(late);
    {
        WmfPicture direct;
        const WmfReadResult r = ReadWmf(late, direct, passedDeadline());
        ASSERT_FALSE(r.ok);
        EXPECT_TRUE(r.late) << r.error.toStdString();
    }
    const WmfPictureFile::Reading givenUp = file.read(path, passedDeadline());
    EXPECT_TRUE(givenUp.decoded);
    EXPECT_EQ(givenUp.picture, nullptr);
    EXPECT_EQ(file.decodes(), 1 + 1);

    // What was kept before stays: those bytes are not decoded again.
    write(kept);
    const WmfPictureFile::Reading before = file.read(path, kUntimed);
    EXPECT_FALSE(before.decoded);
    EXPECT_EQ(before.picture, keptPicture);

    // The bytes given up are decoded again, within time this once, and then kept.
    write(late);
    const WmfPictureFile::Reading retried = file.read(path, kUntimed);
    EXPECT_TRUE(retried.decoded);
    ASSERT_NE(retried.picture, nullptr);
    EXPECT_FALSE(file.read(path, kUntimed).decoded);
    EXPECT_EQ(file.decodes(), 3);
}

// A file that cannot be read gives no picture, decodes nothing and leaves what was kept.
TEST_F(WmfPictureFileTest, AFileThatCannotBeReadKeepsWhatWasKept)
{
    write(boxPicture(200, 0, 0));
    const std::shared_ptr<const WmfPicture> kept = file.read(path, kUntimed).picture;
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(QFile::remove(path));
    const WmfPictureFile::Reading missing = file.read(path, kUntimed);
    EXPECT_FALSE(missing.decoded);
    EXPECT_EQ(missing.picture, nullptr);
    write(boxPicture(200, 0, 0));
    const WmfPictureFile::Reading back = file.read(path, kUntimed);
    EXPECT_FALSE(back.decoded);
    EXPECT_EQ(back.picture, kept);
    EXPECT_EQ(file.decodes(), 1);
}

}  // namespace
}  // namespace zorv::testing
