// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "media_set.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "face_art.h"
#include "rules/cues.h"

namespace vex::media {
namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string fileNamesIn(const QDir& folder) { return folder.entryList(QDir::Files).join(' ').toStdString(); }

int littleEndianAt(const QByteArray& bytes, int offset, int width)
{
    int value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value * 256 + static_cast<unsigned char>(bytes.at(offset + i));
    }
    return value;
}

// The set is written once for all the checks on it: painting it takes a few seconds.
class WrittenMediaSet : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        failed_ = writeMediaSet(folder_->path());
    }
    static void TearDownTestSuite() { delete folder_; }
    void SetUp() override { ASSERT_TRUE(failed_.isEmpty()) << failed_.join(' ').toStdString(); }
    static QString path(const QString& name) { return folder_->filePath(name); }

private:
    static inline QTemporaryDir* folder_ = nullptr;
    static inline QStringList failed_;
};

TEST_F(WrittenMediaSet, HoldsEveryPictureInTheFormatAndSizeTheGameLoads)
{
    struct Picture {
        const char* name;
        const char* format;
        int width;
        int height;
    };
    const Picture pictures[] = {
        {"face1.jpg", "jpeg", 125, 125},
        {"face2.jpg", "jpeg", 125, 125},
        {"face3.jpg", "jpeg", 125, 125},
        {"face4.jpg", "jpeg", 125, 125},
        {"face5.jpg", "jpeg", 125, 125},
        {"face6.jpg", "jpeg", 125, 125},
        {"vexhollow.bmp", "bmp", 499, 194},
        {"PAY.bmp", "bmp", 439, 231},
        {"PAY2.bmp", "bmp", 439, 231},
        {"face1@2x.jpg", "jpeg", 250, 250},
        {"face2@2x.jpg", "jpeg", 250, 250},
        {"face3@2x.jpg", "jpeg", 250, 250},
        {"face4@2x.jpg", "jpeg", 250, 250},
        {"face5@2x.jpg", "jpeg", 250, 250},
        {"face6@2x.jpg", "jpeg", 250, 250},
        {"vexhollow@2x.bmp", "bmp", 998, 388},
        {"PAY@2x.bmp", "bmp", 878, 462},
        {"PAY2@2x.bmp", "bmp", 878, 462},
        {"vexhollow-icon-256.png", "png", 256, 256},
        {"vexhollow-icon-64.png", "png", 64, 64},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        QImageReader reader(path(picture.name));
        EXPECT_EQ(reader.format(), QByteArray(picture.format));
        EXPECT_EQ(reader.size(), QSize(picture.width, picture.height));
    }
}

TEST_F(WrittenMediaSet, BannerHasAPaletteAndPayTablesAreTrueColour)
{
    struct Bitmap {
        const char* name;
        int bitsPerPixel;
    };
    const Bitmap bitmaps[] = {{"vexhollow.bmp", 8},    {"PAY.bmp", 24},    {"PAY2.bmp", 24},
                              {"vexhollow@2x.bmp", 8}, {"PAY@2x.bmp", 24}, {"PAY2@2x.bmp", 24}};
    for (const Bitmap& bitmap : bitmaps) {
        SCOPED_TRACE(bitmap.name);
        const QByteArray bytes = contentsOf(path(bitmap.name));
        ASSERT_GE(bytes.size(), 54);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(littleEndianAt(bytes, 28, 2), bitmap.bitsPerPixel);
    }
}

// The mean square of the steps from one pixel to the next across: the fine detail and crisp
// edges an enlarged picture lacks, as it spreads each step over two pixels.
double detailOf(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    long long steps = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 1; x < grey.width(); ++x) {
            steps += (line[x] - line[x - 1]) * (line[x] - line[x - 1]);
        }
    }
    return static_cast<double>(steps) / (static_cast<double>(grey.width() - 1) * grey.height());
}

double meanDifference(const QImage& a, const QImage& b)
{
    const QImage first = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage second = b.convertToFormat(QImage::Format_Grayscale8);
    long long difference = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            difference += std::abs(first.constScanLine(y)[x] - second.constScanLine(y)[x]);
        }
    }
    return static_cast<double>(difference) / (static_cast<double>(first.width()) * first.height());
}

