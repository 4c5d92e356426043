// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <functional>
#include <string>

#include "guarded_store.h"

namespace vex {

// What a run still has to store in one kept file, offered again until the file holds it: a lock
// held past one wait is not waited for again this run, a failure is said once a run on stderr,
// and a disk without locks once. Offering again is safe only because every store writes what
// the run holds as a whole (the best balance, this run's totals), never an increment, and merges
// it with what the file holds under the lock.
class PendingStore {
public:
    // `store` stores what the run holds now; `kept` says in the warning where it stays meanwhile
    // ("the high score 90 is kept").
    using Store = std::function<StoreOutcome(const QString& path, LockWait wait)>;
    using Kept = std::function<std::string()>;

    PendingStore(QString path, Store store, Kept kept);

    // Something new is there to store.
    void changed() { pending_ = true; }
    bool pending() const { return pending_; }
    // Stores what is pending, if anything.
    void offer();

    const QString& path() const { return path_; }

private:
    QString path_;
    Store store_;
    Kept kept_;
    bool pending_ = false;
    bool lockWaitSpent_ = false;  // a lock held past one wait is not waited for again this run
    bool warned_ = false;         // a failed write is reported once a run
    bool noLocksNoted_ = false;   // and a disk without locks once
};

}  // namespace vex
