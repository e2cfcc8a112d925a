// A test mouse program that never exits: it follows the wall on its left for ever, so only a
// limit or Kelvaro's stop ends it. It ignores EOF on stdin and keeps asking.
#include <iostream>
#include <string>

namespace {

bool Ask(const std::string& command, const char* expected) {
  std::cout << command << std::endl;
  std::string reply;
  std::getline(std::cin, reply);
  return reply == expected;
}

}  // namespace

int main() {
  for (;;) {
    if (!Ask("wallLeft", "true")) {
      Ask("turnLeft", "ack");
      Ask("moveForward", "ack");
    } else if (!Ask("wallFront", "true")) {
      Ask("moveForward", "ack");
    } else {
      Ask("turnRight", "ack");
    }
  }
}
