# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by a test script that starts processes of its own. `under_guard
# SECONDS "$@"` runs the script again as a child of the session guard
# (tests/support/session_guard.py), which ends every process of the run and
# removes its files however the script ends, also when a test timeout
# kills it, and after SECONDS at the latest; the script's status is the
# run's. In the guarded run the call returns at once and the script goes on.
under_guard() {
  [[ -n ${ORVANDEL_UNDER_GUARD:-} ]] && return 0
  local seconds=$1 status=0
  shift
  ORVANDEL_UNDER_GUARD=1 python3 "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/session_guard.py" \
    "$seconds" bash "$(readlink -f "$0")" "$@" || status=$?
  exit "$status"
}
