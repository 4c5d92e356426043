// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "pending_store.h"

#include <cstdio>
#include <utility>

namespace vex {

PendingStore::PendingStore(QString path, Store store, Kept kept)
    : path_(std::move(path)), store_(std::move(store)), kept_(std::move(kept))
{}

void PendingStore::offer()
{
    if (!pending_) {
        return;
    }
    const StoreOutcome stored = store_(path_, lockWaitSpent_ ? LockWait::NoWait : LockWait::Patient);
    lockWaitSpent_ = lockWaitSpent_ || stored == StoreOutcome::Locked;
    const std::string said(describe(stored));
    if (isKept(stored)) {
        pending_ = false;
        if (stored == StoreOutcome::WrittenWithoutLock && !noLocksNoted_) {
            std::fprintf(stderr, "vexhollow: %s %s\n", qUtf8Printable(path_), said.c_str());
            noLocksNoted_ = true;
        }
        return;
    }
    // Once a run: a file that cannot take what is offered usually cannot take the next.
    if (!warned_) {
        std::fprintf(stderr, "vexhollow: %s %s; %s and offered to it again later\n", qUtf8Printable(path_),
                     said.c_str(), kept_().c_str());
        warned_ = true;
    }
}

}  // namespace vex
