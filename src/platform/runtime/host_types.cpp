/*
 * Turns clock readings into dates and text, and keeps raised errors as objects. A DateTime carries
 * no zone: Now adds the local offset to its ticks once, and ToString then breaks them down as they
 * stand. ExceptionObject holds the raised error itself and raises it again whenever it has to look
 * inside.
 */
#include "platform/runtime/host_types.h"

#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace qx::System {

namespace {

constexpr int64_t unixEpochSeconds = 62'135'596'800;
constexpr int64_t lastUnixSecond = 253'402'300'799;

int64_t UnixTicksNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<std::string> DateField(char letter, size_t width, const std::tm& time, int64_t fraction) {
    const auto padded = [&](int number) { return fmt::format("{:0{}}", number, width); };
    switch (letter) {
    case 'y':
        return padded(width <= 2 ? (time.tm_year + 1900) % 100 : time.tm_year + 1900);
    case 'M':
        return padded(time.tm_mon + 1);
    case 'd':
        return padded(time.tm_mday);
    case 'H':
        return padded(time.tm_hour);
    case 'h':
        // Maps 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1 = 1.
        return padded((time.tm_hour + 11) % 12 + 1);
    case 'm':
        return padded(time.tm_min);
    case 's':
        return padded(time.tm_sec);
    case 'f':
        // Cuts the seven digits instead of rounding: 1234567 with width 3 gives 123, and a width
        // above 7 still gives seven digits.
        return fmt::format("{:07}", fraction).substr(0, width);
    default:
        return std::nullopt;
    }
}

}

std::string Decimal::ToString() const {
    return Strings::FromDouble(value);
}

DateTime DateTime::Now() {
    const int64_t ticks = UnixTicksNow();
    // FromUnixSeconds works in whole seconds, so the fraction is added back here.
    return DateTime(FromUnixSeconds(ticks / TicksPerSecond).Ticks + ticks % TicksPerSecond);
}

DateTime DateTime::UtcNow() {
    return DateTime(UnixTicksNow() + unixEpochSeconds * TicksPerSecond);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Without the clamp, a huge count would overflow the multiplication into ticks below.
    const std::time_t clamped = std::clamp(seconds, -unixEpochSeconds, lastUnixSecond);
    std::tm local{};
    localtime_r(&clamped, &local);
    return DateTime((clamped + local.tm_gmtoff + unixEpochSeconds) * TicksPerSecond);
}

std::string DateTime::ToString() const {
    return ToString("yyyy-MM-dd HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const {
    const int64_t ticks = std::max<int64_t>(Ticks, 0);
    // Ticks already hold any local offset, so gmtime_r must break them down; localtime_r would add
    // the offset a second time.
    const std::time_t seconds = ticks / TicksPerSecond - unixEpochSeconds;
    std::tm time{};
    gmtime_r(&seconds, &time);
    std::string text;
    while (!format.empty()) {
        const std::string_view run = format.substr(0, format.find_first_not_of(format[0]));
        text += DateField(run[0], run.size(), time, ticks % TicksPerSecond).value_or(std::string(run));
        format.remove_prefix(run.size());
    }
    return text;
}

ExceptionObject::ExceptionObject(std::string message)
    : ExceptionObject(std::make_exception_ptr(Exception(std::move(message)))) {}

// NOLINTNEXTLINE(bugprone-throw-keyword-missing): it holds the error, which it does not raise
ExceptionObject::ExceptionObject(const std::exception_ptr& error) : error(error) {
    // Raising the exception_ptr is the way to reach its error, so kind and message are read once
    // here. The pointer must hold an error derived from std::exception; another type would leave
    // the constructor.
    try {
        Rethrow();
    } catch (const std::exception& raised) {
        kind = KindOf(raised);
        message = raised.what();
    }
}

std::string ExceptionObject::StackTrace() const {
    try {
        Rethrow();
    } catch (const std::exception& raised) {
        return TraceOf(raised);
    }
}

std::string ExceptionObject::ToString() const {
    try {
        Rethrow();
    } catch (const std::exception& raised) {
        return FullText(raised);
    }
}

}
