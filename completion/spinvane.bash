# Tab completion of spinvane's command line for bash-completion: the options of the host and of
# its commands odds and history, the chat links, the values an option takes from a short list, and
# paths where a path is asked.

# Offers those of the words given that begin with the word being completed ($cur).
_spinvane_offer() {
  mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
}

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
        _spinvane_offer 'sim script irc lib:'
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
      _spinvane_offer 'off'
      return
      ;;
    --mode)
      _spinvane_offer '0 1 2'
      return
      ;;
    --wild)
      _spinvane_offer '{1..14}'
      return
      ;;
    --devil)
      _spinvane_offer '{0..9}'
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
               --board-viewers --data-dir --scratch-in-data-folder --seed --fast --trace --help --version'
      if [[ $cur != -* ]]; then
        _spinvane_offer 'odds history'
        return
      fi
      ;;
  esac
  _spinvane_offer "$options"
}
complete -F _spinvane spinvane
