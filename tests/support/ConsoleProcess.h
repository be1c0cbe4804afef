#pragma once
// The game's console in a process of its own, spoken to over pipes: one command, one answer.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// Killed when it goes out of scope. Reads block until an answer or the end of the process, so how fast
// the machine is never matters; a process that hangs is left to the test runner's timeout.
class ConsoleProcess {
public:
    // `args` after the program's own path; `extraEnv` as "NAME=value" before the inherited environment.
    ConsoleProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv = {})
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0)
            return;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (int fd : {in[0], in[1], out[0], out[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> argStrings{program};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<std::string> envStrings(extraEnv);
        for (char** entry = environ; *entry; ++entry)
            envStrings.emplace_back(*entry);
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& arg : argStrings)
            argv.push_back(arg.data());
        for (std::string& entry : envStrings)
            envp.push_back(entry.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
        signal(SIGPIPE, SIG_IGN);
    }
    ~ConsoleProcess()
    {
        kill(SIGKILL);
        close(in_);
        close(out_);
    }
    ConsoleProcess(const ConsoleProcess&) = delete;
    ConsoleProcess& operator=(const ConsoleProcess&) = delete;

    // One command and its answer; empty when the process ended instead of answering.
    std::string ask(const std::string& command)
    {
        const std::string line = command + "\n";
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return {};
        std::string::size_type end;
        while ((end = buffer_.find('\n')) == std::string::npos) {
            char chunk[4096];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0)
                return {};
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
        std::string answer = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return answer;
    }

    // Runs game time until the start-up cover is gone (it waits for the data and the time service, which
    // answer from other threads); false when it never goes.
    bool waitForStart()
    {
        for (int tries = 0; tries < 2000; ++tries) {
            if (ask("advance 0.5").empty())
                return false;
            const std::string cover = ask("get Canvas/object_Intro");
            if (cover.empty())
                return false;
            if (cover.find("\"active\":true") == std::string::npos)
                return true;
        }
        return false;
    }

    // Sends `signal` and returns how it ended.
    int kill(int signal)
    {
        if (pid_ > 0)
            ::kill(pid_, signal);
        return wait();
    }
    // How it ended: its exit code, 128 + the signal that ended it, or -1.
    int wait()
    {
        if (pid_ <= 0)
            return status_;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};
