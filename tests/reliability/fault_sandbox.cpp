// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "fault_sandbox.h"

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace vex::reliability {

namespace {
bool mountsAreOurs = false;

[[noreturn]] void fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

constexpr unsigned kPassPermissionBits = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

Capabilities currentCapabilities()
{
    Capabilities caps;
    if (syscall(SYS_capget, &caps.header, caps.data) != 0) {
        fail("capget");
    }
    return caps;
}

bool setEffective(unsigned effective)
{
    Capabilities caps = currentCapabilities();
    caps.data[0].effective = effective;
    return syscall(SYS_capset, &caps.header, caps.data) == 0;
}

bool writeWhole(const char* file, const std::string& text)
{
    std::ofstream out(file);
    return static_cast<bool>(out << text << std::flush);
}

// An ordinary user gets mounts of its own inside a user namespace of its own, whose one user
// and group are the user's own. There it keeps only the right to mount: permission bits hold
// as outside, and a program it starts runs with no capability at all.
bool enterUserNamespaceThatMayMount()
{
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeWhole("/proc/self/setgroups", "deny") ||
        !writeWhole("/proc/self/uid_map", user + " " + user + " 1") ||
        !writeWhole("/proc/self/gid_map", group + " " + group + " 1")) {
        return false;
    }
    Capabilities caps = currentCapabilities();
    caps.data[0] = {1U << CAP_SYS_ADMIN, 1U << CAP_SYS_ADMIN, 0};
    caps.data[1] = {};
    return syscall(SYS_capset, &caps.header, caps.data) == 0;
}
}  // namespace

bool enterPrivateMountNamespace()
{
    const bool entered = unshare(CLONE_NEWNS) == 0 || (geteuid() != 0 && enterUserNamespaceThatMayMount());
    // Private propagation keeps our mounts from leaking back to the host's namespace.
    mountsAreOurs = entered && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return mountsAreOurs;
}

bool privateMountsAvailable() { return mountsAreOurs; }

TmpfsFolder::TmpfsFolder(std::size_t bytes, std::size_t inodes)
    : options_("size=" + std::to_string(bytes) + ",nr_inodes=" + std::to_string(inodes) + ",mode=0755")
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vex-tmpfs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        fail("mkdtemp");
    }
    path_ = pattern;
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
        const int error = errno;
        rmdir(path_.c_str());
        errno = error;
        fail("mount tmpfs on " + path_.string());
    }
}

TmpfsFolder::~TmpfsFolder()
{
    umount2(path_.c_str(), MNT_DETACH);
    rmdir(path_.c_str());
}

void TmpfsFolder::remountReadOnly()
{
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) != 0) {
        fail("remount read-only " + path_.string());
    }
}

void TmpfsFolder::fillBytes()
{
    std::ofstream filler(path_ / "filler", std::ios::binary | std::ios::app);
    const std::vector<char> block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
}

void TmpfsFolder::fillInodes()
{
    for (int n = 0;; ++n) {
        std::ofstream empty(path_ / ("empty" + std::to_string(n)));
        if (!empty) {
            return;
        }
    }
}

PermissionBitsEnforced::PermissionBitsEnforced() : effective_(currentCapabilities().data[0].effective)
{
    if (!setEffective(effective_ & ~kPassPermissionBits)) {
        fail("capset");
    }
}

void TmpfsFolder::remountWritable()
{
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT, options_.c_str()) != 0) {
        fail("remount writable " + path_.string());
    }
}

// Only gives back what the constructor took; it cannot fail where that succeeded.
PermissionBitsEnforced::~PermissionBitsEnforced() { setEffective(effective_); }

}  // namespace vex::reliability
