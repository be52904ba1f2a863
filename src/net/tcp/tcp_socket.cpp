/*
 * Wraps a non-blocking TCP socket and an eventfd, and waits on both in Await. The owning thread
 * calls BeginConnect, AwaitConnect and EndConnect in that order, then Receive and Pause. Send puts
 * bytes into unsent, tries them at once and wakes the waiting thread, which sends the rest when
 * the socket can take it. Close sets isClosed and wakes that thread too, while the descriptors
 * live until the destructor.
 */
#include "net/tcp/tcp_socket.h"

#include "foundation/logging/log.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qx::Quarrix::VantelFramework::Network {

namespace {

std::string ErrorText(int number) {
    return std::generic_category().message(number);
}

int Checked(int result) {
    if (result < 0)
        throw SocketException(ErrorText(errno));
    return result;
}

using Addresses = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

Addresses Resolve(const std::string& host, int port) {
    if (!std::in_range<uint16_t>(port))
        throw ArgumentOutOfRangeException("A port is a number from 0 to 65535.");
    const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_STREAM, .ai_protocol = IPPROTO_TCP};
    addrinfo* found = nullptr;
    // getaddrinfo returns its own error codes, not errno, so they need gai_strerror.
    if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found))
        throw SocketException(gai_strerror(error));
    return {found, freeaddrinfo};
}

}

// Non-blocking because Await reads it after each poll, also when nobody has written to it.
TcpSocket::TcpSocket() : wakeDescriptor(Checked(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))) {}

TcpSocket::~TcpSocket() {
    if (descriptor >= 0)
        close(descriptor);
    close(wakeDescriptor);
}

void TcpSocket::BeginConnect(const std::string& host, int port) {
    // Done before taking the lock: resolving can block for long, and Close must get through
    // meanwhile. If it did, no descriptor is opened and AwaitConnect returns false.
    const Addresses address = Resolve(host, port);
    const std::lock_guard lock(mutex);
    if (isClosed)
        return;
    descriptor = Checked(socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP));
    // EINPROGRESS is the normal answer of a non-blocking connect. Another error is kept for
    // EndConnect to raise.
    if (connect(descriptor, address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS)
        connectError = errno;
}

bool TcpSocket::AwaitConnect(Milliseconds limit) {
    // Writable means only that the attempt is over, well or badly; EndConnect finds out which.
    return connectError != 0 || Await(POLLOUT, limit);
}

void TcpSocket::EndConnect() {
    socklen_t size = sizeof(connectError);
    // SO_ERROR gives the outcome of the connect that ran in the background, 0 for success.
    if (connectError == 0)
        Checked(getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &connectError, &size));
    if (connectError != 0)
        throw SocketException(ErrorText(connectError));
    // Close sets isClosed under this lock, so a socket closed in the meantime cannot be marked as
    // connected.
    const std::lock_guard lock(mutex);
    isConnected = !isClosed;
}

void TcpSocket::Send(std::string_view data) {
    {
        const std::lock_guard lock(mutex);
        unsent += data;
    }
    SendQueued();
    // Makes a waiting Await look at unsent again, and so watch for POLLOUT if something was left
    // over.
    Wake();
}

size_t TcpSocket::Receive(std::span<char> buffer) {
    while (Await(POLLIN, noLimit)) {
        const ssize_t count = recv(descriptor, buffer.data(), buffer.size(), 0);
        if (count >= 0)
            return count;
        // These two mean that there is nothing to read yet, so the loop waits again.
        if (errno != EAGAIN && errno != EINTR) {
            isConnected = false;
            throw SocketException(ErrorText(errno));
        }
    }
    return 0;
}

void TcpSocket::Pause(Milliseconds duration) {
    // With no events asked for, only the time limit or Close ends the wait.
    Await(0, duration);
}

void TcpSocket::Close() {
    const std::lock_guard lock(mutex);
    isClosed = true;
    // The descriptor stays until the last user is gone, so that its number cannot come to mean another file.
    if (isConnected.exchange(false) && shutdown(descriptor, SHUT_RDWR) != 0 && errno != ENOTCONN)
        Log::Exception("socket 关闭 _clientSocket :{}", ErrorText(errno));
    Wake();
}

bool TcpSocket::Await(short events, Milliseconds limit) {
    // For noLimit this deadline means nothing, and the tests below do not use it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!isClosed) {
        // Rounded up, so that 0.3 ms left polls for 1 ms instead of spinning with a timeout of 0.
        const auto left = std::chrono::ceil<Milliseconds>(deadline - std::chrono::steady_clock::now());
        if (limit != noLimit && left.count() <= 0)
            return false;
        short wanted = events;
        if (const std::lock_guard lock(mutex); !unsent.empty())
            wanted |= POLLOUT;
        // poll skips a negative descriptor. Without that, a hang-up, which is reported even when
        // no event is wanted, would end each poll of a Pause at once.
        std::array watched{pollfd{wanted ? descriptor.load() : -1, wanted}, pollfd{wakeDescriptor, POLLIN}};
        poll(watched.data(), watched.size(), limit == noLimit ? -1 : static_cast<int>(left.count()));

        eventfd_t wakeUps = 0;
        // Sets the counter back to 0, however many wake-ups it held; otherwise the next poll would
        // return immediately.
        eventfd_read(wakeDescriptor, &wakeUps);
        // An error or hang-up counts as the event, so that the caller's next operation brings out
        // the cause.
        if (events && (watched[0].revents & (events | POLLERR | POLLHUP)))
            return !isClosed;
        SendQueued();
    }
    return false;
}

void TcpSocket::SendQueued() {
    std::unique_lock lock(mutex);
    if (unsent.empty())
        return;
    // MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE that would end the
    // process. If 60 of 100 bytes are taken, the last 40 stay queued in order.
    const ssize_t count = send(descriptor, unsent.data(), unsent.size(), MSG_NOSIGNAL);
    if (count >= 0) {
        unsent.erase(0, count);
    } else if (const int error = errno; error != EAGAIN && error != EINTR) {
        unsent.clear();
        // The receiving loop sees this and ends.
        isConnected = false;
        lock.unlock();
        Log::Exception("send msg exception:{}", ErrorText(error));
    }
}

void TcpSocket::Wake() const {
    // The counter keeps the signal, so a wake-up that comes just before poll is not lost.
    eventfd_write(wakeDescriptor, 1);
}

}
