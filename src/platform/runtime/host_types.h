#pragma once

#include "platform/runtime/value.h"

namespace qx::System {

/// A number that scripts and conversions tell apart from a double. It has a double's precision.
struct REFLECT Decimal {
    Decimal() = default;
    explicit Decimal(double value) : value(value) {}

    std::string ToString() const;
    friend bool operator==(Decimal, Decimal) = default;

    HIDDEN double value = 0;
};

/// A point in time without a zone, in ticks of 100 ns since the start of the year 1.
struct REFLECT DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;

    DateTime() = default;
    explicit DateTime(int64_t ticks) : Ticks(ticks) {}

    /// Local wall-clock time.
    PROPERTY static DateTime Now();
    PROPERTY static DateTime UtcNow();
    /// The local time of a count of seconds since 1970.
    static DateTime FromUnixSeconds(int64_t seconds);

    /// "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    /// Runs of y, M, d, H, h (12 hours), m, s and f (fractions) become that many digits; the rest is copied.
    std::string ToString(std::string_view format) const;
    friend bool operator==(DateTime, DateTime) = default;

    int64_t Ticks = 0;
};

/// A raised error as an object, so that it can be logged or pass through a script and be raised again as itself.
class REFLECT NAMED("System.Exception") ExceptionObject final : public Object {
public:
    explicit ExceptionObject(std::string message);
    HIDDEN explicit ExceptionObject(const std::exception_ptr& error);

    PROPERTY const std::string& Kind() const { return kind; }
    PROPERTY const std::string& Message() const { return message; }
    PROPERTY std::string StackTrace() const;
    HIDDEN [[noreturn]] void Rethrow() const { std::rethrow_exception(error); }

    std::string ToString() const override;

private:
    std::exception_ptr error;
    std::string kind;
    std::string message;
};

class REFLECT IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}

namespace qx {
using System::DateTime;
using System::Decimal;
using System::ExceptionObject;
using System::IDisposable;
}
