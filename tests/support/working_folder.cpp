// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "working_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace vex::test {

namespace fs = std::filesystem;

namespace {
fs::path freshFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vex-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    return pattern;
}
}  // namespace

WorkingFolder::WorkingFolder() : WorkingFolder(freshFolder(), true) {}

WorkingFolder::WorkingFolder(fs::path existing) : WorkingFolder(std::move(existing), false) {}

WorkingFolder::WorkingFolder(fs::path folder, bool owned)
    : folder_(std::move(folder)), previous_(fs::current_path()), owned_(owned)
{
    fs::current_path(folder_);
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    if (!owned_) {
        return;
    }
    // A file made unreadable or a folder put in place of a file must not stop the clean-up.
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                        ignored);
    }
    fs::remove_all(folder_, ignored);
}

}  // namespace vex::test
