#include "ui/picture_file.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include "play_folder.h"

namespace {

const QColor kColour{30, 90, 150};

QByteArray jpeg(QSize size = {125, 125}) { return pictureBytes(kColour, size, "JPEG"); }
QByteArray bmp(QSize size = {125, 125}) { return pictureBytes(kColour, size, "BMP"); }
QByteArray firstPart(const QByteArray& bytes, double share)
{
    return bytes.left(static_cast<qsizetype>(static_cast<double>(bytes.size()) * share));
}

// A BMP header that announces a picture of the given size, with its pixels all there.
QByteArray bmpClaiming(int width, int height)
{
    QByteArray bytes = bmp({1, 1});
    const auto putLittleEndian = [&bytes](int at, qint32 value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    putLittleEndian(18, width);
    putLittleEndian(22, height);
    bytes.resize(54 + static_cast<qsizetype>((width * 4) * height), '\x40');
    return bytes;
}

struct ReadCase {
    const char* name;
    const char* file;
    std::function<QByteArray()> bytes;  // nothing written when empty
    bool readable;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadPictureFile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadPictureFile, ReadsWholePicturesAndRefusesEverythingElse)
{
    const ReadCase& c = GetParam();
    PlayFolder folder;
    if (c.bytes) {
        folder.writeBytes(c.file, c.bytes());
    }
    const auto picture = vex::readPictureFile(c.file);
    ASSERT_EQ(picture.has_value(), c.readable);
    if (c.readable) {
        EXPECT_TRUE(sameColour(picture->pixelColor(5, 5), kColour));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadPictureFile,
    ::testing::Values(
        ReadCase{"Jpeg", "test.jpg", [] { return jpeg(); }, true},
        ReadCase{"Bmp", "test.bmp", [] { return bmp(); }, true},
        ReadCase{"BmpNamedJpgIsToldByItsContent", "test.jpg", [] { return bmp(); }, true},
        ReadCase{"JpegNamedBmpIsToldByItsContent", "test.bmp", [] { return jpeg(); }, true},
        ReadCase{"LargestSensiblePicture", "test.jpg", [] { return jpeg({vex::kMaxPictureSide, 8}); }, true},
        ReadCase{"Missing", "test.jpg", nullptr, false},
        ReadCase{"ZeroBytes", "test.jpg", [] { return QByteArray(); }, false},
        ReadCase{"Text", "test.jpg", [] { return QByteArray("not a picture\n"); }, false},
        ReadCase{"OtherPictureFormat", "test.jpg", [] { return pictureBytes(kColour, {125, 125}, "PNG"); }, false},
        ReadCase{"JpegCutInHalf", "test.jpg", [] { return firstPart(jpeg(), 0.5); }, false},
        ReadCase{"JpegWithoutItsEndMarker", "test.jpg", [] { return jpeg().chopped(2); }, false},
        ReadCase{"JpegHeaderOnly", "test.jpg", [] { return firstPart(jpeg(), 0.1); }, false},
        ReadCase{"BmpCutInHalf", "test.bmp", [] { return firstPart(bmp(), 0.5); }, false},
        ReadCase{"BmpShortByOneByte", "test.bmp", [] { return bmp().chopped(1); }, false},
        ReadCase{"BmpHeaderOnly", "test.bmp", [] { return bmp().left(54); }, false},
        ReadCase{"JpegHeaderThenGarbage", "test.jpg",
                 [] { return jpeg().left(20) + QByteArray(2000, '\x55'); }, false},
        ReadCase{"WiderThanTheBound", "test.jpg", [] { return jpeg({vex::kMaxPictureSide + 1, 8}); }, false},
        ReadCase{"BmpClaimingHugeSize", "test.bmp", [] { return bmpClaiming(5000, 5000).left(4096); }, false},
        ReadCase{"BmpTallerThanTheBound", "test.bmp", [] { return bmpClaiming(2, vex::kMaxPictureSide + 1); }, false},
        ReadCase{"OverTheByteBound", "test.bmp",
                 [] { return bmp() + QByteArray(vex::kMaxPictureFileBytes, '\0'); }, false}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

TEST(ReadPictureFileOfNoPlainFile, FolderIsRefused)
{
    PlayFolder folder;
    ASSERT_TRUE(QDir().mkdir("test.jpg"));
    EXPECT_FALSE(vex::readPictureFile("test.jpg").has_value());
}

TEST(ReadPictureFileOfNoPlainFile, EndlessDeviceIsRefusedWithoutReadingOn)
{
    EXPECT_FALSE(vex::readPictureFile("/dev/zero").has_value());
}

}  // namespace
