# Sourced by the benchmark scripts that drive korvan in tmux: a server of
# its own (removed on exit), `t` to talk to it, and `wait_for` on the pane
# named by $m (default "m").
# Usage: bench_name=NAME; . bench/tmux_bench.sh
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }

sock=korvan-$bench_name-$$
conf=/tmp/$sock.conf
printf 'set -g escape-time 0\n' > "$conf"
t() { tmux -f "$conf" -L "$sock" "$@"; }
cleanup() { t kill-server 2>/dev/null || true; rm -f "$conf"; }
trap cleanup EXIT INT TERM

wait_for() {  # text [tenths of a second]
  pane=${m:-m}
  n=0
  while ! t capture-pane -p -t "$pane" | grep -q "$1"; do
    n=$((n + 1))
    [ "$n" -lt "${2:-50}" ] || { echo "timed out waiting for '$1' in $pane" >&2; t capture-pane -p -t "$pane" >&2; exit 1; }
    sleep 0.1
  done
}
