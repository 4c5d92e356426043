// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "ui/picture_file.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "file_open_recorder.h"
#include "play_folder.h"

namespace {

// Checks how picture files are read from disk: single reads through vex::readPictureFile, and
// repeated reads through vex::PictureFileReader, which keeps what it has decoded. Tests write
// generated one-colour pictures into a PlayFolder and read them back by bare name, so the working
// directory must be that folder. A pixel's colour then tells which file was shown, and an equal
// cacheKey() tells that a picture was handed back without a new decoding. The last tests add the
// "@2x" copy, chosen by the screen's pixel ratio and the state of the copy.
const QColor kColour{30, 90, 150};

// Readable rows sample the pixel at (5, 5), so a picture needs at least 6 pixels on each side; the
// height of 8 in the widest row still allows that.
QByteArray jpeg(QSize size = {125, 125}) { return pictureBytes(kColour, size, "JPEG"); }
QByteArray bmp(QSize size = {125, 125}) { return pictureBytes(kColour, size, "BMP"); }
// The cast drops the fraction: half of 101 bytes is the first 50.
QByteArray firstPart(const QByteArray& bytes, double share)
{
    return bytes.left(static_cast<qsizetype>(static_cast<double>(bytes.size()) * share));
}

// A BMP header that announces a picture of the given size, with its pixels all there.
QByteArray bmpClaiming(int width, int height)
{
    // A real 1 x 1 file serves as the template, so the rest of the header stays valid when the
    // size is overwritten.
    QByteArray bytes = bmp({1, 1});
    // Puts the lowest byte first, as BMP stores its numbers: 5000 is 0x1388 and becomes 88 13 00
    // 00.
    const auto putLittleEndian = [&bytes](int at, qint32 value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    // In a BMP file the width stands at byte 18 and the height at byte 22, four bytes each.
    putLittleEndian(18, width);
    putLittleEndian(22, height);
    // 54 bytes of headers, then four bytes for each pixel, which is enough for rows of 24 or 32
    // bits padded to a multiple of four. The product is taken in int before the cast: 5000 x 5000
    // gives 100,000,000 and fits, but a much larger claim would not.
    bytes.resize(54 + static_cast<qsizetype>((width * 4) * height), '\x40');
    return bytes;
}

// The bytes come from a function, so they are made when the row's test runs, not when the table is
// built.
struct ReadCase {
    const char* name;
    const char* file;
    std::function<QByteArray()> bytes;  // nothing written when empty
    bool readable;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of ReadCase;
// without it a failure would print the raw bytes of the row.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadPictureFile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadPictureFile, ReadsWholePicturesAndRefusesEverythingElse)
{
    const ReadCase& c = GetParam();
    PlayFolder folder;
    // An empty function leaves the file missing, since PlayFolder makes no "test.jpg" itself. That
    // differs from a function returning no bytes, which makes a file of length zero.
    if (c.bytes) {
        folder.writeBytes(c.file, c.bytes());
    }
    const auto picture = vex::readPictureFile(c.file);
    // Has to be an ASSERT: the pixel check below dereferences the picture, which is only there if
    // this holds.
    ASSERT_EQ(picture.has_value(), c.readable);
    if (c.readable) {
        EXPECT_TRUE(sameColour(picture->pixelColor(5, 5), kColour));
    }
}

// clang-format off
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
// clang-format on

// What a second read gives after the file has been rewritten (or left alone) since the first.
enum class SecondRead { PictureAlreadyMade, NewPicture, Nothing };

struct RewriteCase {
    const char* name;
    std::function<QByteArray()> bytes;  // the file is removed when empty
    SecondRead expected;
};

void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

// Differs from kColour by 170, 30 and 140 in its channels, far beyond the tolerance of sameColour,
// so JPEG loss cannot make one pass for the other.
const QColor kOtherColour{200, 60, 10};

class PictureFileReaderRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(PictureFileReaderRewrite, DecodesOnlyBytesItHasNotDecodedBefore)
{
    const RewriteCase& c = GetParam();
    PlayFolder folder;
    // The same reader serves both reads, and the file changes between them; a fresh reader would
    // have nothing remembered to compare with.
    folder.writeBytes("test.bmp", bmp());
    vex::PictureFileReader reader;
    const auto first = reader.read("test.bmp");
    ASSERT_TRUE(first.has_value());
    if (c.bytes) {
        folder.writeBytes("test.bmp", c.bytes());
    } else {
        // The picture decoded a moment ago must not stand in for a file that is gone.
        folder.remove("test.bmp");
    }
    const auto second = reader.read("test.bmp");
    ASSERT_EQ(second.has_value(), c.expected != SecondRead::Nothing);
    if (c.expected == SecondRead::PictureAlreadyMade) {
        // Copies of a Qt picture share their cache key while they share their pixels, and a newly
        // decoded picture gets another key. Equal keys therefore mean no second decoding.
        EXPECT_EQ(second->cacheKey(), first->cacheKey());
    }
    if (c.expected == SecondRead::NewPicture) {
        EXPECT_NE(second->cacheKey(), first->cacheKey());
        EXPECT_TRUE(sameColour(second->toImage().pixelColor(5, 5), kOtherColour));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureFileReaderRewrite,
    ::testing::Values(RewriteCase{"SameBytesWrittenAgain", [] { return bmp(); }, SecondRead::PictureAlreadyMade},
                      // Same size in bytes and pixels: only the bytes tell the pictures apart.
                      RewriteCase{"OtherColourOfTheSameSize",
                                  [] {
                                      return pictureBytes(kOtherColour, {125, 125}, "BMP");
                                  },
                                  SecondRead::NewPicture},
                      RewriteCase{"OtherFormat",
                                  [] {
                                      // A JPEG under the name "test.bmp": a second read must again
                                      // go by content and not by the name or by the format found
                                      // before.
                                      return pictureBytes(kOtherColour, {60, 40}, "JPEG");
                                  },
                                  SecondRead::NewPicture},
                      RewriteCase{"CutShort", [] { return bmp().chopped(1); }, SecondRead::Nothing},
                      RewriteCase{"NotAPicture", [] { return QByteArray("not a picture\n"); }, SecondRead::Nothing},
                      RewriteCase{"Removed", nullptr, SecondRead::Nothing}),
    [](const ::testing::TestParamInfo<RewriteCase>& row) { return row.param.name; });

TEST(PictureFileReader, DamagedBytesNeverReplaceThePictureMadeFromGoodOnes)
{
    PlayFolder folder;
    folder.writeBytes("test.jpg", jpeg());
    vex::PictureFileReader reader;
    const auto good = reader.read("test.jpg");
    ASSERT_TRUE(good.has_value());
    folder.writeBytes("test.jpg", jpeg().chopped(2));
    // The good picture is still remembered here, but a read answers for the bytes now in the file.
    EXPECT_FALSE(reader.read("test.jpg").has_value());
    folder.writeBytes("test.jpg", jpeg());
    const auto restored = reader.read("test.jpg");
    ASSERT_TRUE(restored.has_value());
    // The key from before the damage shows that the failed read did not push out the remembered
    // picture.
    EXPECT_EQ(restored->cacheKey(), good->cacheKey());
}

TEST(PictureFileReader, EachFileKeepsItsOwnPicture)
{
    PlayFolder folder;
    folder.writeBytes("one.bmp", bmp());
    folder.writeBytes("two.bmp", pictureBytes(kOtherColour, {125, 125}, "BMP"));
    vex::PictureFileReader reader;
    // In the first round neither file has been read before; the second round would show a picture
    // remembered for one name being given out for the other. Both files have the same size, so
    // only the colour can reveal it.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const auto one = reader.read("one.bmp");
        const auto two = reader.read("two.bmp");
        ASSERT_TRUE(one.has_value() && two.has_value());
        EXPECT_TRUE(sameColour(one->toImage().pixelColor(5, 5), kColour));
        EXPECT_TRUE(sameColour(two->toImage().pixelColor(5, 5), kOtherColour));
    }
}

TEST(ReadPictureFileOfNoPlainFile, FolderIsRefused)
{
    PlayFolder folder;
    // The name ends like a picture's, so only the kind of the entry can be the reason to refuse
    // it.
    ASSERT_TRUE(QDir().mkdir("test.jpg"));
    EXPECT_FALSE(vex::readPictureFile("test.jpg").has_value());
}

TEST(ReadPictureFileOfNoPlainFile, EndlessDeviceIsRefusedWithoutReadingOn)
{
    // This device never reports an end, so reading until the end of the file would not return.
    EXPECT_FALSE(vex::readPictureFile("/dev/zero").has_value());
}

// Opening a pipe nobody writes to waits for a writer, and reading one whose writer writes
// nothing waits for its bytes: either would hold the interface thread for good.
TEST(ReadPictureFileOfNoPlainFile, PipeIsRefusedWithoutWaitingForAWriterOrItsBytes)
{
    PlayFolder folder;
    ASSERT_EQ(mkfifo("test.jpg", 0644), 0);
    EXPECT_FALSE(vex::readPictureFile("test.jpg").has_value()) << "no writer";

    // Reading and writing: the pipe then has a writer that never writes.
    const int writer = open("test.jpg", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // The descriptor stays open across this read; closing it earlier would turn this back into the
    // case without a writer.
    EXPECT_FALSE(vex::readPictureFile("test.jpg").has_value()) << "an idle writer";
    close(writer);
}

// The double-size copy beside a picture, for screens that scale the window by more than 1.

const QColor kDoubleSizeColour{220, 200, 40};

TEST(DoubleSizePath, NamesTheCopyBesideThePicture)
{
    // The last row has its only dot in a folder's name, so "@2x" goes at the end of the path and
    // not before ".0".
    const char* const rows[][2] = {
        {"face1.jpg", "face1@2x.jpg"},
        {":/builtin/PAY2.bmp", ":/builtin/PAY2@2x.bmp"},
        {"/play/v1.0/face", "/play/v1.0/face@2x"},
    };
    for (const auto& [path, expected] : rows) {
        EXPECT_EQ(vex::doubleSizePath(path), expected);
    }
}

enum class Shown { DoubleSizeCopy, Picture };

struct RatioCase {
    const char* name;
    qreal devicePixelRatio;
    std::function<void(const PlayFolder&)> writeCopy;  // writes "test@2x.jpg"
    Shown expected;
};

void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }

// Twice 125 on each side: at a pixel ratio of 2 the copy covers the same 125 x 125 as the picture.
QByteArray goodCopyBytes() { return pictureBytes(kDoubleSizeColour, {250, 250}, "JPEG"); }
void goodCopy(const PlayFolder& folder) { folder.writeBytes("test@2x.jpg", goodCopyBytes()); }

// The copies that show, and after them every bad copy, each of which gives way to the picture.
std::vector<RatioCase> ratioCases()
{
    std::vector<RatioCase> cases = {
        {"CopyAtRatio2", 2, goodCopy, Shown::DoubleSizeCopy},
        {"CopyAtAFractionalRatio", 1.25, goodCopy, Shown::DoubleSizeCopy},
        {"NoCopyAtRatio1", 1, goodCopy, Shown::Picture},
        {"CopyOfTheSameTime", 2,
         [](const PlayFolder& folder) {
             // The time is set after writing, because writing gives the file a new one. Equal
             // times still count as a usable copy; only an older copy is passed over.
             goodCopy(folder);
             folder.setChangeTime("test@2x.jpg", kPictureChangeTime);
         },
         Shown::DoubleSizeCopy},
    };
    // The lambda keeps a reference to the row and runs long after this function has returned. That
    // holds because badCopies() returns a reference to a static list; a list returned by value
    // would be gone by then.
    for (const BadCopy& bad : badCopies()) {
        cases.push_back({bad.name, 2,
                         [&bad](const PlayFolder& folder) { bad.write(folder, "test@2x.jpg", goodCopyBytes()); },
                         Shown::Picture});
    }
    return cases;
}

class PictureForRatio : public ::testing::TestWithParam<RatioCase> {};

// "test.jpg", 125 x 125, was changed a minute before its copy unless a row says otherwise.
TEST_P(PictureForRatio, ShowsTheCopyOnlyWhenItCanAndThePictureItselfOtherwise)
{
    const RatioCase& c = GetParam();
    PlayFolder folder;
    folder.writePicture("test.jpg", kColour);
    folder.setChangeTime("test.jpg", kPictureChangeTime);
    // Runs after the picture is written and dated, so a row can set the copy's time in relation to
    // the picture's.
    c.writeCopy(folder);
    vex::PictureFileReader reader;
    const auto picture = reader.read("test.jpg", c.devicePixelRatio);
    ASSERT_TRUE(picture.has_value());
    // Either way the picture covers the 125 x 125 its file takes on screen.
    EXPECT_EQ(picture->deviceIndependentSize(), QSizeF(125, 125));
    const bool copy = c.expected == Shown::DoubleSizeCopy;
    // The ratio belongs to the file shown and not to the screen: at 1.25 the copy still reports
    // 2.0, since 250 / 2.0 gives 125.
    EXPECT_EQ(picture->devicePixelRatio(), copy ? 2.0 : 1.0);
    EXPECT_TRUE(sameColour(picture->toImage().pixelColor(5, 5), copy ? kDoubleSizeColour : kColour));
}

// The names become parts of test names, so those from badCopies() must differ from the ones listed
// in ratioCases().
INSTANTIATE_TEST_SUITE_P(Files, PictureForRatio, ::testing::ValuesIn(ratioCases()),
                         [](const ::testing::TestParamInfo<RatioCase>& row) { return row.param.name; });

TEST(PictureForRatio, ReadsOnlyTheFileItShows)
{
    PlayFolder folder;
    folder.writePicture("test.jpg", kColour);
    folder.setChangeTime("test.jpg", kPictureChangeTime);
    goodCopy(folder);
    // Made after the files are written, so that only what the reader opens is recorded.
    vex::test::FileOpenRecorder opened(folder.path("."));
    vex::PictureFileReader reader;
    ASSERT_TRUE(reader.read("test.jpg", 1).has_value());
    EXPECT_EQ(opened.take(), QStringList{"test.jpg"}) << "at ratio 1";
    ASSERT_TRUE(reader.read("test.jpg", 2).has_value());
    // Taking the list also empties it, so the picture opened at ratio 1 is not in it. The
    // picture's change time still counts here, but the picture itself is not opened.
    EXPECT_EQ(opened.take(), QStringList{"test@2x.jpg"}) << "at ratio 2";
}

// The copy is read again at every use and decoded once, as any picture file: a copy the player
// rewrites shows at once, and damaged bytes give way to the picture itself.
TEST(PictureForRatio, CopyIsReadAgainAtEveryUseAndDecodedOnce)
{
    PlayFolder folder;
    folder.writePicture("test.jpg", kColour);
    folder.setChangeTime("test.jpg", kPictureChangeTime);
    goodCopy(folder);
    vex::PictureFileReader reader;
    const auto first = reader.read("test.jpg", 2);
    const auto again = reader.read("test.jpg", 2);
    ASSERT_TRUE(first.has_value() && again.has_value());
    EXPECT_EQ(again->cacheKey(), first->cacheKey());

    // Three colours tell the outcomes apart: the first copy, this rewritten one, and the picture
    // itself.
    folder.writePicture("test@2x.jpg", kOtherColour, {250, 250});
    const auto rewritten = reader.read("test.jpg", 2);
    ASSERT_TRUE(rewritten.has_value());
    EXPECT_TRUE(sameColour(rewritten->toImage().pixelColor(5, 5), kOtherColour));

    folder.writeBytes("test@2x.jpg", jpeg({250, 250}).chopped(2));
    const auto damaged = reader.read("test.jpg", 2);
    ASSERT_TRUE(damaged.has_value());
    // The fallback is the picture, not the last good copy the reader decoded.
    EXPECT_TRUE(sameColour(damaged->toImage().pixelColor(5, 5), kColour));
}

}  // namespace
