# Shared by the CI stages in scripts/stages/: counts the steps of a stage, prints each as PASS or
# FAIL with its time, and ends with the stage's "N passed, N failed" line.
# Source it after setting stage_name.
started=$(date +%s)
passed=0
failed=0

step() {
    local name=$1
    shift
    local t0
    t0=$(date +%s)
    if "$@"; then
        passed=$((passed + 1))
        echo "PASS  $name ($(($(date +%s) - t0)) s)"
        return 0
    fi
    failed=$((failed + 1))
    echo "FAIL  $name ($(($(date +%s) - t0)) s)"
    return 1
}

finish() {
    echo "$stage_name: total $(($(date +%s) - started)) s"
    echo "$stage_name: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit $?
}
