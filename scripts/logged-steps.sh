# Progress lines and logged steps for the long Windows build scripts; sourced, not run.
# The sourcing script sets `label` (its name in the messages) and `logs` (the folder for the step logs).
started=$SECONDS
say() { printf '[%s %4ds] %s\n' "$label" $((SECONDS - started)) "$*"; }
# Runs a step with its output in a log; on failure shows the log's end.
logged() {
  local name=$1
  shift
  if ! "$@" >"$logs/$name.log" 2>&1; then
    tail -n 40 "$logs/$name.log" >&2
    echo "$(basename "$0"): $name failed; the whole log: $logs/$name.log" >&2
    exit 1
  fi
}
