// vastrel-cli: the details panel's reading and writing on the command line.
#include <clocale>
#include <iostream>

#include "cli/cli.h"

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  return vastrel::RunCli({argv + 1, argv + argc}, std::cout, std::cerr);
}
