// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "hostile_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "file_bytes.h"
#include "wave_writer.h"

namespace vex::reliability {

namespace fs = std::filesystem;
using test::writeFile;

namespace {

// Puts a file into a state the game must cope with: wrong content, a pipe, a socket, a device, a
// link, or content that changes while it is read. Control enters through makeHostile(), which
// removes what stands at the path and builds the replacement with the helpers here; appliesTo()
// and needsRoot() tell beforehand whether a combination makes sense and needs root. Where a pipe
// or terminal needs a living partner, the caller gets an OtherEnd and must hold it for as long as
// that partner should exist. FileRewriter works apart from this, rewriting one file from a thread
// of its own until it is destroyed.
QByteArray randomBytes(std::size_t size)
{
    std::mt19937 random(20240229);  // fixed: the same garbage every run
    QByteArray bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes.append(static_cast<char>(random() & 0xFF));
    }
    return bytes;
}

// The size is halved rounding down, so 5 bytes leave 2, and one byte or none leaves nothing.
QByteArray firstHalf(const QByteArray& bytes) { return bytes.first(bytes.size() / 2); }

// Overwrites two bytes in place, high byte first: 4000 is 0x0FA0 and goes in as 0F A0. Both
// positions must already exist in the array.
void putBigEndian16(QByteArray& bytes, qsizetype at, int value)
{
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

// Gives content that is well formed as something else, so a reader has to refuse it for its type
// and not for damage. The face gets a PNG because its good copy is a JPEG, and the pay table gets
// a JPEG because its good copy is a BMP.
QByteArray otherFormat(FileKind kind)
{
    switch (kind) {
    case FileKind::FacePicture:
    case FileKind::HighScore: return encodedPicture(solidPicture(125, 125, Qt::magenta), "PNG");
    case FileKind::PayTablePicture: return encodedPicture(solidPicture(439, 231, Qt::magenta), "JPEG");
    case FileKind::Cue: return "This is no sound.\r\nJust a note named like one.\r\n";
    case FileKind::Meters: return "put-in,plays,played,won,biggest\n3000,120,1200,640,250\n";
    case FileKind::Settings: return "{\"sound\": {\"on\": false}}\n";
    }
    return {};
}

// Makes a genuine, fully decodable picture, unlike claimingMore(), whose header lies. Any kind but
// the face comes out as a BMP, so appliesTo() has to keep cues and text files away from here.
QByteArray pictureOfSize(FileKind kind, int side)
{
    if (kind == FileKind::FacePicture) {
        return encodedPicture(solidPicture(side, side, Qt::darkCyan), "JPEG");
    }
    // Eight bits a pixel keeps a huge BMP within what the window takes (16 MB).
    QImage picture(side, side, QImage::Format_Indexed8);
    // An indexed image needs its colour table for index 0 to mean a colour. At 4000 by 4000 the
    // pixels take 16,000,000 bytes, where 32 bits a pixel would take 64,000,000.
    picture.setColorTable({qRgb(0, 128, 128)});
    picture.fill(0);
    return encodedPicture(picture, "BMP");
}

// Raises the sizes in the header and leaves the data as it was, so a reader that trusts the header
// allocates or reads far past what is there. The bytes come by value, so the caller's good copy
// stays unchanged. Text kinds have no such header and end in the throw, which is why appliesTo()
// rules them out.
QByteArray claimingMore(FileKind kind, QByteArray bytes)
{
    switch (kind) {
    case FileKind::FacePicture: {
        // The frame header of a baseline JPEG: FF C0, length, precision, height, width.
        const qsizetype frame = bytes.indexOf("\xFF\xC0");
        if (frame < 0) {
            throw std::logic_error("no baseline frame header in the face picture");
        }
        // Counted from the FF of the marker, two marker bytes, two of length and one of precision
        // come first, which puts the height at 5 and the width at 7.
        putBigEndian16(bytes, frame + 5, 4000);
        putBigEndian16(bytes, frame + 7, 4000);
        return bytes;
    }
    case FileKind::PayTablePicture: bytes.replace(22, 4, test::littleEndian(4000, 4)); return bytes;  // height
    case FileKind::Cue:
        // These offsets hold only for a cue whose data chunk follows a plain 16-byte format chunk,
        // so that the samples begin at byte 44.
        bytes.replace(4, 4, test::littleEndian(0x7FFFFFF8, 4));   // RIFF size
        bytes.replace(40, 4, test::littleEndian(0x7FFFFFF0, 4));  // data size
        return bytes;
    case FileKind::HighScore:
    case FileKind::Meters:
    case FileKind::Settings: break;
    }
    throw std::logic_error("no header to exaggerate in a text file");
}

// Takes the reason from errno, so it has to be called before anything else can overwrite the value
// the failed call left.
[[noreturn]] void fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// mkfifo() refuses a name that exists, so the path must be free; makeHostile() removes the old
// file first.
void makePipe(const fs::path& path)
{
    if (mkfifo(path.c_str(), 0644) != 0) {
        fail("mkfifo " + path.string());
    }
}

// Opened for reading and writing, a pipe never waits for its other end, and the game's
// closing its end never breaks the writer's.
std::unique_ptr<OtherEnd> pipeWriter(const fs::path& path, bool endless)
{
    makePipe(path);
    // O_NONBLOCK lets a write to a full pipe return EAGAIN instead of blocking, so the writer
    // thread gets back to poll(), where it can be told to stop.
    const int handle = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        fail("open the pipe " + path.string());
    }
    return std::make_unique<OtherEnd>(handle, endless);
}

std::unique_ptr<OtherEnd> linkToNewTerminal(const fs::path& path)
{
    const int controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller < 0) {
        fail("open a pseudo-terminal");
    }
    // The controller is handed over before the steps that can fail, so a throw further down still
    // closes it. It must stay open while the link is in use, as the terminal hangs up once its
    // controller is closed.
    auto otherEnd = std::make_unique<OtherEnd>(controller, false);
    std::array<char, 64> terminal{};
    if (grantpt(controller) != 0 || unlockpt(controller) != 0 ||
        ptsname_r(controller, terminal.data(), terminal.size()) != 0) {
        fail("unlock a pseudo-terminal");
    }
    fs::create_symlink(terminal.data(), path);
    return otherEnd;
}

