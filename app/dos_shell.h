// The shell escape: the command interpreter named by COMSPEC, else by
// SHELL, else /bin/sh, run with the terminal given back to it.
#pragma once

#include <cstdio>

// The interpreter to run, from the environment.
const char* command_interpreter();

// Runs `program` without arguments and waits until it ends; its result is
// of no interest. Ctrl-C and Ctrl-\ belong to the interpreter meanwhile.
void run_command_interpreter(const char* program);

// What the user sees before the interpreter starts: a cleared screen and
// the way back, written to `out` (the terminal, between suspend and resume).
void shell_banner(std::FILE* out);
