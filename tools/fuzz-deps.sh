#!/usr/bin/env bash
# Installs what the native fuzz build needs on a Debian 12 machine, once:
# clang with libFuzzer and the sanitizer run-times, CMake and Ninja.
exec "$(dirname "$0")/deps.sh" --fuzz-only