// The socket file stays when the socket is closed; it can never be opened as a file.
void bindSocket(const fs::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // The name needs room for its closing zero, so one that fills sun_path exactly is refused too.
    if (name.size() >= sizeof address.sun_path) {
        throw std::length_error("too long for a socket name: " + name);
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int handle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = handle >= 0 && bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // close() may change errno, so the error from socket() or bind() is kept across it and put
    // back for fail().
    const int error = errno;
    close(handle);
    if (!bound) {
        errno = error;
        fail("bind a socket to " + name);
    }
}

}  // namespace

// Owns the handle from here on. If eventfd() fails, the constructor throws and the destructor
// never runs, so the handle is closed here. The thread starts only once both descriptors are
// valid, since it polls them at once.
OtherEnd::OtherEnd(int handle, bool endless) : handle_(handle), stop_(eventfd(0, EFD_CLOEXEC))
{
    if (stop_ < 0) {
        close(handle_);
        fail("eventfd");
    }
    if (endless) {
        writer_ = std::thread([this] { writeUntilStopped(); });
    }
}

// The thread uses both descriptors, so it is told to stop and joined before they are closed.
// Without a writer there is nothing to join and only the closing remains.
OtherEnd::~OtherEnd()
{
    if (writer_.joinable()) {
        const std::uint64_t stop = 1;
        [[maybe_unused]] const ssize_t written = write(stop_, &stop, sizeof stop);  // a fresh eventfd takes it
        writer_.join();
    }
    close(stop_);
    close(handle_);
}

// A full pipe holds the writer in poll() until a reader makes room or it is stopped.
void OtherEnd::writeUntilStopped()
{
    const std::array<char, 4096> bytes{};
    std::array<pollfd, 2> watched{{{handle_, POLLOUT, 0}, {stop_, POLLIN, 0}}};
    for (;;) {
        // A poll() broken off by a signal reports nothing new, so the old results are cleared and
        // cannot be acted on a second time.
        watched[0].revents = 0;
        watched[1].revents = 0;
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        // Checked before writing, so a stop wins even when a reader keeps making room in the pipe.
        if (watched[1].revents != 0) {
            return;
        }
        if ((watched[0].revents & POLLOUT) != 0 && write(handle_, bytes.data(), bytes.size()) < 0 && errno != EAGAIN) {
            return;
        }
    }
}

// Returns each enumerator's own spelling; the question mark is reached only by a value outside the
// enumeration.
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
    case Hostility::PipeWithoutWriter: return "PipeWithoutWriter";
    case Hostility::PipeWithIdleWriter: return "PipeWithIdleWriter";
    case Hostility::PipeWithEndlessWriter: return "PipeWithEndlessWriter";
    case Hostility::SymlinkToEndlessDevice: return "SymlinkToEndlessDevice";
    case Hostility::SymlinkToPrivateDevice: return "SymlinkToPrivateDevice";
    case Hostility::SymlinkToTerminal: return "SymlinkToTerminal";
    case Hostility::Socket: return "Socket";
    case Hostility::SymlinkToPipe: return "SymlinkToPipe";
    case Hostility::SymlinkToSocket: return "SymlinkToSocket";
    case Hostility::SymlinkToFolder: return "SymlinkToFolder";
    case Hostility::SymlinkToPlayersText: return "SymlinkToPlayersText";
    case Hostility::SymlinkToOwnFile: return "SymlinkToOwnFile";
    case Hostility::SymlinkToOthersFile: return "SymlinkToOthersFile";
    case Hostility::OthersSymlinkInStickyFolder: return "OthersSymlinkInStickyFolder";
    }
    return "?";
}

