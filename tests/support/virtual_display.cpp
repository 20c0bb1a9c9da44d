#include "support/virtual_display.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace glint_test {

namespace {

pid_t xvfb = 0;

void StopXvfb() {
  if (xvfb <= 0) return;
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  xvfb = 0;
}

bool StartXvfb(std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe for Xvfb";
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    why = "cannot fork Xvfb";
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the tests, even when they crash
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x2400x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  xvfb = child;
  std::atexit(StopXvfb);

  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  while (poll(&wait, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    why = "Xvfb did not start (is it installed?)";
    StopXvfb();
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

// Mesa unloads its driver when the display closes, so leaks it leaves at exit would show as
// frames of an unknown module that no suppression can name. Keeping it loaded names them.
void PinGlDrivers() {
  for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(library, RTLD_LAZY | RTLD_NODELETE);
  }
}

}  // namespace

bool EnsureDisplay(std::string& why) {
  static bool ready = false;
  static std::string reason;
  static bool tried = false;
  if (!tried) {
    tried = true;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    PinGlDrivers();
    const char* display = std::getenv("DISPLAY");
    ready = (display != nullptr && *display != '\0') || StartXvfb(reason);
  }
  why = reason;
  return ready;
}

}  // namespace glint_test

// Leaks inside the system's GL, display and bus libraries are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libLLVM\n"
         "leak:libX11.so\n";
}
