#!/usr/bin/env bash
# Starts or stops the throwaway PostgreSQL cluster of one test run.
#   pgserver.sh start DIR PORT USER
#   pgserver.sh stop DIR
# The cluster listens only on a Unix socket in DIR, a folder that only its owner may
# enter. The superuser's password is made up afresh for every run and left in
# DIR/superuser.pw (mode 0600), where the tests read it (QF_TEST_PGPASSWORD_FILE).
# initdb refuses to run as root, so as root the cluster belongs to the postgres account.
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
    port=$3 user=$4
    stop
    # Not -p: a folder someone else made in its place is refused, not used.
    mkdir -m 0700 "$dir"
    umask 077
    # 15 characters: the tests log on through the login window, which takes no more.
    head -c 12 /dev/urandom | base64 | tr '+/' '-_' | cut -c1-15 >"$dir/superuser.pw"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R postgres: "$dir"
    fi
    "${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U "$user" --pwfile="$dir/superuser.pw" \
        --auth-local=scram-sha-256 --auth-host=reject -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log"; exit 1; }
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
