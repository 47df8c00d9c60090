# bash completion for tinweave: the commands, their options, setup names (from the
# configuration directory, as `tinweave list` finds it), ports, print queues and files.

# The command words, as the program's command table has them.
_tinweave_commands="send self-test list show decode preview init status help"

_tinweave_setups() {
  # "* office    - description": the name is in columns 3 to 10.
  "$1" list 2>/dev/null | cut -c3-10 | sed 's/ *$//'
}

_tinweave_queues() {
  lpstat -e 2>/dev/null
}

# Paths below what was typed; directories end in a slash so that the next Tab goes on.
# $1: what was typed; $2: a pattern the files must match (all when empty).
_tinweave_paths() {
  local path
  while IFS= read -r path; do
    if [[ -d $path ]]; then
      printf '%s/\n' "$path"
    elif [[ -z ${2:-} || $path == ${2:-} ]]; then
      printf '%s\n' "$path"
    fi
  done < <(compgen -f -- "$1")
}

# What --port takes: a port name, the start of a binding, or the rest of one.
_tinweave_ports() {
  local cur=$1 queue
  case $cur in
    file:*) _tinweave_paths "${cur#file:}" | sed 's/^/file:/' ;;
    preview:*) _tinweave_paths "${cur#preview:}" '*.[pP][nNdD][gGfF]' | sed 's/^/preview:/' ;;
    cups:*) compgen -W "$(for queue in $(_tinweave_queues); do echo "cups:$queue"; done)" -- "$cur" ;;
    socket:*) ;;
    *) compgen -W "LPT1 LPT2 LPT3 file: socket:// cups: preview: $(compgen -G '/dev/usb/lp*') $(compgen -G '/dev/lp*')" -- "$cur" ;;
  esac
}

_tinweave() {
  # Bash breaks words at ':' and '=' as well as at blanks ("cups:dm" arrives as "cups" ":"
  # "dm"): the words are read again from the line up to the cursor, split at blanks only.
  local line=${COMP_LINE:0:COMP_POINT} words cur prev command
  read -ra words <<<"$line"
  [[ -z $line || $line == *[[:blank:]] ]] && words+=("")
  local cword=$((${#words[@]} - 1))
  cur=${words[cword]}
  prev=${words[cword-1]}
  # --port=VALUE: the option and its value.
  if [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    cur=${cur#*=}
  fi

  local candidates
  if [[ $cword -eq 1 ]]; then
    candidates=$(compgen -W "$_tinweave_commands --help --version -T -D" -- "$cur")
  else
    command=${words[1]}
    candidates=$(_tinweave_for "$command" "$cur" "$prev" "${words[@]:2:cword-2}")
  fi

  # What readline replaces is only the part after the last break character: each candidate
  # loses what comes before it.
  local typed=${COMP_WORDS[COMP_CWORD]}
  [[ $typed == [:=] ]] && typed=""
  local cut=$((${#cur} - ${#typed}))
  ((cut < 0)) && cut=0
  COMPREPLY=()
  local c nospace=""
  while IFS= read -r c; do
    [[ -z $c ]] && continue
    COMPREPLY+=("${c:cut}")
    [[ $c == *: || $c == */ ]] && nospace=1
  done <<<"$candidates"
  if [[ -n $nospace ]]; then compopt -o nospace 2>/dev/null; fi
  return 0
}

# The candidates of one command: $1 the command, $2 the word typed, $3 the word before it,
# then the words between the command and the one typed.
_tinweave_for() {
  local command=$1 cur=$2 prev=$3
  shift 3
  case $prev in
    --port) _tinweave_ports "$cur"; return ;;
    -P|--printer)
      if [[ $cur != -* ]]; then compgen -W "$(_tinweave_queues)" -- "$cur"; return; fi ;;
    -o|--output)
      if [[ $command == preview ]]; then
        _tinweave_paths "$cur" '*.[pP][nNdD][gGfF]'
      else
        _tinweave_paths "$cur"
        [[ -z $cur || $cur == - ]] && echo -
      fi
      return ;;
    --text|--from)
      _tinweave_paths "$cur"
      [[ $prev == --from && ( -z $cur || $cur == - ) ]] && echo -
      return ;;
    --dpi) compgen -W "60 120 180 240 360" -- "$cur"; return ;;
    --pins) compgen -W "9 24" -- "$cur"; return ;;
    --max-pages) compgen -W "0 500" -- "$cur"; return ;;
    --emulation) compgen -W "epson ibm custom" -- "$cur"; return ;;
  esac

  # The arguments already given, options and their values left aside; -P's queue is
  # optional, so a word after it that is no option is its queue.
  local given=0 word skip="" queue=""
  for word in "$@"; do
    if [[ -n $skip ]]; then skip=""; continue; fi
    if [[ -n $queue ]]; then
      queue=""
      [[ $word != -* ]] && continue
    fi
    case $word in
      --port|-o|--output|--text|--from|--dpi|--emulation|--pins|--max-pages) skip=1 ;;
      -P|--printer) queue=1 ;;
      -*) ;;
      *) given=$((given + 1)) ;;
    esac
  done

  local options=""
  case $command in
    send) options="--port -P --printer -o --output --dump --no-bell --help" ;;
    self-test) options="--port -P --printer -o --output --help" ;;
    show) options="--json --help" ;;
    preview) options="-o --output --text --self-test --from --emulation --pins --dpi --max-pages --help" ;;
    list) options="--json --help" ;;
    decode) options="--emulation --pins --help" ;;
    init) options="--force --help" ;;
    status) options="--port -P --printer --json --help" ;;
    help) ;;
  esac
  if [[ $cur == -* ]]; then
    compgen -W "$options" -- "$cur"
    return
  fi
  ((given > 0)) && return
  case $command in
    send|self-test|show|preview)
      compgen -W "$(_tinweave_setups "${COMP_WORDS[0]}")" -- "$cur"
      _tinweave_paths "$cur" '*.[tT][wW]' ;;
    decode) _tinweave_paths "$cur" ;;
    init) compgen -d -- "$cur" | sed 's|$|/|' ;;
    help) compgen -W "$_tinweave_commands" -- "$cur" ;;
  esac
}

complete -F _tinweave tinweave
