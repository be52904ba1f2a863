#pragma once

#include "support/process.h"

#include <thread>

// The other ends of the client's connections, all on loopback.
namespace qx::Testing {

/// One accepted connection. It is closed when the script that got it returns.
class PeerConnection {
public:
    explicit PeerConnection(int descriptor) : descriptor(descriptor) {}

    void Send(std::string_view data) const;
    /// Fewer bytes when the client closes first.
    std::string Receive(size_t count) const;
    /// An HTTP request with its body.
    std::string ReceiveRequest() const;
    void WaitForClose() const { Receive(std::string::npos); }
    /// Makes the close a reset.
    void Abort() const;

private:
    int descriptor;
};

/// A server that runs a script for each connection, on a thread of its own.
class ScriptedPeer {
public:
    explicit ScriptedPeer(std::function<void(const PeerConnection&)> script);
    ~ScriptedPeer();

    int Port() const { return port; }
    std::string Url(std::string_view path = "/") const;

private:
    void Accept(const std::function<void(const PeerConnection&)>& script);

    int listener;
    int port;
    std::mutex mutex;
    std::vector<int> open;
    std::thread acceptor;
};

/// A port that refuses connections or, once jammed, lets attempts wait.
class IdlePort {
public:
    IdlePort();
    ~IdlePort();

    int Port() const { return port; }
    void Jam();
    void Unjam();

private:
    std::vector<int> descriptors;
    int port;
};

/// A real web server for the files in Root(). It also speaks TLS, with a self-signed certificate, and gzips ".txt".
class Nginx {
public:
    Nginx();

    std::filesystem::path Root() const { return folder / "www"; }
    std::string Url(std::string_view path) const;
    std::string SecureUrl(std::string_view path) const;

private:
    std::filesystem::path folder;
    // These keep other tests from being given the same ports.
    IdlePort plain;
    IdlePort secure;
    std::optional<Process> process;
};

}
