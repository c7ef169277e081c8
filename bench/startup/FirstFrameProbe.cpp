// Starts a program on an X display and prints the milliseconds until its first non-black pixels appear on the
// middle row of the screen, then stops it. The screen must be black before (Xvfb -br) and the program's window
// must cover the middle row; the probe waits up to 2 s for the screen to be black first. Usage: FirstFrameProbe PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool RowHasColour(Display* display, Window root, int width, int y) {
    XImage* row = XGetImage(display, root, 0, y, unsigned(width), 1, AllPlanes, ZPixmap);
    if (!row)
        return false;
    bool coloured = false;
    for (int x = 0; x < width && !coloured; x += 8)
        coloured = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
    XDestroyImage(row);
    return coloured;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int middle = DisplayHeight(display, DefaultScreen(display)) / 2;
    // The window of an earlier round may take a moment to go.
    for (int wait = 0; RowHasColour(display, root, width, middle); ++wait) {
        if (wait == 200) {
            std::fprintf(stderr, "the screen is not black before the start\n");
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double elapsed = -1;
    while (elapsed < 0) {
        if (RowHasColour(display, root, width, middle))
            elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        else if (waitpid(child, nullptr, WNOHANG) == child)
            break;
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (elapsed < 0) {
        std::fprintf(stderr, "%s ended without drawing\n", argv[1]);
        return 1;
    }
    std::printf("%.1f\n", elapsed);
    return 0;
}
