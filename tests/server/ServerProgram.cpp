/*
 * Runs the server binary as a child process and reads its standard output through a pipe. The
 * constructor spawns it, Line(), Rest() and Port() consume the output in order, and Wait()
 * collects the exit status. Port() takes the next unread line, so it has to come before other
 * reads.
 */
#include "ServerProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>

extern char** environ;

ServerProgram::ServerProgram(std::vector<std::string> args) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  args.insert(args.begin(), ZELLORY_SERVER_BIN);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, ZELLORY_SERVER_BIN, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or Rest() would never see the end of the output.
  close(pipeEnds[1]);
  out_ = fdopen(pipeEnds[0], "r");
}

ServerProgram::~ServerProgram() {
  if (pid_ > 0) Stop();
  if (out_) fclose(out_);
}

std::string ServerProgram::Line() {
  char buffer[512];
  if (!out_ || !fgets(buffer, sizeof buffer, out_)) return "";
  std::string line(buffer);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

std::string ServerProgram::Rest() {
  std::string all;
  char buffer[512];
  while (out_ && fgets(buffer, sizeof buffer, out_)) all += buffer;
  return all;
}

int ServerProgram::Stop(int signal) {
  Signal(signal);
  return Wait();
}

void ServerProgram::Signal(int signal) { kill(pid_, signal); }

int ServerProgram::Wait() {
  int status = 0;
  waitpid(pid_, &status, 0);
  // Forgetting the collected pid keeps the destructor from signalling a process that no longer
  // exists.
  pid_ = -1;
  // Death by a signal is reported the way shells do it: SIGKILL, number 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ServerProgram::Port() {
  const std::string line = Line();
  std::smatch match;
  if (!std::regex_match(line, match, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)"))) return 0;
  return std::stoi(match[1]);
}

long ServerProgram::PeakKib() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmHWM:" && status >> value) return value;
  }
  return -1;
}
