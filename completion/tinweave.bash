# bash completion for tinweave: the commands, their options, setup names (from the
# configuration directory, as `tinweave list` finds it), ports and files.

# The command words, as the program's command table has them.
_tinweave_commands="send self-test list show decode preview init status help"

_tinweave_setups() {
  # "* office    - description": the name is in columns 3 to 10.
  "${COMP_WORDS[0]}" list 2>/dev/null | cut -c3-10 | sed 's/ *$//'
}

_tinweave() {
  local cur prev command
  COMPREPLY=()
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}

  if [[ $COMP_CWORD -eq 1 ]]; then
    COMPREPLY=($(compgen -W "$_tinweave_commands --help --version -T -D" -- "$cur"))
    return
  fi
  command=${COMP_WORDS[1]}

  case $prev in
    --port)
      COMPREPLY=($(compgen -W "LPT1 LPT2 LPT3 file: socket:// cups: preview: $(compgen -G '/dev/usb/lp*') $(compgen -G '/dev/lp*')" -- "$cur"))
      [[ ${COMPREPLY[0]} == *: || ${COMPREPLY[0]} == *// ]] && compopt -o nospace
      return ;;
    -o|--output)
      if [[ $command == preview ]]; then
        COMPREPLY=($(compgen -f -X '!*.[pP][nNdD][gGfF]' -- "$cur") $(compgen -d -- "$cur"))
      else
        COMPREPLY=($(compgen -f -- "$cur") -)
      fi
      return ;;
    --text|--from)
      COMPREPLY=($(compgen -f -- "$cur"))
      [[ $prev == --from ]] && COMPREPLY+=(-)
      return ;;
    --dpi)
      COMPREPLY=($(compgen -W "60 120 180 240 360" -- "$cur"))
      return ;;
    --emulation)
      COMPREPLY=($(compgen -W "epson ibm custom" -- "$cur"))
      return ;;
  esac

  case $command in
    send)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--port -o --output --dump --no-bell --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -W "$(_tinweave_setups)" -- "$cur") $(compgen -f -X '!*.[tT][wW]' -- "$cur"))
      fi ;;
    self-test)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--port -P --printer -o --output --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -W "$(_tinweave_setups)" -- "$cur") $(compgen -f -X '!*.[tT][wW]' -- "$cur"))
      fi ;;
    show)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--json --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -W "$(_tinweave_setups)" -- "$cur") $(compgen -f -X '!*.[tT][wW]' -- "$cur"))
      fi ;;
    list) COMPREPLY=($(compgen -W "--json --help" -- "$cur")) ;;
    decode)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--emulation --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -f -- "$cur"))
      fi ;;
    preview)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "-o --output --text --self-test --from --emulation --dpi --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -W "$(_tinweave_setups)" -- "$cur") $(compgen -f -X '!*.[tT][wW]' -- "$cur"))
      fi ;;
    init)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--force --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -d -- "$cur"))
      fi ;;
    status) COMPREPLY=($(compgen -W "--port --help" -- "$cur")) ;;
    help) [[ $COMP_CWORD -eq 2 ]] && COMPREPLY=($(compgen -W "$_tinweave_commands" -- "$cur")) ;;
  esac
}

complete -F _tinweave tinweave
