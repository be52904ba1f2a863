#pragma once

#include <string>
#include <string_view>

/// Where both script worlds find their modules. A `folder` or `file` here is relative to a "spt" folder, and a
/// folder is empty or ends in "/".
namespace qx::ScriptFiles {

/// "a/b.lua" for the module "a.b".
std::string FileOfModule(std::string_view moduleName);
/// "distribute/<flag>/".
std::string FolderOfFlag(std::string_view flag);
/// The file's place in the update folder.
std::string UpdatePathOf(std::string_view file);

/// "<update folder>/spt/<folder>?.lua".
std::string UpdatePattern(std::string_view folder);
/// UpdatePattern, ";" and the same for the streaming-assets folder.
std::string UpdateAndStreamingPatterns(std::string_view folder);

/// Copies the package's "assets/spt/<file>" to UpdatePathOf(file), which is never seen half written. False when the
/// package has no such entry. A failure is logged and tried again, and the tenth is raised. Any thread may call it.
bool Extract(const std::string& file);

}
