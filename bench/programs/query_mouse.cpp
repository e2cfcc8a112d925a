// A mouse program for the runner benchmarks: asks wallFront and waits for the answer, over and
// over, until its input ends. The least a program can ask of Kelvaro per command.
#include <unistd.h>

int main() {
  static const char kQuery[] = "wallFront\n";
  char reply[64];
  for (;;) {
    if (::write(STDOUT_FILENO, kQuery, sizeof kQuery - 1) <= 0) return 0;
    // A reply is one short line; it arrives in one piece.
    if (::read(STDIN_FILENO, reply, sizeof reply) <= 0) return 0;
  }
}
