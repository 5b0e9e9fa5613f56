#pragma once

// The whole of huebox-convert: reads the command line and standard input,
// writes the answers to standard output and the problems to standard error,
// and returns the exit status (0 all converted, 1 some not, 2 usage error).
int RunConvert(int argc, const char *const *argv);
