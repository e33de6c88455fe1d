#pragma once
#include <signal.h>
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

// zellory-server run as a program, its standard output read through a pipe.
class ServerProgram {
 public:
  explicit ServerProgram(std::vector<std::string> args);
  ~ServerProgram();
  std::string Line();
  // Everything until the program closes its output.
  std::string Rest();
  int Stop(int signal = SIGTERM);
  void Signal(int signal);
  int Wait();
  // The port of its first line, "listening on 127.0.0.1:PORT"; 0 when it printed something else.
  int Port();
  // The most memory the program has held, from /proc (VmHWM), in KiB.
  long PeakKib() const;

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};