// Keeps makeHostile() from being asked for something it cannot build or that has no meaning for
// the kind. A cue, for example, can be truncated or claim more than it holds, but can be neither a
// huge picture nor a link to a pipe. The high score meets the endless device itself, while the
// meters and settings meet the private one instead.
bool appliesTo(Hostility hostility, FileKind kind)
{
    const bool picture = kind == FileKind::FacePicture || kind == FileKind::PayTablePicture;
    const bool kept = kind == FileKind::HighScore || kind == FileKind::Meters || kind == FileKind::Settings;
    // The meters and the settings are read and stored only at a start, a settlement or a switch,
    // and their stores' races have tests of their own. The device they meet is a node of the
    // test's own, never the system's.
    const bool storedOnly = kind == FileKind::Meters || kind == FileKind::Settings;
    switch (hostility) {
    case Hostility::OnePixel:
    case Hostility::HugePicture: return picture;
    case Hostility::HeaderClaimsMore: return !kept;
    case Hostility::ChangesDuringPlay:
    case Hostility::SymlinkToEndlessDevice: return !storedOnly;
    case Hostility::SymlinkToPrivateDevice: return storedOnly;
    case Hostility::SymlinkToPipe:
    case Hostility::SymlinkToSocket:
    case Hostility::SymlinkToFolder:
    case Hostility::SymlinkToPlayersText:
    case Hostility::SymlinkToOwnFile:
    case Hostility::SymlinkToOthersFile:
    case Hostility::OthersSymlinkInStickyFolder: return kept;
    default: return true;
    }
}

// Making a device node and giving a file to another user are both privileged calls, and these
// three cases depend on one or the other.
bool needsRoot(Hostility hostility)
{
    return hostility == Hostility::SymlinkToPrivateDevice || hostility == Hostility::SymlinkToOthersFile ||
           hostility == Hostility::OthersSymlinkInStickyFolder;
}

namespace {

// Serves as both user and group id; lchown() takes bare numbers, so no such account has to exist.
constexpr uid_t kOtherUser = 65534;

// A folder beside the file, for what a link leads to.
fs::path elsewhere(const fs::path& path)
{
    const fs::path folder = path.parent_path() / "elsewhere";
    fs::create_directories(folder);
    return folder;
}

// Changes the owner of a link itself, not of what it leads to. OthersSymlinkInStickyFolder relies
// on that: its link goes to the other user while the target keeps its owner.
void giveToOtherUser(const fs::path& path)
{
    if (lchown(path.c_str(), kOtherUser, kOtherUser) != 0) {
        fail("lchown " + path.string());
    }
}

}  // namespace

