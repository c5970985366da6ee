#!/usr/bin/env bash
# gulpo-sim as users run it, on broken files, closed or full streams and
# hostile scripts: each case gives its exit status and the one line it must
# write on standard error (none for a success).
# usage: command_line_cases.sh GULPO_SIM
set -uo pipefail
export sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export work
failures=0

# check NAME STATUS STDERR_LINE STDOUT_GREP COMMAND: runs COMMAND with bash,
# which finds the runner in $sim and a scratch folder in $work.
check() {
  local name=$1 status=$2 err=$3 out=$4 command=$5
  timeout 60 bash -c "$command" >"$work/out" 2>"$work/err"
  local got=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$got" -ne "$status" ] || [ "$(cat "$work/err")" != "$err" ] ||
     { [ -n "$err" ] && [ "$lines" -ne 1 ]; } || { [ -z "$err" ] && [ -s "$work/err" ]; } ||
     { [ -n "$out" ] && ! grep -q -- "$out" "$work/out"; }; then
    echo "FAIL $name: status $got (want $status), stderr:" >&2
    head -c 1000 "$work/err" | cat -v >&2
    echo "--- stdout:" >&2
    head -c 300 "$work/out" | cat -v >&2
    echo >&2
    failures=$((failures + 1))
  fi
}

printf 'run 2310\nprint\n' >"$work/ok.sim"
mkdir "$work/folder"
# A line of exactly the limit (1 MiB) is fine, one byte more is not.
{ printf 'print'; head -c $((1048576 - 5)) /dev/zero | tr '\0' ' '; echo; } >"$work/longest.sim"
{ printf 'run 10\nprint'; head -c $((1048576 - 4)) /dev/zero | tr '\0' ' '; echo; } >"$work/too_long.sim"

# Files and streams.
check directory 2 "gulpo-sim: cannot read '$work/folder': Is a directory" "" '$sim "$work/folder"'
check missing_file 2 "gulpo-sim: cannot read '$work/none.sim': No such file or directory" "" '$sim "$work/none.sim"'
check read_error 2 "gulpo-sim: cannot read '/proc/self/mem': Input/output error" "" '$sim /proc/self/mem'
if [ "$(id -u)" -ne 0 ]; then
  cp "$work/ok.sim" "$work/locked.sim" && chmod 000 "$work/locked.sim"
  check unreadable_file 2 "gulpo-sim: cannot read '$work/locked.sim': Permission denied" "" '$sim "$work/locked.sim"'
fi
check stdin_closed 2 "gulpo-sim: cannot read standard input: Bad file descriptor" "" '$sim <&-'
check dash_with_stdin_closed 2 "gulpo-sim: cannot read standard input: Bad file descriptor" "" '$sim - <&-'
check stdout_full 2 "gulpo-sim: cannot write standard output: No space left on device" "" \
  'printf "print\n" | $sim >/dev/full'
check stdout_closed 2 "gulpo-sim: cannot write standard output: Bad file descriptor" "" '$sim "$work/ok.sim" >&-'
check stdout_full_before_a_bad_line 2 "gulpo-sim: cannot write standard output: No space left on device" "" \
  'printf "print\nfly\n" | $sim >/dev/full'
check no_output_to_lose 0 "" "" 'printf "run 10\n" | $sim >&-'
check file_with_stdin_closed 0 "" '"t": 2310,' '$sim "$work/ok.sim" <&-'

# The command line.
check dash_reads_stdin 0 "" '"t": 2310,' '$sim - <"$work/ok.sim"'
check help 0 "" "^usage: gulpo-sim \[SCRIPT | -\]$" '$sim --help'
check help_to_full_stdout 2 "gulpo-sim: cannot write standard output: No space left on device" "" '$sim --help >/dev/full'
check unknown_option 2 "usage: gulpo-sim [SCRIPT | -]" "" '$sim -v'
check two_scripts 2 "usage: gulpo-sim [SCRIPT | -]" "" '$sim "$work/ok.sim" "$work/ok.sim"'

# Length of lines and words.
check line_at_the_limit 0 "" '"t": 0,' '$sim "$work/longest.sim"'
check line_over_the_limit 2 "gulpo-sim: line 2: the line is longer than 1048576 bytes" "" '$sim "$work/too_long.sim"'
check endless_line_of_zeros 2 \
  "gulpo-sim: line 1: unknown command '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'..." "" '$sim /dev/zero'
check unknown_word_on_a_100MB_line 2 "gulpo-sim: line 1: unknown command 'x'" "" \
  'yes x | tr "\n" " " | head -c 100000000 | $sim'
check long_word_cut_short 2 "gulpo-sim: line 1: unknown command 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'..." "" \
  'head -c 5000 /dev/zero | tr "\0" a | $sim'
check long_argument_cut_short 2 "gulpo-sim: line 1: unknown key 'bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb'..." "" \
  '{ printf "key "; head -c 5000 /dev/zero | tr "\0" b; } | $sim'

