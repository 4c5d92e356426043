// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace vex {

// When the PulseAudio server (PulseAudio itself, or PipeWire's pipewire-pulse) plays a sample of
// the stream SDL's PulseAudio driver opened last: the server's own timing of that stream, which
// counts everything it holds, a headset's latency too. SDL keeps the stream to itself, so the
// program defines the client library's pa_stream_connect_playback, which SDL calls, notes the
// stream and passes the call on; the program neither links nor loads the library itself.
struct ServerTiming {
    std::int64_t readBytes;   // how far the server had read the stream when it gave its figures
    std::int64_t writeBytes;  // the stream's bytes written so far
    std::chrono::steady_clock::time_point readHeardAt;  // when the byte at readBytes is heard
    bool fresh;  // the server's answer to the latest question, not yet returned before
};

// Only on the thread that runs SDL's stream: SDL 2.26's PulseAudio driver runs the client
// library's loop on its audio thread, which is also the one that asks for sound. Asks the server
// for fresh figures every 100 ms; empty until the first have come and while the stream is not
// playing.
std::optional<ServerTiming> serverTimingOfLatestStream();

// At the stream's close, so that a stream the library has freed is never asked of again.
void forgetLatestStream();

}  // namespace vex
