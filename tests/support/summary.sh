# shellcheck shell=bash
# Sourced by the test scripts that read the play driver's --json summary.
#   source "$(dirname "$0")/../../support/summary.sh"

# The value of a field of a summary: a number, a word, or a quoted text
# (quotes kept).
field() {
    sed -n "s/.*\"$1\": \\(\"[^\"]*\"\\|[0-9a-z]*\\).*/\\1/p" "$2"
}

# Fails unless every NAME=VALUE holds in the summary.
expect() {
    local summary="$1"
    shift
    for pair in "$@"; do
        local actual
        actual="$(field "${pair%%=*}" "$summary")"
        if [ "$actual" != "${pair#*=}" ]; then
            echo "$summary: ${pair%%=*} is $actual, expected ${pair#*=}" >&2
            cat "$summary" >&2
            exit 1
        fi
    done
}

# A field's value as compact JSON, arrays and texts included.
json_field() {
    python3 -c 'import json, sys
print(json.dumps(json.load(open(sys.argv[2]))[sys.argv[1]]))' "$1" "$2"
}

# Fails unless the field's JSON value is the expected text.
expect_json() {
    local actual
    actual="$(json_field "$1" "$3")"
    if [ "$actual" != "$2" ]; then
        echo "$3: $1 is $actual, expected $2" >&2
        exit 1
    fi
}