// Returns the other end for the two pipes with a writer and for the terminal, and null for the
// rest; dropping it early turns a pipe with a writer into one without. The good bytes must be the
// undamaged copy for the same kind, as several cases cut or alter them.
std::unique_ptr<OtherEnd> makeHostile(const fs::path& path, Hostility hostility, FileKind kind,
                                      const QByteArray& goodBytes)
{
    // Removes a link itself rather than its target and accepts a missing file, but a folder only
    // when it is empty.
    fs::remove(path);
    switch (hostility) {
    case Hostility::Missing: break;
    case Hostility::ZeroBytes: writeFile(path, {}); break;
    case Hostility::Directory: fs::create_directory(path); break;
    case Hostility::NoReadPermission:
        writeFile(path, goodBytes);
        // Permission bits do not stop root, so this state bites only for a reader they apply to.
        fs::permissions(path, fs::perms::none);
        break;
    // The bare file name is resolved in the link's own folder and so leads back to the link;
    // opening it fails with too many levels of links.
    case Hostility::SymlinkToItself: fs::create_symlink(path.filename(), path); break;
    case Hostility::Truncated: writeFile(path, firstHalf(goodBytes)); break;
    case Hostility::RandomBytes: writeFile(path, randomBytes(4096)); break;
    case Hostility::OtherFormat: writeFile(path, otherFormat(kind)); break;
    case Hostility::OnePixel: writeFile(path, pictureOfSize(kind, 1)); break;
    case Hostility::HugePicture: writeFile(path, pictureOfSize(kind, 4000)); break;
    case Hostility::SparseTwoGigabytes:
        writeFile(path, goodBytes);
        // Growing the file leaves the good content in front and adds a hole of zeros that takes
        // next to no disk space where sparse files are supported. The size is 2147483648 bytes,
        // one more than a signed 32-bit integer holds.
        fs::resize_file(path, std::uintmax_t{2} << 30);
        break;
    case Hostility::HeaderClaimsMore: writeFile(path, claimingMore(kind, goodBytes)); break;
    // Only the starting content; FileRewriter does the changing.
    case Hostility::ChangesDuringPlay: writeFile(path, goodBytes); break;
    case Hostility::PipeWithoutWriter: makePipe(path); break;
    case Hostility::PipeWithIdleWriter: return pipeWriter(path, false);
    case Hostility::PipeWithEndlessWriter: return pipeWriter(path, true);
    case Hostility::SymlinkToEndlessDevice: fs::create_symlink("/dev/zero", path); break;
    case Hostility::SymlinkToPrivateDevice:
        if (mknod((elsewhere(path) / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
            fail("mknod " + (elsewhere(path) / "zero").string());
        }
        // A relative target is resolved from the folder holding the link, so it works whatever the
        // working directory is.
        fs::create_symlink("elsewhere/zero", path);
        break;
    case Hostility::SymlinkToTerminal: return linkToNewTerminal(path);
    case Hostility::Socket: bindSocket(path); break;
    case Hostility::SymlinkToPipe:
        makePipe(elsewhere(path) / "pipe");
        fs::create_symlink("elsewhere/pipe", path);
        break;
    case Hostility::SymlinkToSocket:
        bindSocket(elsewhere(path) / "socket");
        fs::create_symlink("elsewhere/socket", path);
        break;
    case Hostility::SymlinkToFolder:
        // Called only to create the folder, so that the link does not dangle.
        elsewhere(path);
        fs::create_symlink("elsewhere", path);
        break;
    case Hostility::SymlinkToPlayersText:
        // A number first, as the load reads it; then more than one high-score line.
        writeFile(elsewhere(path) / ".profile", "42 # the player's\nexport EDITOR=vi\n");
        fs::create_symlink("elsewhere/.profile", path);
        break;
    case Hostility::SymlinkToOwnFile:
    case Hostility::SymlinkToOthersFile:
        writeFile(elsewhere(path) / "kept", goodBytes);
        // The two cases differ only in who owns the target; the link belongs to the test's user in
        // both.
        if (hostility == Hostility::SymlinkToOthersFile) {
            giveToOtherUser(elsewhere(path) / "kept");
        }
        fs::create_symlink("elsewhere/kept", path);
        break;
    case Hostility::OthersSymlinkInStickyFolder:
        writeFile(elsewhere(path) / "kept", goodBytes);
        fs::create_symlink("elsewhere/kept", path);
        giveToOtherUser(path);
        // Mode 1777, as on a shared temporary folder. Where Linux protects symlinks, it follows a
        // link in such a folder only if the link's owner is the one following it or owns the
        // folder.
        fs::permissions(path.parent_path(), fs::perms::all | fs::perms::sticky_bit);
        break;
    }
    return nullptr;
}

// The thread starts inside the initializer list and run() uses the other members at once, so the
// class must declare them before thread_.
FileRewriter::FileRewriter(fs::path path, QByteArray goodBytes)
    : path_(std::move(path)), versions_{goodBytes, firstHalf(goodBytes), randomBytes(4096), {}}, thread_([this] {
          run();
      })
{}

// The flag is read between rewrites, so one under way is finished first, and the file is left with
// whichever version came last.
FileRewriter::~FileRewriter()
{
    stop_ = true;
    thread_.join();
}

void FileRewriter::run()
{
    using namespace std::chrono_literals;
    // Goes round the four versions in order: good, first half, random, empty, then good again at n
    // = 4.
    for (std::size_t n = 0; !stop_; ++n) {
        const QByteArray& version = versions_[n % versions_.size()];
        // Truncates in place instead of replacing the file, so a reader that already has it open
        // sees it shrink and grow.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        const qsizetype half = version.size() / 2;
        // Flushed before the pause, or the first half would sit in the stream's buffer and no
        // reader could catch the file half written. For 4096 bytes that is 2048 now and 2048 after
        // the pause.
        out.write(version.constData(), half).flush();
        std::this_thread::sleep_for(100us);
        out.write(version.constData() + half, version.size() - half).flush();
        out.close();
        ++rewrites_;
        // Leaves the finished version in place for a while, so readers meet whole files as well as
        // partial ones.
        std::this_thread::sleep_for(300us);
    }
}

}  // namespace vex::reliability
