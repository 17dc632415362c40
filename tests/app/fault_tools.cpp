// What the output fault table needs beside the program, and the shell has
// no command for:
//
//   fault_tools bind-socket PATH       leaves a Unix socket file at PATH
//   fault_tools read-fifo FIFO OUTPUT  becomes FIFO's reader at once (so a
//                                      writer that will not wait finds one),
//                                      prints "ready", copies what one writer
//                                      writes into OUTPUT, then prints "done"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int bindSocket(const char *path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path) {
        std::fprintf(stderr, "fault_tools: path too long for a socket\n");
        return 1;
    }
    std::strcpy(address.sun_path, path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        std::perror("fault_tools: bind");
        return 1;
    }
    ::close(fd);
    return 0;
}

int readFifo(const char *fifo, const char *output)
{
    // Opened without waiting for a writer, it counts as a reader at once.
    const int in = ::open(fifo, O_RDONLY | O_NONBLOCK);
    const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) {
        std::perror("fault_tools: open");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Until a writer has come and gone: before any came, a FIFO shows no
    // hang-up, so poll waits.
    char buffer[65536];
    for (;;) {
        pollfd wait{in, POLLIN, 0};
        if (::poll(&wait, 1, -1) < 0 && errno != EINTR) {
            std::perror("fault_tools: poll");
            return 1;
        }
        const ssize_t read = ::read(in, buffer, sizeof buffer);
        if (read < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (read < 0) {
            std::perror("fault_tools: read");
            return 1;
        }
        if (read == 0)
            break;
        if (::write(out, buffer, static_cast<std::size_t>(read)) != read) {
            std::perror("fault_tools: write");
            return 1;
        }
    }
    ::close(out);
    std::printf("done\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "bind-socket" && argc == 3)
        return bindSocket(argv[2]);
    if (command == "read-fifo" && argc == 4)
        return readFifo(argv[2], argv[3]);
    std::fprintf(stderr, "usage: fault_tools bind-socket PATH | read-fifo FIFO OUTPUT\n");
    return 2;
}
