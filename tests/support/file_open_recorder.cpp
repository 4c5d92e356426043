// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "file_open_recorder.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace vex::test {

FileOpenRecorder::FileOpenRecorder(const QString& folder) : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // Closes are watched too: the kernel merges an event into an unread one just like it,
    // and a close between two opens of one file keeps them apart.
    constexpr std::uint32_t kEvents = IN_OPEN | IN_CLOSE;
    if (descriptor_ < 0 || inotify_add_watch(descriptor_, folder.toLocal8Bit().constData(), kEvents) < 0) {
        throw std::runtime_error("cannot watch " + folder.toStdString());
    }
}

FileOpenRecorder::~FileOpenRecorder() { close(descriptor_); }

QStringList FileOpenRecorder::take()
{
    QStringList opened;
    alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t length = read(descriptor_, buffer.data(), buffer.size());
        if (length <= 0) {
            return opened;
        }
        for (ssize_t at = 0; at < length;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            if (event.len > 0 && (event.mask & IN_OPEN) != 0) {
                opened << QString::fromLocal8Bit(buffer.data() + at + static_cast<ssize_t>(sizeof event));
            }
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

}  // namespace vex::test
