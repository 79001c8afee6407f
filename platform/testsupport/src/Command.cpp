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

// Reads what there is on the pipe into text; closes it at its end.
void Drain(Pipe& pipe, std::string& text)
{
    char buf[65536];
    const ssize_t r = ::read(pipe.fd[0], buf, sizeof buf);
    if (r > 0)
        text.append(buf, size_t(r));
    else if (r == 0 || errno != EINTR)
        pipe.Close(0);
}

// Feeds input to the program and collects its output (and its errors, when
// they have a pipe of their own) until all of them are done. poll passes over
// the closed ones (negative descriptors).
void Exchange(Pipe& in, Pipe& out, Pipe& err, const std::string& input, CommandResult& result)
{
    size_t written = 0;
    if (input.empty())
        in.Close(1);
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        pollfd fds[3] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}, {in.fd[1], POLLOUT, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            const ssize_t w = ::write(in.fd[1], input.data() + written, input.size() - written);
            if (w > 0)
                written += size_t(w);
            if (w < 0 || written == input.size())
                in.Close(1);
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP))
            Drain(out, result.output);
        if (fds[1].revents & (POLLIN | POLLERR | POLLHUP))
            Drain(err, result.errors);
    }
}

// The test's environment with the given NAME=value entries set over it.
std::vector<std::string> Environment(const std::vector<std::string>& changes)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& c : changes)
            replaced = replaced || c.compare(0, name.size(), name) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), changes.begin(), changes.end());
    return env;
}

std::vector<char*> Pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> p;
    for (const std::string& s : strings)
        p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

} // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, const CommandOptions& options)
{
    CommandResult result;
    if (argv.empty())
        return result;
    Pipe in, out, err;
    if (!in.Open() || !out.Open() || (options.errors == Errors::Capture && !err.Open()))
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
    else if (options.errors == Errors::Capture)
        posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    if (!options.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());

    std::vector<char*> args = Pointers(argv);
    const std::vector<std::string> env = Environment(options.environment);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    in.Close(0);
    out.Close(1);
    err.Close(1);
    if (rc != 0)
        return result;

    Exchange(in, out, err, options.input, result);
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
