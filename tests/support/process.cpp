/*
 * Starts other programs and collects their exit status and output. Output goes to a numbered file
 * in the scratch folder, so a child cannot block on a full pipe and its text can be read while it
 * runs. An `id` of 0 means that the child has been reaped, after which `endStatus` holds its
 * result.
 */
#include "support/process.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qx::Testing {

Process::Process(const std::vector<std::string>& command) {
    static int count = 0;
    outputFile = ScratchFolder() / fmt::format("output-{}.txt", ++count);
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw IOException("Cannot start " + command[0]);
}

Process::~Process() {
    if (id != 0) {
        Signal(SIGTERM);
        Wait();
    }
}

void Process::Signal(int number) const {
    // Once it has been waited for, its number may be another's, and 0 would be this test's own group.
    if (id != 0)
        kill(id, number);
}

namespace {

// Follows the shell's convention: exit code 3 stays 3, and an end by SIGTERM, signal 15, gives
// 143.
int StatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}

Finished Process::Wait() {
    if (id != 0) {
        int status = 0;
        TEMP_FAILURE_RETRY(waitpid(id, &status, 0));
        id = 0;
        endStatus = StatusOf(status);
    }
    return {endStatus, Output()};
}

bool Process::HasEnded() {
    int status = 0;
    // WNOHANG returns 0 while the child still runs, so only a result equal to `id` means that it
    // was reaped.
    if (id != 0 && TEMP_FAILURE_RETRY(waitpid(id, &status, WNOHANG)) == id) {
        id = 0;
        endStatus = StatusOf(status);
    }
    return id == 0;
}

}
