#!/usr/bin/env bash
# Starts or stops the throwaway PostgreSQL cluster of one test run.
#   pgserver.sh start DIR PORT USER PASSWORD
#   pgserver.sh stop DIR
# The cluster listens only on a Unix socket in DIR. initdb refuses to run as root,
# so as root the cluster belongs to the postgres account.
set -euo pipefail
cmd=$1 dir=$2
bindir=${QF_PG_BINDIR:-/usr/lib/postgresql/15/bin}

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi

stop() {
    if [ -f "$dir/data/postmaster.pid" ]; then
        "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}

case $cmd in
start)
    port=$3 user=$4 password=$5
    stop
    mkdir -p "$dir"
    chmod 0755 "$dir"
    printf '%s\n' "$password" >"$dir/pwfile"
    chmod 0600 "$dir/pwfile"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R postgres: "$dir"
    fi
    "${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U "$user" --pwfile="$dir/pwfile" \
        --auth-local=scram-sha-256 --auth-host=reject -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log"; exit 1; }
    rm -f "$dir/pwfile"
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -p $port -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null || { cat "$dir/server.log"; exit 1; }
    echo "test database server running in $dir"
    ;;
stop)
    stop
    echo "test database server stopped"
    ;;
*)
    echo "usage: $0 start|stop DIR ..." >&2
    exit 2
    ;;
esac
