// gulpo-sim [SCRIPT]: runs a scenario script (or standard input) against the
// game's logic on a virtual clock and prints a JSON state line per `print`.
#include <fstream>
#include <iostream>

#include "scenario_runner.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: gulpo-sim [SCRIPT]\n";
    return 2;
  }
  std::ios::sync_with_stdio(false);
  gulpo::sim::ScenarioRunner runner(std::cout);
  if (argc == 1) return runner.runScript(std::cin, std::cerr);
  std::ifstream file(argv[1]);
  if (!file) {
    std::cerr << "gulpo-sim: cannot read " << argv[1] << '\n';
    return 2;
  }
  return runner.runScript(file, std::cerr);
}
