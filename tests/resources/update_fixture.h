#pragma once

#include "platform/engine/scene/routine_steps.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/resources_content.h"

namespace qx::Testing {

/// Files of the update folder, and the reports of a routine.
struct UpdateFixture : testing::Test {
    static std::filesystem::path At(const std::string& path) { return ScratchFolder() / "data" / path; }
    static void Put(const ContentFiles& files) {
        for (const auto& [path, content] : files)
            WriteFile(At(path), content);
    }
    /// Empties the data folder but for its log, which the log's writer thread may be writing at that moment.
    static void ClearData() {
        for (const auto& entry : std::filesystem::directory_iterator(At("")))
            if (entry.path().filename() != "log")
                remove_all(entry.path());
    }
    /// "none" for a missing file.
    static std::string Got(const std::string& path) { return is_regular_file(At(path)) ? ReadFile(At(path)) : "none"; }
    /// Steps the routine once a frame; its errors come here.
    static void Run(const Engine::Routine& routine) {
        ASSERT_TRUE(RunUntil([&] {
            const auto operation = TryCast<Engine::AsyncOperation>(routine->Current());
            return (!operation || operation->isDone()) && !routine->MoveNext();
        }));
    }

    std::vector<std::string> reports;
    ResManager::ProgressReport report = [this](const std::string& key, const Value& value) {
        reports.push_back(key + " " + value.ToString());
    };
    ConsoleCapture console;
};

}
