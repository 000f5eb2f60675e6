# Tab completion of spinvane's command line for bash-completion: the options of the host and of
# its commands odds and history, the chat links, the values an option takes from a short list, and
# paths where a path is asked.

_spinvane() {
  local cur prev words cword split
  # "lib:PATH" stays one word, and "--link=irc" is split at its "=".
  _init_completion -s -n : || return

  local command="" word
  for word in "${words[@]:1:cword-1}"; do
    case $word in
      odds | history)
        command=$word
        break
        ;;
    esac
  done

  case $prev in
    --link)
      if [[ $cur == lib:* ]]; then
        # A library's path after "lib:": the files, each given back with its "lib:".
        local path=${cur#lib:}
        cur=$path
        _filedir
        COMPREPLY=("${COMPREPLY[@]/#/lib:}")
        __ltrim_colon_completions "lib:$path"
      else
        mapfile -t COMPREPLY < <(compgen -W 'sim script irc lib:' -- "$cur")
        [[ ${COMPREPLY[*]} == lib: ]] && compopt -o nospace
        __ltrim_colon_completions "$cur"
      fi
      return
      ;;
    --data-dir)
      _filedir -d
      return
      ;;
    --trace | --settings)
      _filedir
      return
      ;;
    --board)
      mapfile -t COMPREPLY < <(compgen -W 'off' -- "$cur")
      return
      ;;
    --mode)
      mapfile -t COMPREPLY < <(compgen -W '0 1 2' -- "$cur")
      return
      ;;
    --wild)
      mapfile -t COMPREPLY < <(compgen -W '{1..14}' -- "$cur")
      return
      ;;
    --devil)
      mapfile -t COMPREPLY < <(compgen -W '{0..9}' -- "$cur")
      return
      ;;
    --avatar | --players | --scrollback | --busy-rate | --board-viewers | --seed | --score)
      # A name or a number: nothing to offer.
      return
      ;;
  esac
  $split && return

  local options
  case $command in
    odds) options='--settings --defaults --data-dir --mode --wild --devil --score --json --help' ;;
    history) options='--data-dir --csv --help' ;;
    *)
      options='--console --window --link --avatar --players --scrollback --busy-rate --board
               --board-viewers --data-dir --seed --fast --trace --help --version'
      if [[ $cur != -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W 'odds history' -- "$cur")
        return
      fi
      ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}
complete -F _spinvane spinvane
