#pragma once

// The room server (server/, Node) as a child process, for the network backend's
// tests and benchmarks. Under CTest a fixture starts one server for every test
// and names its port file in MORV_ROOM_SERVER_PORT_FILE; a test binary run by
// hand starts its own on first use instead. Either way it listens on a free
// loopback port.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace RoomTest {

class RoomServerProcess {
public:
    /// The server folder: MORV_ROOM_SERVER_DIR (the test runner sets it to the server/ of the source tree
    /// the build was configured from), else the "server" folder found upwards from this executable.
    static std::filesystem::path ServerDir() {
        if (const char* dir = std::getenv("MORV_ROOM_SERVER_DIR")) return dir;
        std::error_code ec;
        std::filesystem::path at = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
        for (; !at.empty() && at != at.root_path(); at = at.parent_path())
            if (std::filesystem::exists(at / "server" / "src" / "main.js")) return at / "server";
        return {};
    }

    /// A server on a free loopback port with the extra options (see server/src/main.js);
    /// null with the reason in error when it did not come up. It stops when this
    /// object goes, and by itself when this process dies.
    static std::unique_ptr<RoomServerProcess> Start(const std::vector<std::string>& extraArgs, std::string& error) {
        const std::filesystem::path dir = ServerDir();
        if (dir.empty()) {
            error = "the room server's folder was not found (set MORV_ROOM_SERVER_DIR)";
            return nullptr;
        }
        if (!std::filesystem::exists(dir / "node_modules")) {
            error = "the room server's packages are missing: run scripts/install-deps.sh (npm ci in server/)";
            return nullptr;
        }
        auto process = std::unique_ptr<RoomServerProcess>(new RoomServerProcess());
        char pattern[] = "/tmp/morv-room-server-XXXXXX";
        if (!mkdtemp(pattern)) {
            error = "no temporary folder for the room server";
            return nullptr;
        }
        process->folder = pattern;
        const std::string portFile = (process->folder / "port").string();
        const std::string logFile = (process->folder / "server.log").string();
        // Every test client comes from this machine's one address: the per-address limits are set out of the way.
        std::vector<std::string> args = {"node", (dir / "src" / "main.js").string(), "--port", "0", "--port-file", portFile,
                                         "--parent-pid", std::to_string(getpid()), "--requests-per-second", "100000",
                                         "--rooms-per-minute", "100000", "--rooms-per-address", "100000"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        const int failed = posix_spawnp(&process->pid, "node", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            process->pid = 0;
            error = "node could not be started: " + std::string(std::strerror(failed));
            return nullptr;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(process->pid, &status, WNOHANG) == process->pid) {
                process->pid = 0;
                error = "the room server stopped at once; its log is " + logFile;
                return nullptr;
            }
            if (const int port = ReadPort(portFile)) {
                process->port = static_cast<std::uint16_t>(port);
                return process;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        error = "the room server did not start listening; its log is " + logFile;
        return nullptr;
    }

    ~RoomServerProcess() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (waitpid(pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    kill(pid, SIGKILL);
                    waitpid(pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

    std::uint16_t Port() const { return port; }

    /// The port a port file names; 0 when it names none.
    static int ReadPort(const std::string& path) {
        std::ifstream in(path);
        int port = 0;
        if (!(in >> port) || port <= 0 || port > 65535) return 0;
        return port;
    }

private:
    RoomServerProcess() = default;
    pid_t pid = 0;
    std::uint16_t port = 0;
    std::filesystem::path folder;
};

/// The port of the server this process's tests share: the fixture's, or one
/// started on first use. 0 with the reason in error when there is none.
inline std::uint16_t SharedRoomServerPort(std::string& error) {
    if (const char* file = std::getenv("MORV_ROOM_SERVER_PORT_FILE")) {
        const int port = RoomServerProcess::ReadPort(file);
        if (port == 0) error = std::string("the room server fixture left no port in ") + file;
        return static_cast<std::uint16_t>(port);
    }
    static std::string startError;
    static std::unique_ptr<RoomServerProcess> own = RoomServerProcess::Start({"--quiet"}, startError);
    error = startError;
    return own ? own->Port() : 0;
}

/// The ports a file names, one a line.
inline std::vector<std::uint16_t> ReadPorts(const std::string& file) {
    std::vector<std::uint16_t> ports;
    std::ifstream in(file);
    int port = 0;
    while (in >> port)
        if (port > 0 && port <= 65535) ports.push_back(static_cast<std::uint16_t>(port));
    return ports;
}

/// The ports of a service of several processes sharing Redis: the fixture's
/// (MORV_ROOM_CLUSTER_PORTS_FILE, one port a line), or one of three processes
/// started on first use and stopped when this process ends. Empty with the reason
/// in error when there is none.
inline std::vector<std::uint16_t> SharedRoomClusterPorts(std::string& error) {
    if (const char* file = std::getenv("MORV_ROOM_CLUSTER_PORTS_FILE")) {
        std::vector<std::uint16_t> ports = ReadPorts(file);
        if (ports.empty()) error = std::string("the room service fixture left no ports in ") + file;
        return ports;
    }
    struct Own {
        std::filesystem::path folder;
        std::vector<std::uint16_t> ports;
        std::string error;
        Own() {
            const std::filesystem::path dir = RoomServerProcess::ServerDir();
            if (dir.empty()) {
                error = "the room server's folder was not found (set MORV_ROOM_SERVER_DIR)";
                return;
            }
            char pattern[] = "/tmp/morv-room-cluster-XXXXXX";
            if (!mkdtemp(pattern)) {
                error = "no temporary folder for the room service";
                return;
            }
            folder = pattern;
            const std::string command = "node '" + (dir / "scripts" / "fixture.js").string() + "' start '" + folder.string() +
                                        "' --processes 3 -- --quiet > '" + (folder / "fixture.log").string() + "' 2>&1";
            if (std::system(command.c_str()) != 0) {
                error = "the room service did not start; see " + (folder / "fixture.log").string();
                return;
            }
            ports = ReadPorts((folder / "ports").string());
        }
        ~Own() {
            if (folder.empty()) return;
            const std::filesystem::path dir = RoomServerProcess::ServerDir();
            const std::string command = "node '" + (dir / "scripts" / "fixture.js").string() + "' stop '" + folder.string() + "' > /dev/null 2>&1";
            [[maybe_unused]] const int ignored = std::system(command.c_str());
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };
    static Own own;
    error = own.error;
    return own.ports;
}

} // namespace RoomTest
