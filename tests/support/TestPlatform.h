#pragma once

// The end of a test executable, once its report is written and its objects are gone. Under Wine
// the process then sometimes never ends: the main thread enters libstdc++'s DLL detach and does
// not return (Wine's loader with MinGW's winpthreads; every test has passed by then). There the
// process ends at once with the report's exit code, skipping the DLLs' detach; elsewhere it
// returns the code for main to return.
int endTestProcess(int exitCode);
// Whether this Windows program runs under Wine (false elsewhere).
bool runningUnderWine();
