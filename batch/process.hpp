#pragma once

// What a program of tarifolux makes sure of before anything else.

namespace tarifolux::batch {

// Opens descriptors 0, 1 and 2 onto /dev/null where they are closed, so that
// no file the program opens later takes the place of standard input, output
// or error (a result file then filled with messages, or read as the input).
// Each the other way round, so that reading or writing them still fails
// with EBADF, and a result meant for a closed standard output is no silent loss.
// Where /dev/null cannot be opened the program ends with status 2, as it
// cannot work safely. Nothing to do on Windows.
void openStandardStreams();

// Ignores SIGXFSZ, so that a write beyond the file size limit (ulimit -f)
// fails with EFBIG, which the program says in its own words, rather than
// ending the process.
void failWritesBeyondTheSizeLimit();

}  // namespace tarifolux::batch
