#pragma once
// The real time service (tools/timeserver) as a child process on a free loopback port, ended with the object.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

class TimeServiceProcess {
public:
    // The service's clock starts at `clock` ("YYYY-MM-DD HH:MM:SS") and runs on from there.
    explicit TimeServiceProcess(const std::string& clock) : TimeServiceProcess(std::vector<std::string>{"--clock", clock}) {}
    // The service started with these arguments after the program's name.
    explicit TimeServiceProcess(std::vector<std::string> args)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        args.insert(args.begin(), PROGRAM);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        port_ = readPort(out[0]);
        close(out[0]);
    }
    ~TimeServiceProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    TimeServiceProcess(const TimeServiceProcess&) = delete;
    TimeServiceProcess& operator=(const TimeServiceProcess&) = delete;

    // Empty when the service did not start listening.
    std::string url() const { return port_.empty() ? std::string{} : "http://127.0.0.1:" + port_; }
    // 0 when the service did not start listening.
    int port() const { return port_.empty() ? 0 : std::stoi(port_); }
    // Waits for the service to end by itself (one that refused its arguments) and gives its exit code.
    int exitCode()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static constexpr const char* PROGRAM = DF_TOOLS_DIR "/timeserver/timeserver";

    // The port from its first line, "listening on PORT". Reads block until the line or the end of the
    // process, so the machine's speed never matters; a service that hangs is left to the runner's timeout.
    static std::string readPort(int fd)
    {
        std::string text;
        while (text.find('\n') == std::string::npos) {
            char chunk[256];
            const ssize_t got = read(fd, chunk, sizeof chunk);
            if (got <= 0)
                break;
            text.append(chunk, static_cast<std::size_t>(got));
        }
        const std::string prefix = "listening on ";
        if (text.rfind(prefix, 0) != 0 || text.find('\n') == std::string::npos)
            return {};
        return text.substr(prefix.size(), text.find('\n') - prefix.size());
    }

    pid_t pid_ = -1;
    std::string port_;
};
