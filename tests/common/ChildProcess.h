#pragma once
// Runs a program as a child process for a test: its stderr is collected, a deadline stops one that
// hangs (killed, and reported as not finished), and signals can be sent to it while it runs.

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

class ChildProcess {
public:
    // Starts `program` with `args`. The signals in `blocked` are blocked in the child when it starts
    // (as a launcher might leave them).
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<int>& blocked = {}) {
        int err[2];
        if (::pipe2(err, O_CLOEXEC) != 0) {
            return;
        }
        sigset_t mask, old;
        sigemptyset(&mask);
        for (int s : blocked) {
            sigaddset(&mask, s);
        }
        ::pthread_sigmask(SIG_BLOCK, &mask, &old);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(err[1], 2);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
        ::close(err[1]);
        err_ = err[0];
        ::fcntl(err_, F_SETFL, O_NONBLOCK);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (err_ >= 0) {
            ::close(err_);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int s) const { ::kill(pid_, s); }

    // Waits up to `limit`; false when the child was still running (it is then killed).
    bool Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!finished_) {
            Drain();
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                finished_ = true;
                status_ = status;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Drain();
        return true;
    }
    // The exit status, or -1 when it did not exit on its own (killed by a signal).
    int ExitStatus() const { return finished_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    int TermSignal() const { return finished_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    const std::string& Stderr() const { return stderr_; }

private:
    void Drain() {
        char buf[4096];
        ssize_t n = 0;
        while ((n = ::read(err_, buf, sizeof buf)) > 0) {
            stderr_.append(buf, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int err_ = -1;
    bool finished_ = false;
    int status_ = 0;
    std::string stderr_;
};

} // namespace test_support
