// A file system of a megabyte, for tests of what a full disk does.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Corvantis::Tessary {

/// A small file system of its own at `disk`. One who may not mount gets it in a user namespace, where they may.
inline bool MountSmallDisk(const std::filesystem::path& disk) {
    const auto mountIt = [&] { return mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0; };
    if (mountIt())
        return true;
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << user << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << group << " 1";
    return mountIt();
}

/// Writes `file` until its disk has no byte left, and answers it open, so that shortening it makes room again.
inline int FillDisk(const std::filesystem::path& file) {
    const int ballast = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string block(4096, 'x');
    for (const std::size_t size : {block.size(), std::size_t(1)})
        while (write(ballast, block.data(), size) > 0) {
        }
    return ballast;
}

} // namespace Corvantis::Tessary
