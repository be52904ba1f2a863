#pragma once

#include <string>
#include <string_view>

/// Files and folders by path. Failures raise an IOException that names the path.
namespace qx::Files {

/// False for a folder.
bool Exists(const std::string& path);
/// Everything before the last "/".
std::string FolderOf(const std::string& path);
/// With its missing parents. An empty path is the current folder.
void CreateFolder(const std::string& path);
/// A missing file is no failure; a missing folder is.
void Delete(const std::string& path);
/// Takes the place of an existing target in one step. The target is left alone unless the move can be made.
void Move(const std::string& from, const std::string& to);

std::string ReadAll(const std::string& path);
/// Writes beside the file and renames, so that it is wholly old or wholly new. Creates its folder.
void WriteAtomically(const std::string& path, std::string_view content);
/// Deletes, below `folder`, what such writes of a process that was ended in the middle of one left beside their files.
/// Call it before anything writes there; it gives how many it deleted.
int DeleteUnfinishedWrites(const std::string& folder);

/// Whether a name from outside, joined to a folder, stays inside it: not rooted, and without a ".." step.
bool StaysInside(std::string_view relativeName);

/// The path for a system call; one that a zero character would cut short raises.
const char* SystemPath(const std::string& path);
[[noreturn]] void ThrowError(int errorNumber, const std::string& path);

}
