#!/usr/bin/env bash
# Runs one test program under Wine with its output in a file, then prints it.
#   run-test.sh LOADER PROGRAM [ARGUMENTS...]
# Wine starts helper processes of its own (a console host for each new
# console) that inherit the Unix handles of the program that caused them and
# can outlive it. Were the program's output CTest's pipe, such a leftover
# would keep CTest waiting for the end of that pipe long after the program
# ended; a file cannot be held open against anyone.
# CTest judges these tests by their output alone and ignores the exit status,
# so a program that printed its passing summary and then died (a crash in a
# destructor at exit, say) would pass: such an end is told in a failure line.
set -u
log=$(mktemp "${TMPDIR:-/tmp}/tv-test.XXXXXX")
"$@" </dev/null >"$log" 2>&1
status=$?
cat "$log"
rm -f "$log"
if [ "$status" -ne 0 ]; then
  echo "[  FAILED  ] the test program ended with exit status $status"
fi
exit $status
