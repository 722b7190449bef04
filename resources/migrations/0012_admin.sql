-- The options row in proper types. The numbers were kept as the text typed, the test
-- dates as text in the order of the regional setting of the time ("00:00:0000" for no
-- test) and the intervals as text ("" for none). Each value is carried over the way
-- start-up read it; what start-up could not read becomes 0 (numbers) or NULL (dates
-- and intervals), which start-up reads as "nothing recorded".

create function pg_temp.qf_number(t text) returns numeric
language sql immutable as $$
    select case when t ~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)\s*$' then t::numeric else 0 end
$$;

-- Whole numbers round half to even, as start-up has always rounded them; values
-- outside the 16-bit range never reached a session variable.
create function pg_temp.qf_months(t text) returns smallint
language plpgsql immutable as $$
declare
    n numeric;
    r numeric;
begin
    if t is null or t !~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)\s*$' then
        return null;
    end if;
    n := t::numeric;
    r := case when abs(n - trunc(n)) = 0.5 then 2 * round(n / 2) else round(n) end;
    if r < -32768 or r > 32767 then
        return null;
    end if;
    return r::smallint;
end
$$;

-- Day, month and year separated by "/", "-", "." or blanks, month first for the US
-- setting; a two-digit year 00-29 is 2000-2029, 30-99 is 1930-1999.
create function pg_temp.qf_date(t text, month_first boolean) returns date
language plpgsql immutable as $$
declare
    m text[];
    a integer;
    b integer;
    y integer;
begin
    m := regexp_match(t, '^\s*([0-9]{1,2})\s*[-/. ]\s*([0-9]{1,2})\s*[-/. ]\s*([0-9]{4}|[0-9]{2})\s*$');
    if m is null then
        return null;
    end if;
    a := m[1]::integer;
    b := m[2]::integer;
    y := m[3]::integer;
    if length(m[3]) = 2 then
        y := case when y < 30 then 2000 + y else 1900 + y end;
    end if;
    if y < 100 then
        return null;
    end if;
    if month_first then
        return make_date(y, a, b);
    end if;
    return make_date(y, b, a);
exception
    when others then
        return null; -- 31/02/2020 and the like
end
$$;

alter table options
    alter column NoDaysAbsence type numeric using pg_temp.qf_number(NoDaysAbsence),
    alter column baserate type numeric using pg_temp.qf_number(baserate),
    alter column SickBeforeDoc type numeric using pg_temp.qf_number(SickBeforeDoc),
    alter column nodaysbackup type numeric using pg_temp.qf_number(nodaysbackup),
    alter column fireexttest type date
        using pg_temp.qf_date(fireexttest, coalesce(btrim(language::text) = 'English (US)', false)),
    alter column pattest type date
        using pg_temp.qf_date(pattest, coalesce(btrim(language::text) = 'English (US)', false)),
    alter column firelength type smallint using pg_temp.qf_months(firelength),
    alter column patlength type smallint using pg_temp.qf_months(patlength);

alter table options
    alter column NoDaysAbsence set default 0,
    alter column NoDaysAbsence set not null,
    alter column baserate set default 0,
    alter column baserate set not null,
    alter column SickBeforeDoc set default 0,
    alter column SickBeforeDoc set not null,
    alter column nodaysbackup set default 0,
    alter column nodaysbackup set not null;

drop function pg_temp.qf_number(text);
drop function pg_temp.qf_months(text);
drop function pg_temp.qf_date(text, boolean);

-- A login is listed once, whatever letter case it was added in (the server would
-- not take two logins that differ only in case from the program either).
delete from users a
    using users b
    where a.ctid > b.ctid and a.users = b.users;
drop index if exists users_users_idx;
create unique index users_users_key on users (users);

-- Everything belongs to Admin, so that a program login (a member of Admin, never a
-- superuser) can back the database up, restore it into a new database and swap the
-- two. Sequences of identity columns follow their tables.
do $$
declare
    r record;
begin
    execute format('alter database %I owner to "Admin"', current_database());
    for r in
        select c.relname, c.relkind
        from pg_class c
        join pg_namespace n on n.oid = c.relnamespace
        where n.nspname = 'public'
          and c.relkind in ('r', 'p', 'v', 'm', 'S')
          and not exists (select 1 from pg_depend d
                          where d.classid = 'pg_class'::regclass and d.objid = c.oid
                            and d.deptype in ('a', 'i'))
    loop
        if r.relkind = 'S' then
            execute format('alter sequence public.%I owner to "Admin"', r.relname);
        elsif r.relkind = 'v' then
            execute format('alter view public.%I owner to "Admin"', r.relname);
        elsif r.relkind = 'm' then
            execute format('alter materialized view public.%I owner to "Admin"', r.relname);
        else
            execute format('alter table public.%I owner to "Admin"', r.relname);
        end if;
    end loop;
end
$$;

-- Ending the other sessions of the database before it is swapped for a restored copy.
do $$
begin
    if not pg_has_role('Admin', 'pg_signal_backend', 'member') then
        grant pg_signal_backend to "Admin";
    end if;
end
$$;

-- Admin owns the tables now; default rights given to it by the login that set the
-- database up would only stand in the way of restoring a backup as a program login.
alter default privileges in schema public revoke all on tables from "Admin";
alter default privileges in schema public revoke all on sequences from "Admin";
