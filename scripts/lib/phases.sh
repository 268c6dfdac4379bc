# Sourced by the scripts. `phase NAME COMMAND...` runs one step of a script and prints how long it
# took, failed or not, so a slow step shows in every log (continuous integration's included).
phase() {
  local name="$1" start="$SECONDS" status=0
  shift
  echo "--- $name"
  "$@" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "--- $name: $((SECONDS - start)) s"
  else
    echo "--- $name: failed (exit $status) after $((SECONDS - start)) s"
  fi
  return "$status"
}
