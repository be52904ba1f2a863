#pragma once

#include <array>
#include <exception>
#include <string>
#include <string_view>

namespace qx {

/// The calling thread's return addresses. Taking them is cheap; they get their names only in ToString.
class StackTrace {
public:
    static StackTrace Capture();
    std::string ToString() const;

private:
    std::array<void*, 24> frames{};
    int depth = 0;
};

/// The base of every error that the client raises.
class Exception : public std::exception {
public:
    explicit Exception(std::string message = "An error occurred.");

    virtual const char* Kind() const { return "System.Exception"; }
    const char* what() const noexcept override { return message.c_str(); }
    const std::string& Message() const { return message; }
    virtual std::string Trace() const { return trace.ToString(); }

private:
    std::string message;
    StackTrace trace;
};

/// Declares one more kind of error.
// NOLINTBEGIN(bugprone-macro-parentheses): a class name cannot stand in parentheses
#define QX_EXCEPTION(Name, Base, path, defaultMessage)                                                                 \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        explicit Name(std::string message = defaultMessage) : Base(std::move(message)) {}                              \
        const char* Kind() const override {                                                                            \
            return path;                                                                                               \
        }                                                                                                              \
    }
// NOLINTEND(bugprone-macro-parentheses)

QX_EXCEPTION(ArgumentException, Exception, "System.ArgumentException", "The argument is not valid.");
QX_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "System.ArgumentOutOfRangeException",
             "The argument is out of range.");
QX_EXCEPTION(NullReferenceException, Exception, "System.NullReferenceException", "The reference is empty.");
QX_EXCEPTION(IndexOutOfRangeException, Exception, "System.IndexOutOfRangeException", "The index is out of range.");
QX_EXCEPTION(KeyNotFoundException, Exception, "System.KeyNotFoundException", "The key is not in the dictionary.");
QX_EXCEPTION(InvalidCastException, Exception, "System.InvalidCastException", "The cast is not valid.");
QX_EXCEPTION(InvalidOperationException, Exception, "System.InvalidOperationException", "The operation is not valid.");
QX_EXCEPTION(ObjectDisposedException, InvalidOperationException, "System.ObjectDisposedException",
             "The object has been disposed.");
QX_EXCEPTION(WebException, InvalidOperationException, "System.Net.WebException", "The request failed.");
QX_EXCEPTION(SocketException, Exception, "System.Net.SocketException", "The socket failed.");
QX_EXCEPTION(FormatException, Exception, "System.FormatException", "The text is not in a valid format.");
QX_EXCEPTION(OverflowException, Exception, "System.OverflowException", "The number is too large or too small.");
QX_EXCEPTION(DivideByZeroException, Exception, "System.DivideByZeroException", "Division by zero.");
QX_EXCEPTION(OutOfMemoryException, Exception, "System.OutOfMemoryException", "That much memory cannot be had.");
QX_EXCEPTION(TimeoutException, Exception, "System.TimeoutException", "The operation has timed out.");
QX_EXCEPTION(NotImplementedException, Exception, "System.NotImplementedException", "Not implemented.");
QX_EXCEPTION(NotSupportedException, Exception, "System.NotSupportedException", "The operation is not supported.");
QX_EXCEPTION(IOException, Exception, "System.IO.IOException", "Input or output failed.");
QX_EXCEPTION(EndOfStreamException, IOException, "System.IO.EndOfStreamException", "The data ends too early.");
QX_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException", "The file does not exist.");
QX_EXCEPTION(DirectoryNotFoundException, IOException, "System.IO.DirectoryNotFoundException",
             "The folder does not exist.");

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string_view parameter);
    const char* Kind() const override { return "System.ArgumentNullException"; }
};

/// These also take errors of the standard library, which have no trace.
std::string KindOf(const std::exception& error);
std::string TraceOf(const std::exception& error);
/// "<kind>: <message>", and the trace on the following lines.
std::string FullText(const std::exception& error);

[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowIndexOutOfRange(long long index, size_t count);

/// Raises before a recursion can overrun the thread's stack, or when guards are nested a thousand deep. All guards of
/// a thread share that count, so recursions that run through each other (or through scripts) are bounded too.
class RecursionGuard {
public:
    RecursionGuard();
    ~RecursionGuard();
    RecursionGuard(const RecursionGuard&) = delete;
    RecursionGuard& operator=(const RecursionGuard&) = delete;
};

}
