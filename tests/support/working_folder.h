// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <filesystem>
#include <string_view>

namespace vex::test {

// The game names its files relative to the working directory. While this lives, the working
// directory is its folder; afterwards it is the one before.
class WorkingFolder {
public:
    // A fresh empty folder, removed afterwards with whatever is left in it.
    WorkingFolder();
    // A folder that exists already, such as a disk of the test's own; it is left in place.
    explicit WorkingFolder(std::filesystem::path existing);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }
    std::filesystem::path path(std::string_view file) const { return folder_ / file; }

private:
    WorkingFolder(std::filesystem::path folder, bool owned);

    std::filesystem::path folder_;
    std::filesystem::path previous_;
    bool owned_;  // made here, so removed here
};

}  // namespace vex::test
