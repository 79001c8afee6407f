#include "testsupport/Command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace testsupport {

namespace {

// Both ends of a pipe, closed when they go out of scope.
struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void Close(int end)
    {
        if (fd[end] >= 0)
            ::close(fd[end]);
        fd[end] = -1;
    }
    ~Pipe()
    {
        Close(0);
        Close(1);
    }
};

// Feeds input to the program and collects its output until both are done.
void Exchange(Pipe& in, Pipe& out, const std::string& input, std::string& output)
{
    size_t written = 0;
    if (input.empty())
        in.Close(1);
    char buf[65536];
    while (out.fd[0] >= 0) {
        pollfd fds[2] = {{out.fd[0], POLLIN, 0}, {in.fd[1], POLLOUT, 0}};
        const nfds_t n = in.fd[1] >= 0 ? 2 : 1;
        if (::poll(fds, n, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (n == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t w = ::write(in.fd[1], input.data() + written, input.size() - written);
            if (w > 0)
                written += size_t(w);
            if (w < 0 || written == input.size())
                in.Close(1);
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            const ssize_t r = ::read(out.fd[0], buf, sizeof buf);
            if (r > 0)
                output.append(buf, size_t(r));
            else if (r == 0 || errno != EINTR)
                out.Close(0);
        }
    }
}

} // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, const CommandOptions& options)
{
    CommandResult result;
    if (argv.empty())
        return result;
    Pipe in, out;
    if (!in.Open() || !out.Open())
        return result;
    // A program that stops reading its input must not end the test.
    ::signal(SIGPIPE, SIG_IGN);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    if (options.errors == Errors::Merge)
        posix_spawn_file_actions_adddup2(&actions, out.fd[1], 2);
    else if (options.errors == Errors::Discard)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!options.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());

    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    in.Close(0);
    out.Close(1);
    if (rc != 0)
        return result;

    Exchange(in, out, options.input, result.output);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

CommandResult RunCommand(const std::vector<std::string>& argv, Errors errors)
{
    CommandOptions options;
    options.errors = errors;
    return RunCommand(argv, options);
}

} // namespace testsupport
