#include "social/chat/time_labels.h"

#include "foundation/language/language_converter.h"

namespace qx::ChatUI {

namespace {

constexpr int64_t ticksPerDay = DateTime::TicksPerSecond * 24 * 60 * 60;

std::string NamedDayLabel(const std::string& dayKey, DateTime time) {
    return LanguageConverter::GetLangValue(dayKey) + time.ToString(LanguageConverter::GetLangValue("time_format"));
}

}

std::string ClockLabel(DateTime time) {
    return time.ToString("HH:mm");
}

std::string TimeLineLabel(DateTime time, DateTime now) {
    switch (now.Ticks / ticksPerDay - time.Ticks / ticksPerDay) {
    case 0:
        return ClockLabel(time);
    case 1:
        return NamedDayLabel("yesterday", time);
    case 2:
        return NamedDayLabel("the_day_before_yesterday", time);
    default:
        return time.ToString("yyyy/MM/dd");
    }
}

}