// A copy for denser screens shows the same picture, drawn again at twice the size: made smaller
// it is its picture, and it holds finer detail than its picture enlarged.
TEST_F(WrittenMediaSet, DoubleSizeCopiesAreThePicturesDrawnAgainNotEnlarged)
{
    const char* const pairs[][2] = {
        {"face1.jpg", "face1@2x.jpg"}, {"face2.jpg", "face2@2x.jpg"}, {"face3.jpg", "face3@2x.jpg"},
        {"face4.jpg", "face4@2x.jpg"}, {"face5.jpg", "face5@2x.jpg"}, {"face6.jpg", "face6@2x.jpg"},
        {"PAY.bmp", "PAY@2x.bmp"},     {"PAY2.bmp", "PAY2@2x.bmp"},   {"vexhollow.bmp", "vexhollow@2x.bmp"},
    };
    for (const auto& [name, doubleName] : pairs) {
        SCOPED_TRACE(doubleName);
        const QImage picture = QImage(path(name)).convertToFormat(QImage::Format_RGB32);
        const QImage doubleSize = QImage(path(doubleName)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(doubleSize.size(), picture.size() * 2);
        const QImage reduced = doubleSize.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(reduced, picture), 6.0);
        const QImage enlarged = picture.scaled(doubleSize.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GT(detailOf(doubleSize), 1.6 * detailOf(enlarged));
    }
}

TEST_F(WrittenMediaSet, HoldsEverySoundAsSixteenBitMonoAt44100Hertz)
{
    for (const CueInfo& cue : kCues) {
        const QString name = QString::fromUtf8(cue.file.data(), static_cast<qsizetype>(cue.file.size()));
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = contentsOf(path(name));
        ASSERT_GT(bytes.size(), 44);
        EXPECT_EQ(bytes.mid(8, 4), QByteArray("WAVE"));
        EXPECT_EQ(littleEndianAt(bytes, 20, 2), 1);  // PCM
        EXPECT_EQ(littleEndianAt(bytes, 22, 2), 1);
        EXPECT_EQ(littleEndianAt(bytes, 24, 4), 44100);
        EXPECT_EQ(littleEndianAt(bytes, 34, 2), 16);
        EXPECT_EQ(littleEndianAt(bytes, 40, 4), bytes.size() - 44);
    }
}

// Each run of the tool is a fresh process, as in scripts/make-media.sh. (Within one process
// Qt's shared font faces let earlier text nudge later outlines by 1/64 pixel.) A run is made
// when a test first needs it and kept for the others: painting takes a few seconds.
class MediaToolRuns : public testing::Test {
protected:
    static void TearDownTestSuite()
    {
        for (auto& folder : folders_) {
            folder.reset();
        }
    }
    // The exit code of the tool's first or second run (0 or 1).
    static int run(std::size_t index)
    {
        if (!folders_[index]) {
            folders_[index] = std::make_unique<QTemporaryDir>();
            exitCodes_[index] = QProcess::execute(MEDIA_TOOL, {folders_[index]->path()});
        }
        return exitCodes_[index];
    }
    static QDir written(std::size_t index) { return QDir(folders_[index]->path()); }

private:
    static inline std::array<std::unique_ptr<QTemporaryDir>, 2> folders_;
    static inline std::array<int, 2> exitCodes_{};
};

TEST_F(MediaToolRuns, EveryRunWritesTheSameBytes)
{
    ASSERT_EQ(run(0), 0);
    ASSERT_EQ(run(1), 0);
    EXPECT_EQ(fileNamesIn(written(0)), fileNamesIn(written(1)));
    const QStringList names = written(0).entryList(QDir::Files);
    EXPECT_EQ(names.size(), 25);
    for (const QString& name : names) {
        EXPECT_TRUE(contentsOf(written(0).filePath(name)) == contentsOf(written(1).filePath(name)))
            << name.toStdString() << " differs between two runs";
    }
}

// media/ is committed and built into the game, so its pay-table pictures must show what pays
// today: a changed pay schedule, picture or sound that was not regenerated fails here.
TEST_F(MediaToolRuns, CommittedMediaIsByteForByteWhatTheToolWritesNow)
{
    ASSERT_EQ(run(0), 0);
    const char* const regenerate = "; `bash scripts/make-media.sh` regenerates media/";
    const QDir committed(MEDIA_FOLDER);
    EXPECT_EQ(fileNamesIn(committed), fileNamesIn(written(0)))
        << "media/ holds other files than the tool writes" << regenerate;
    for (const QString& name : written(0).entryList(QDir::Files)) {
        EXPECT_TRUE(contentsOf(committed.filePath(name)) == contentsOf(written(0).filePath(name)))
            << "media/" << name.toStdString() << " is not what tools/media makes now" << regenerate;
    }
}

TEST(MediaTool, WithoutAnOutputFolderPrintsUsageAndFails)
{
    QProcess tool;
    tool.start(MEDIA_TOOL, {});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().contains("usage: vexhollow-media OUTPUT_FOLDER"));
}

TEST(MediaSet, NamesEveryFileItCouldNotWrite)
{
    QTemporaryDir parent;
    const QStringList failed = writeMediaSet(parent.filePath("missing-folder"));
    EXPECT_EQ(failed.size(), 25);
    EXPECT_TRUE(failed.contains("face6.jpg"));
    EXPECT_TRUE(failed.contains("PAY2@2x.bmp"));
    EXPECT_TRUE(failed.contains("5KINDS.wav"));
}

// Faces must be told apart at a glance; two near-identical pictures would pass every size check.
TEST(FacePictures, DifferClearlyFromEachOther)
{
    std::vector<QImage> pictures;
    for (Face face = 0; face < kFaceCount; ++face) {
        pictures.push_back(faceImage(face, 1));
    }
    for (Face a = 0; a < kFaceCount; ++a) {
        for (Face b = static_cast<Face>(a + 1); b < kFaceCount; ++b) {
            SCOPED_TRACE(testing::Message() << "faces " << a << " and " << b);
            const QImage& first = pictures[static_cast<std::size_t>(a)];
            const QImage& second = pictures[static_cast<std::size_t>(b)];
            long long difference = 0;
            for (int y = 0; y < kFacePixels; ++y) {
                for (int x = 0; x < kFacePixels; ++x) {
                    const QRgb p = first.pixel(x, y);
                    const QRgb q = second.pixel(x, y);
                    difference +=
                        std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
                }
            }
            EXPECT_GT(difference / (kFacePixels * kFacePixels * 3), 30);
        }
    }
}

}  // namespace
}  // namespace vex::media
