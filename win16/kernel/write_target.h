// Where a write to a file lands when the name is a symbolic link: at the end of the chain of links, so that a
// link (into a dotfiles repository, say) stays a link and the file it names gets the new text. On Windows a
// write lands at the name itself (write_target_win32.cpp).
#pragma once

#include <optional>
#include <string>

namespace win16 {

struct WriteTarget {
    std::string dir;  // the directory that holds the file: its replacement is made and renamed there
    std::string name;  // the file's name in it
    std::string Path() const { return dir + "/" + name; }
};

// dir/name itself when it is not a symbolic link (or does not exist), else the file at the end of its chain
// of links, which need not exist (a dangling link: the write creates the file it names). A relative link
// target counts from the link's own directory, as the kernel reads it. nullopt, and nothing may be written,
// for a chain of more than 40 links (a loop), a link that names a directory, or a link owned by someone other
// than the effective user and root: a process must not be steered by another user's link into writing
// wherever it points (the kernel's protected-symlinks rule, which holds only in sticky directories).
std::optional<WriteTarget> ResolveWriteTarget(const std::string& dir, const std::string& name);

}  // namespace win16
