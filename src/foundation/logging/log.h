#pragma once

#include "foundation/logging/glog.h"

#include <fmt/format.h>

/// GLog for host code: the text is formatted only when its level is on.
namespace qx::Log {

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    if (GLog::IsLogInfoEnabled())
        GLog::LogInfo(fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    if (GLog::IsLogWarningEnabled())
        GLog::LogWarning(fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    if (GLog::IsLogErrorEnabled())
        GLog::LogError(fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Exception(fmt::format_string<Args...> format, Args&&... args) {
    if (GLog::IsLogErrorEnabled())
        GLog::LogException(fmt::format(format, std::forward<Args>(args)...));
}

inline void Exception(const std::exception& error) {
    if (GLog::IsLogErrorEnabled())
        GLog::LogException(FullText(error));
}

/// The work's result; when it raises, the error is logged and the result is zero, false or empty.
template <class Work>
auto Failures(const Work& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        Exception(error);
        return decltype(work())();
    }
}

}
