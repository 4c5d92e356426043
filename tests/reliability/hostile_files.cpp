#include "hostile_files.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>

namespace vex::reliability {

namespace fs = std::filesystem;

namespace {

QByteArray randomBytes(std::size_t size)
{
    std::mt19937 random(20240229);  // fixed: the same garbage every run
    QByteArray bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes.append(static_cast<char>(random() & 0xFF));
    }
    return bytes;
}

QByteArray firstHalf(const QByteArray& bytes) { return bytes.first(bytes.size() / 2); }

void putBigEndian16(QByteArray& bytes, qsizetype at, int value)
{
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

void putLittleEndian32(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

QByteArray otherFormat(FileKind kind)
{
    switch (kind) {
    case FileKind::FacePicture:
    case FileKind::HighScore: return encodedPicture(solidPicture(125, 125, Qt::magenta), "PNG");
    case FileKind::PayTablePicture: return encodedPicture(solidPicture(439, 231, Qt::magenta), "JPEG");
    case FileKind::Cue: return "This is no sound.\r\nJust a note named like one.\r\n";
    }
    return {};
}

QByteArray pictureOfSize(FileKind kind, int side)
{
    if (kind == FileKind::FacePicture) {
        return encodedPicture(solidPicture(side, side, Qt::darkCyan), "JPEG");
    }
    // Eight bits a pixel keeps a huge BMP within what the window takes (16 MB).
    QImage picture(side, side, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(0, 128, 128)});
    picture.fill(0);
    return encodedPicture(picture, "BMP");
}

QByteArray claimingMore(FileKind kind, QByteArray bytes)
{
    switch (kind) {
    case FileKind::FacePicture: {
        // The frame header of a baseline JPEG: FF C0, length, precision, height, width.
        const qsizetype frame = bytes.indexOf("\xFF\xC0");
        if (frame < 0) {
            throw std::logic_error("no baseline frame header in the face picture");
        }
        putBigEndian16(bytes, frame + 5, 4000);
        putBigEndian16(bytes, frame + 7, 4000);
        return bytes;
    }
    case FileKind::PayTablePicture: putLittleEndian32(bytes, 22, 4000); return bytes;  // height
    case FileKind::Cue:
        putLittleEndian32(bytes, 4, 0x7FFFFFF8);   // RIFF size
        putLittleEndian32(bytes, 40, 0x7FFFFFF0);  // data size
        return bytes;
    case FileKind::HighScore: break;
    }
    throw std::logic_error("no header to exaggerate in a high-score file");
}

}  // namespace

std::string_view nameOf(Hostility hostility)
{
    switch (hostility) {
    case Hostility::Missing: return "Missing";
    case Hostility::ZeroBytes: return "ZeroBytes";
    case Hostility::Directory: return "Directory";
    case Hostility::NoReadPermission: return "NoReadPermission";
    case Hostility::SymlinkToItself: return "SymlinkToItself";
    case Hostility::Truncated: return "Truncated";
    case Hostility::RandomBytes: return "RandomBytes";
    case Hostility::OtherFormat: return "OtherFormat";
    case Hostility::OnePixel: return "OnePixel";
    case Hostility::HugePicture: return "HugePicture";
    case Hostility::SparseTwoGigabytes: return "SparseTwoGigabytes";
    case Hostility::HeaderClaimsMore: return "HeaderClaimsMore";
    case Hostility::ChangesDuringPlay: return "ChangesDuringPlay";
    }
    return "?";
}

bool appliesTo(Hostility hostility, FileKind kind)
{
    const bool picture = kind == FileKind::FacePicture || kind == FileKind::PayTablePicture;
    switch (hostility) {
    case Hostility::OnePixel:
    case Hostility::HugePicture: return picture;
    case Hostility::HeaderClaimsMore: return kind != FileKind::HighScore;
    default: return true;
    }
}

void makeHostile(const fs::path& path, Hostility hostility, FileKind kind, const QByteArray& goodBytes)
{
    fs::remove(path);
    switch (hostility) {
    case Hostility::Missing: return;
    case Hostility::ZeroBytes: writeFile(path, {}); return;
    case Hostility::Directory: fs::create_directory(path); return;
    case Hostility::NoReadPermission:
        writeFile(path, goodBytes);
        fs::permissions(path, fs::perms::none);
        return;
    case Hostility::SymlinkToItself: fs::create_symlink(path.filename(), path); return;
    case Hostility::Truncated: writeFile(path, firstHalf(goodBytes)); return;
    case Hostility::RandomBytes: writeFile(path, randomBytes(4096)); return;
    case Hostility::OtherFormat: writeFile(path, otherFormat(kind)); return;
    case Hostility::OnePixel: writeFile(path, pictureOfSize(kind, 1)); return;
    case Hostility::HugePicture: writeFile(path, pictureOfSize(kind, 4000)); return;
    case Hostility::SparseTwoGigabytes:
        writeFile(path, goodBytes);
        fs::resize_file(path, std::uintmax_t{2} << 30);
        return;
    case Hostility::HeaderClaimsMore: writeFile(path, claimingMore(kind, goodBytes)); return;
    case Hostility::ChangesDuringPlay: writeFile(path, goodBytes); return;
    }
}

FileRewriter::FileRewriter(fs::path path, QByteArray goodBytes)
    : path_(std::move(path)),
      versions_{goodBytes, firstHalf(goodBytes), randomBytes(4096), {}},
      thread_([this] { run(); })
{
}

FileRewriter::~FileRewriter()
{
    stop_ = true;
    thread_.join();
}

void FileRewriter::run()
{
    using namespace std::chrono_literals;
    for (std::size_t n = 0; !stop_; ++n) {
        const QByteArray& version = versions_[n % versions_.size()];
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        const qsizetype half = version.size() / 2;
        out.write(version.constData(), half).flush();
        std::this_thread::sleep_for(100us);
        out.write(version.constData() + half, version.size() - half).flush();
        out.close();
        ++rewrites_;
        std::this_thread::sleep_for(300us);
    }
}

}  // namespace vex::reliability
