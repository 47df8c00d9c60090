#!/usr/bin/env bash
# The bash completion as bash runs it: each line is split into words the way bash splits
# them (at blanks, and at ':' and '=' of COMP_WORDBREAKS), the script's function is called,
# and what it offers must be exactly the expected words.
#   completion_test.sh TINWEAVE_BINARY COMPLETION_SCRIPT
set -uo pipefail

program=$(realpath "$1")
script=$(realpath "$2")
fixtures=$(realpath "$(dirname "$0")/fixtures")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A configuration with one setup, files to complete, and an lpstat that knows two queues.
mkdir -p "$work/conf" "$work/bin" "$work/cwd/out"
"$program" init "$work/conf" >/dev/null || exit 1
cp "$fixtures/office.tw" "$work/conf/"
printf '#!/bin/sh\nprintf "dm\\nother\\n"\n' >"$work/bin/lpstat"
chmod +x "$work/bin/lpstat"
touch "$work/cwd/out/xa.bin" "$work/cwd/out/xb.bin" "$work/cwd/page.pdf" "$work/cwd/pages.txt"
export TINWEAVE="$work/conf" PATH="$work/bin:$PATH"
cd "$work/cwd" || exit 1

# shellcheck source=/dev/null
source "$script" || exit 1

# Splits a line as bash does for completion: blanks end a word, ':' and '=' are words of
# their own; a line that ends in a blank has an empty word last.
split() {
  local line=$1 word="" c i
  COMP_WORDS=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ $c == " " ]]; then
      [[ -n $word ]] && COMP_WORDS+=("$word")
      word=""
    elif [[ $c == ":" || $c == "=" ]]; then
      [[ -n $word ]] && COMP_WORDS+=("$word")
      COMP_WORDS+=("$c")
      word=""
    else
      word+=$c
    fi
  done
  if [[ -n $word ]]; then
    COMP_WORDS+=("$word")
  elif [[ $line == *" " ]]; then
    COMP_WORDS+=("")
  fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
}

status=0
expect() {  # line, the words offered (sorted, one blank between)
  local line="$program${1#tinweave}"
  COMP_LINE=$line
  COMP_POINT=${#line}
  split "$line"
  _tinweave
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
  if [[ $got != "$2" ]]; then
    echo "'$1': offered '$got', expected '$2'"
    status=1
  fi
}

expect "tinweave sen" "send"
expect "tinweave se" "self-test send"
expect "tinweave help se" "self-test send"
# After a colon: the part after it, as readline replaces only that.
expect "tinweave send --port file:out/x" "out/xa.bin out/xb.bin"
expect "tinweave send --port file:o" "out/"
expect "tinweave send --port preview:pa" "page.pdf"
expect "tinweave send --port cups:" "dm other"
expect "tinweave send --port cups:d" "dm"
expect "tinweave status --port=cups:o" "other"
expect "tinweave send --port=LP" "LPT1 LPT2 LPT3"
expect "tinweave send --port=cu" "cups:"
expect "tinweave send -P " "dm other"
expect "tinweave status --printer o" "other"
# A setup (or the way to a setup file), then nothing more: send takes one.
expect "tinweave send " "office out/"
expect "tinweave send -P dm " "office out/"
expect "tinweave send office " ""
expect "tinweave send office -o x " ""
expect "tinweave self-test --port LPT2 off" "office"
expect "tinweave send office --p" "--port --printer"
expect "tinweave send -o " "- out/ page.pdf pages.txt"
expect "tinweave preview -o p" "page.pdf"
exit $status
