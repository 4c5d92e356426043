// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <utility>

#include "regular_file.h"

namespace vex {

// Media files are read again at every use, so that a file swapped in while the game runs is
// seen at once; decoding them is what costs, and a snap is read thirty times a play. This keeps,
// for each path, the last bytes that decoded and their value, and decodes only bytes that differ
// from them. For one thread.
template <typename Value>
class DecodeOnce {
public:
    // The value of what the file at `path` holds now: read whole (a regular file of at most
    // `largest` bytes, see readRegularFile) and given to `decode`, a callable from QByteArray to
    // std::optional<Value>, unless they are the bytes last decoded from this path. Null when the
    // file cannot be read or does not decode; the last good value then stays for the next read of
    // the same bytes. The value lives until the next read of the same path.
    template <typename Decode>
    const Value* read(const QString& path, qint64 largest, Decode&& decode)
    {
        std::optional<QByteArray> bytes = readRegularFile(path, largest);
        if (!bytes) {
            return nullptr;
        }
        const auto last = lastDecoded_.find(path);
        if (last != lastDecoded_.end() && last->second.bytes == *bytes) {
            return &last->second.value;
        }
        std::optional<Value> value = std::forward<Decode>(decode)(*bytes);
        if (!value) {
            return nullptr;
        }
        Decoded& decoded = lastDecoded_[path] = {std::move(*bytes), std::move(*value)};
        return &decoded.value;
    }

private:
    struct Decoded {
        QByteArray bytes;
        Value value;
    };
    std::map<QString, Decoded> lastDecoded_;
};

}  // namespace vex
