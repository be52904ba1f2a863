/*
 * Provides loopback servers and ports for tests of network clients. Each port is chosen by the
 * system at bind time and read back, so that tests need no fixed numbers. ScriptedPeer accepts on
 * one thread and runs its script on another for each connection, with a mutex guarding the list of
 * open descriptors. Nginx instead reserves two ports through IdlePort and has a child process
 * listen on them.
 */
#include "support/peers.h"

#include <fmt/format.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qx::Testing {

namespace {

// A proxy named in the environment must not get requests for loopback.
[[maybe_unused]] const int isProxyBypassed = setenv("no_proxy", "*", 1);

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

int NewSocket() {
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// Binds to port 0, for which the system picks a free port, and returns the number it picked.
int BindAnyPort(int descriptor) {
    const int on = 1;
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof(address);
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), size) != 0)
        throw IOException("No port is free.");
    // Set only after the bind, so that the system does not pick a port that another such socket
    // holds. From here on, another socket with the same option can bind this port as long as this
    // one does not listen, which is how nginx gets it.
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

bool Connect(int descriptor, int port) {
    const sockaddr_in address = Loopback(port);
    return connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

bool Answers(int port) {
    const int descriptor = NewSocket();
    const bool isConnected = Connect(descriptor, port);
    close(descriptor);
    return isConnected;
}

}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a client that has gone
// into an error, which ends the loop quietly, where SIGPIPE would end the test process.
void PeerConnection::Send(std::string_view data) const {
    for (ssize_t count = 0; !data.empty() && (count = send(descriptor, data.data(), data.size(), MSG_NOSIGNAL)) > 0;)
        data.remove_prefix(count);
}

std::string PeerConnection::Receive(size_t count) const {
    std::string data;
    std::array<char, 65536> chunk;
    for (ssize_t got = 0; data.size() < count &&
                          (got = recv(descriptor, chunk.data(), std::min(chunk.size(), count - data.size()), 0)) > 0;)
        data.append(chunk.data(), got);
    return data;
}

// Reads the header one byte at a time, so as to take nothing beyond the blank line that ends it.
std::string PeerConnection::ReceiveRequest() const {
    std::string request;
    for (std::string next; !request.ends_with("\r\n\r\n") && !(next = Receive(1)).empty();)
        request += next;
    // The name with its colon and space is 16 characters long, and stoul stops at the line's end:
    // "Content-Length: 5\r\n" makes it read 5 more bytes.
    const size_t length = request.find("Content-Length: ");
    return length == std::string::npos ? request : request + Receive(std::stoul(request.substr(length + 16)));
}

// Lingering for zero seconds makes the later close drop unsent data and send a reset. The
// descriptor stays open until the script returns.
void PeerConnection::Abort() const {
    const linger atOnce{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &atOnce, sizeof(atOnce));
}

ScriptedPeer::ScriptedPeer(std::function<void(const PeerConnection&)> script)
    : listener(NewSocket()), port(BindAnyPort(listener)) {
    // Listening before the thread starts lets clients connect as soon as the constructor returns.
    listen(listener, SOMAXCONN);
    acceptor = std::thread([this, script = std::move(script)] { Accept(script); });
}

// The shutdown makes the blocked accept4 fail, which ends the acceptor's loop. The listener is
// closed only after the join, so that its number cannot be reused while the thread still uses it.
ScriptedPeer::~ScriptedPeer() {
    shutdown(listener, SHUT_RDWR);
    acceptor.join();
    close(listener);
}

std::string ScriptedPeer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port, path);
}

// Connections share one script object and may run it at the same time, so whatever it captures
// must allow for that.
void ScriptedPeer::Accept(const std::function<void(const PeerConnection&)>& script) {
    std::vector<std::jthread> scripts;
    for (int descriptor = 0; (descriptor = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const std::lock_guard lock(mutex);
        open.push_back(descriptor);
        scripts.emplace_back([this, descriptor, &script] {
            script(PeerConnection(descriptor));
            // Erasing and closing under one lock keeps the shutdown loop below from reaching a
            // descriptor whose number has been reused.
            const std::lock_guard closing(mutex);
            std::erase(open, descriptor);
            close(descriptor);
        });
    }
    // Shutting the connections down wakes scripts blocked in Receive. This lock is declared after
    // `scripts`, so it is released before the threads are joined; they need the mutex to finish.
    const std::lock_guard lock(mutex);
    for (const int descriptor : open)
        shutdown(descriptor, SHUT_RDWR);
}

// Bound but not listening, the port refuses connections.
IdlePort::IdlePort() : descriptors{NewSocket()}, port(BindAnyPort(descriptors[0])) {}

IdlePort::~IdlePort() {
    for (const int descriptor : descriptors)
        close(descriptor);
}

void IdlePort::Jam() {
    // With its one waiting place taken, the port ignores further attempts.
    listen(descriptors[0], 0);
    Connect(descriptors.emplace_back(NewSocket()), port);
}

// A second listen on the same socket only raises its backlog, so waiting attempts can get through
// when they are retried.
void IdlePort::Unjam() {
    listen(descriptors[0], SOMAXCONN);
}

// Doubled braces in the configuration are fmt's escapes for single ones. Without a daemon or a
// master process, the server is the very child that Process signals and waits for.
Nginx::Nginx() : folder(ScratchFolder() / fmt::format("nginx-{}", static_cast<void*>(this))) {
    std::filesystem::create_directories(Root());
    RunCommand({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-subj", "/CN=127.0.0.1", "-keyout", folder / "key.pem", "-out", folder / "cert.pem"});
    WriteFile(folder / "nginx.conf", fmt::format(R"(
        daemon off; master_process off; pid nginx.pid; events {{}}
        http {{
            access_log off; sendfile on; types {{ text/plain txt; }} default_type application/octet-stream;
            gzip on; gzip_types text/plain; gzip_min_length 1;
            client_body_temp_path tmp; proxy_temp_path tmp; fastcgi_temp_path tmp; uwsgi_temp_path tmp; scgi_temp_path tmp;
            server {{
                listen 127.0.0.1:{}; listen 127.0.0.1:{} ssl; root www;
                ssl_certificate cert.pem; ssl_certificate_key key.pem;
            }}
        }})",
                                                 plain.Port(), secure.Port()));
    process.emplace(std::vector<std::string>{"/usr/sbin/nginx", "-p", folder, "-c", "nginx.conf", "-e", "stderr"});
    // The child starts listening some time after it is spawned, so both ports are tried until they
    // accept.
    if (!Eventually([this] { return Answers(plain.Port()) && Answers(secure.Port()); }))
        throw IOException("nginx did not start: " + process->Output());
}

std::string Nginx::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", plain.Port(), path);
}

std::string Nginx::SecureUrl(std::string_view path) const {
    return fmt::format("https://127.0.0.1:{}{}", secure.Port(), path);
}

}
