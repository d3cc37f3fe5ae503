/*
 * Runs numbered jobs pinned to cores and collects the string each returns. With one worker they
 * run in turn inside this process; with more, each job gets a forked child that sends its string
 * through a pipe while the parent polls, appends and reaps. A core leaves freeCores when a child
 * starts and returns when it is reaped, so two running children do not share one. A forked job's
 * changes to memory stay in the child, and a job that fails there leaves its result empty.
 */
#include "cmd/orvanta-track/PinnedWorkers.h"

#include "engine/diag/Log.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace orv::track {
namespace {

// Pid 0 means the caller. A failure is only logged, and the job still runs, unpinned.
void PinTo(int core) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) Log::Warning("orvanta-track: cannot pin to core ", core);
}

// A write may take only part of the bytes, so this resumes from done; an empty string succeeds at
// once.
bool WriteAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

struct Running {
    int job = -1;
    int core = -1;
    pid_t pid = -1;
    int fd = -1;
    std::string bytes;
};

}  // namespace

// Never returns an empty list, which RunPinned needs for front() and for a clamp limit of at least
// 1.
std::vector<int> UsableCores() {
    std::vector<int> cores;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set)) cores.push_back(c);
    if (cores.empty()) cores.push_back(0);
    return cores;
}

std::vector<std::optional<std::string>> RunPinned(int count, int workers, const std::function<std::string(int)>& job) {
    std::vector<std::optional<std::string>> results(static_cast<std::size_t>(std::max(0, count)));
    const std::vector<int> cores = UsableCores();
    workers = std::clamp(workers, 1, static_cast<int>(cores.size()));
    if (workers == 1) {
        cpu_set_t before;
        // Saved because the pinning below would otherwise outlast the jobs in this process.
        const bool restore = sched_getaffinity(0, sizeof before, &before) == 0;
        PinTo(cores.front());
        for (int j = 0; j < count; ++j) results[static_cast<std::size_t>(j)] = job(j);
        if (restore) sched_setaffinity(0, sizeof before, &before);
        return results;
    }

    std::fflush(nullptr);  // a child must not write out what the parent had buffered
    std::vector<Running> running;
    std::vector<int> freeCores(cores.begin(), cores.begin() + workers);
    int next = 0;
    while (next < count || !running.empty()) {
        while (next < count && !freeCores.empty()) {
            Running r;
            r.job = next++;
            // Only looked at here and popped once the fork has succeeded, so a failed start leaves
            // the core free.
            r.core = freeCores.back();
            int fds[2];
            if (pipe(fds) != 0) {
                Log::Error("orvanta-track: no pipe for job ", r.job);
                continue;
            }
            r.pid = fork();
            if (r.pid < 0) {
                Log::Error("orvanta-track: cannot start a process for job ", r.job);
                close(fds[0]);
                close(fds[1]);
                continue;
            }
            if (r.pid == 0) {
                close(fds[0]);
                PinTo(r.core);
                const bool written = WriteAll(fds[1], job(r.job));
                close(fds[1]);
                // _exit skips the stdio flush as well as the exit handlers inherited from the
                // parent, so the child's own output is flushed first.
                std::fflush(nullptr);
                _exit(written ? 0 : 1);
            }
            // While the parent held this write end open, the read below would never see end of
            // file.
            close(fds[1]);
            r.fd = fds[0];
            freeCores.pop_back();
            running.push_back(std::move(r));
        }
        // With no descriptors and no timeout, poll would wait for good.
        if (running.empty()) continue;
        std::vector<pollfd> polled;
        for (const Running& r : running) polled.push_back({r.fd, POLLIN, 0});
        if (poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) {
            Log::Error("orvanta-track: waiting for the jobs failed");
            break;
        }
        // Goes backwards so that erasing running[i] leaves the lower entries matched with polled.
        for (std::size_t i = polled.size(); i-- > 0;) {
            if (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Running& r = running[i];
            char buffer[1 << 16];
            // Draining while the child runs keeps it from blocking on a full pipe; a 150000-byte
            // result takes at least three reads of up to 65536.
            const ssize_t n = read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                r.bytes.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            close(r.fd);
            int status = 0;
            while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
            }
            // The child exits with 0 only after writing everything, so a cut-off string is not
            // stored as a result.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                results[static_cast<std::size_t>(r.job)] = std::move(r.bytes);
            else
                Log::Error("orvanta-track: job ", r.job, " ended abnormally (status ", status, ")");
            freeCores.push_back(r.core);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return results;
}

}  // namespace orv::track
