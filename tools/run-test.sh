#!/usr/bin/env bash
# Runs one test program under Wine with its output in a file, then prints it.
#   run-test.sh LOADER PROGRAM [ARGUMENTS...]
# Wine starts helper processes of its own (a console host for each new
# console) that inherit the Unix handles of the program that caused them and
# can outlive it. Were the program's output CTest's pipe, such a leftover
# would keep CTest waiting for the end of that pipe long after the program
# ended; a file cannot be held open against anyone.
set -u
log=$(mktemp "${TMPDIR:-/tmp}/tv-test.XXXXXX")
"$@" </dev/null >"$log" 2>&1
status=$?
cat "$log"
rm -f "$log"
exit $status
