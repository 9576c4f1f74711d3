/* bench_c_reference: the least a program can do for a phone's key lines on
 * X11, as the yardstick of bench_latency and bench_flood. A blocking read of
 * the serial device, one XTestFakeKeyEvent of the A key for each whole
 * "+CKEV: k,1" / "+CKEV: k,0" line, XFlush, and nothing else: no log, no
 * KeyMap, no handshake (the benchmark writes the key lines at once).
 *
 * XFlush alone leaves the event to a recording client until the server has
 * output for some client; on the benchmark's server fernwink's window is
 * that client, so the reference is measured with fernwink running.
 *
 *   bench_c_reference DEVICE      (on $DISPLAY; ends at the device's end) */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) return fputs("usage: bench_c_reference DEVICE\n", stderr), 2;
  Display* display = XOpenDisplay(NULL);
  const int fd = open(argv[1], O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (!display || fd < 0) return fputs("bench_c_reference: no display or no device\n", stderr), 1;
  const unsigned keycode = XKeysymToKeycode(display, XK_a);
  char line[256];
  size_t used = 0;
  for (;;) {
    const ssize_t n = read(fd, line + used, sizeof line - used);
    if (n <= 0) break;
    used += (size_t)n;
    char* start = line;
    char* end;
    while ((end = memchr(start, '\n', used - (size_t)(start - line)))) {
      /* "+CKEV: 1,1\r": the digit before the carriage return. */
      if (end - start >= 8 && !strncmp(start, "+CKEV:", 6)) {
        XTestFakeKeyEvent(display, keycode, end[-2] == '1', CurrentTime);
        XFlush(display);
      }
      start = end + 1;
    }
    used -= (size_t)(start - line);
    memmove(line, start, used);
    if (used == sizeof line) used = 0; /* a line too long for any key */
  }
  XCloseDisplay(display);
  return 0;
}
