// RunProgram: a program of the build started in a child process with one
// argument (its block file), as the launcher starts it, and waited for.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace pb::test {

// The program's exit status; -1 when it did not exit (a signal ended it).
inline int RunProgram(const std::string& program, const std::string& argument) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pb::test