# What an error line quotes is safe to print.
check escapes_and_nul_in_a_word 2 "gulpo-sim: line 2: unknown command '\x1b]0;title\x07\x1b[2J\x00x'" "" \
  'printf "run 1\n\x1b]0;title\x07\x1b[2J\0x\n" | $sim'
check c1_control_and_bad_bytes 2 "gulpo-sim: line 1: unknown field '\u{9B}2J\xff\xc0\xaf\\\\é'" "" \
  'printf "set \xc2\x9b2J\xff\xc0\xaf\\\\\xc3\xa9 1\n" | $sim'
check bom_at_the_start 0 "" '"t": 2310,' 'printf "\xef\xbb\xbfrun 2310\nprint\n" | $sim'
check bom_in_the_middle 2 "gulpo-sim: line 2: unknown command '\u{FEFF}print'" "" \
  'printf "\xef\xbb\xbfrun 10\n\xef\xbb\xbfprint\n" | $sim'

# Time and values.
check largest_run 0 "" '"t": 2000000000, "ended": true' 'printf "close\nrun 2000000000\nprint\n" | $sim'
check one_past_the_largest_run 2 \
  "gulpo-sim: line 1: run needs a whole number of ms from 0 to 2000000000, not '2000000001'" "" \
  'printf "run 2000000001\n" | $sim'
check clock_at_its_end 2 \
  "gulpo-sim: line 5: run 1 would take the clock past its end at 2000000000 ms" '"t": 2000000000,' \
  'printf "close\nrun 1999999999\nrun 1\nprint\nrun 1\n" | $sim'
check random_underflows_to_zero 0 "" '"t": 0,' 'printf "random 1e-50 0.5e-45\nprint\n" | $sim'
check random_rounds_up_to_one 2 \
  "gulpo-sim: line 1: random value '0.99999999' is not a decimal from 0 up to but excluding 1" "" \
  'printf "random 0.99999999\n" | $sim'

# Recordings: the three statuses, and what is said for each.
printf 'run 2310\nprint\n' | "$sim" | sed 's/#/\\u0023/g; s/^/check /' >"$work/check_2310"
{ printf 'recording 1\nseed 1\nrun 2310\n'; cat "$work/check_2310"; printf 'end esc\n'; } >"$work/whole.sim"
{ printf 'recording 1\nseed 1\nrun 2310\n'; cat "$work/check_2310"; printf 'run 500\n'; } >"$work/killed.sim"
{ printf 'recording 1\nseed 1\nrun 2300\n'; cat "$work/check_2310"; } >"$work/differs.sim"
check recording_replayed 0 "" "" '$sim "$work/whole.sim"'
check recording_without_its_end 0 "gulpo-sim: the recording stops at 2810 ms, before the game's end" "" \
  '$sim "$work/killed.sim"'
check recording_that_differs 1 \
  "gulpo-sim: line 4: at 2300 ms the state differs from the checkpoint: t is 2300, the checkpoint has 2310" "" \
  '$sim "$work/differs.sim"'
check recording_cut_mid_line 2 "gulpo-sim: line 4: the recording's last line is cut short (it has no line end)" "" \
  'head -c -30 "$work/whole.sim" | $sim'
check recording_of_a_newer_format 2 \
  "gulpo-sim: line 1: the recording's format version 2 is newer than this program reads (1)" "" \
  'printf "recording 2\nseed 1\n" | $sim'
check check_holding_a_malformed_number 2 \
  "gulpo-sim: line 3: the checkpoint is no valid JSON: malformed number '1-2e+e'" "" \
  'printf "recording 1\nseed 1\ncheck {\"t\": 1-2e+e}\nend esc\n" | $sim'
tr '\n' '\r' <"$work/whole.sim" >"$work/cr_only.sim"
sed 's/$/\r/' "$work/whole.sim" >"$work/crlf.sim"
check recording_with_cr_line_ends 2 \
  "gulpo-sim: line 1: the lines end with a carriage return alone (CR): end them with LF or CR LF" "" \
  '$sim "$work/cr_only.sim"'
check recording_with_crlf_line_ends 0 "" "" '$sim "$work/crlf.sim"'
check recording_of_binary_bytes 2 \
  "gulpo-sim: line 1: unknown command '\\x89PNG'" "" 'printf "\\x89PNG\\r\\n\\x1a\\n\\0\\0" | $sim'
# The help lists every command.
for command in run key close random seed set move dot dots enable disable print recording wake check end; do
  check "help_lists_$command" 0 "" "^  $command " '$sim --help'
done

# Under a memory limit, a long word that outgrows it: one line, status 2.
# Skipped where the runner cannot start under the limit at all (the
# sanitizers reserve more address space than that).
if (ulimit -v 8000 && "$sim" --help >/dev/null 2>&1); then
  for prefix in 'print ' 'set Score ' 'check {"a":"'; do
    { printf '%s' "$prefix"; head -c 1000000 /dev/zero | tr '\0' '1'; echo; } >"$work/big_word.sim"
    check "out_of_memory_after_${prefix%% *}" 2 "gulpo-sim: out of memory" "" \
      'ulimit -v 8000 && $sim "$work/big_word.sim"'
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed" >&2
  exit 1
fi
