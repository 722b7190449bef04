-- Program logins no longer create roles themselves. A login allowed to create roles
-- could grant itself any role of the server that is not a superuser, among them the
-- built-in ones that run programs on the server's machine or read its files. Add User,
-- Delete User and Change Password go through the three functions below instead. They
-- run as quillfen_logins, a role that cannot log on and of which no login is a member,
-- and they do only what the program asks of them.
--
-- Every name is qualified: a restore runs this script again on the restored copy as the
-- installation's administrator, with pg_catalog as the only schema searched.

-- A job-history row filed for an employee without a position names none.
alter table public.JobHistory alter column Position drop not null;

do $$
begin
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'quillfen_logins') then
        create role quillfen_logins nologin createrole;
    elsif (select rolsuper from pg_catalog.pg_roles where rolname = 'quillfen_logins') then
        raise exception 'The role quillfen_logins is a superuser; the logins cannot be managed through it';
    elsif exists (select 1 from pg_catalog.pg_roles
                  where rolname = 'quillfen_logins' and (rolcanlogin or not rolcreaterole)) then
        -- Only when it differs: roles belong to the whole server, and another database of
        -- it may be running this script at the same moment.
        alter role quillfen_logins nologin createrole;
    end if;
end
$$;

-- What program logins were given before: the right to create roles, and whatever
-- built-in role one of them may have granted itself with it. The login running this
-- script is the installation's administrator and keeps what it has.
do $$
declare
    r record;
begin
    for r in
        select u.rolname, u.rolcreaterole
        from pg_catalog.pg_roles u
        where u.rolcanlogin and not u.rolsuper and u.rolname <> current_user
          and exists (select 1 from pg_catalog.pg_auth_members m
                      join pg_catalog.pg_roles a on a.oid = m.roleid
                      where m.member = u.oid and a.rolname = 'Admin')
    loop
        if r.rolcreaterole then
            -- Roles belong to the whole server: another database's upgrade may be taking
            -- the same right from the same login at this moment, and the loser of that
            -- race is told the row was updated concurrently. Only a right still held
            -- makes that an error.
            begin
                execute pg_catalog.format('alter role %I nocreaterole', r.rolname);
            exception when others then
                if exists (select 1 from pg_catalog.pg_roles where rolname = r.rolname and rolcreaterole) then
                    raise;
                end if;
            end;
        end if;
    end loop;
    for r in
        select b.rolname as granted, u.rolname as member
        from pg_catalog.pg_auth_members m
        join pg_catalog.pg_roles b on b.oid = m.roleid
        join pg_catalog.pg_roles u on u.oid = m.member
        where b.rolname like 'pg\_%' and u.rolcanlogin and not u.rolsuper and u.rolname <> current_user
          and exists (select 1 from pg_catalog.pg_auth_members am
                      join pg_catalog.pg_roles a on a.oid = am.roleid
                      where am.member = u.oid and a.rolname = 'Admin')
    loop
        begin
            execute pg_catalog.format('revoke %I from %I', r.granted, r.member);
        exception when others then
            if exists (select 1 from pg_catalog.pg_auth_members m
                       join pg_catalog.pg_roles b on b.oid = m.roleid
                       join pg_catalog.pg_roles u on u.oid = m.member
                       where b.rolname = r.granted and u.rolname = r.member) then
                raise;
            end if;
        end;
    end loop;
end
$$;

-- Whatever stood under these names before (a restored copy brings its own, owned by
-- Admin) goes; only the definitions below are ever owned by quillfen_logins.
drop function if exists public.qf_add_login(text, text);
drop function if exists public.qf_drop_login(text);
drop function if exists public.qf_change_password(text);

-- A new program login: a member of Admin that may create databases (a restore makes the
-- restored copy as a new database and renames it into place), and nothing more. The
-- password arrives only as a SCRAM verifier. A name taken in any letter case, or one of
-- the server's reserved pg_ names, is refused.
create function public.qf_add_login(login text, verifier text) returns void
language plpgsql security definer
set search_path = pg_catalog, pg_temp
as $$
begin
    if login is null or login = '' or octet_length(login) > 63 then
        raise exception 'A login name has 1 to 63 bytes' using errcode = '22023';
    end if;
    if login ~* '^pg_' then
        raise exception 'The login name "%" is reserved for the server''s own roles', login
            using errcode = '42939';
    end if;
    if verifier is null
       or verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/]+=*\$[A-Za-z0-9+/]+=*:[A-Za-z0-9+/]+=*$' then
        raise exception 'A password reaches the server only as a SCRAM verifier' using errcode = '22023';
    end if;
    if exists (select 1 from pg_roles where lower(rolname) = lower(login)) then
        raise exception 'The login ''%'' already exists.', login using errcode = '42710';
    end if;
    execute format('create role %I login createdb nosuperuser nocreaterole inherit password %L in role %I',
                   login, verifier, 'Admin');
end
$$;

-- Removes a program login: a login that is a member of Admin and holds none of the
-- rights that only the server's administrators have. Never the caller's own login.
create function public.qf_drop_login(login text) returns void
language plpgsql security definer
set search_path = pg_catalog, pg_temp
as $$
declare
    r pg_roles%rowtype;
begin
    select * into r from pg_roles where rolname = login;
    if not found then
        raise exception 'There is no login "%"', login using errcode = '42704';
    end if;
    if login = session_user or login ~* '^pg_' or login = 'quillfen_logins' or not r.rolcanlogin
       or r.rolsuper or r.rolcreaterole or r.rolreplication or r.rolbypassrls
       or not exists (select 1 from pg_auth_members m join pg_roles a on a.oid = m.roleid
                      where m.member = r.oid and a.rolname = 'Admin') then
        raise exception 'The login "%" is not one that Quillfen manages', login using errcode = '42501';
    end if;
    execute format('drop role %I', login);
end
$$;

-- Gives the login of the calling session a new password, as a SCRAM verifier. A
-- superuser's password is beyond quillfen_logins: a superuser changes it itself.
create function public.qf_change_password(verifier text) returns void
language plpgsql security definer
set search_path = pg_catalog, pg_temp
as $$
begin
    if verifier is null
       or verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/]+=*\$[A-Za-z0-9+/]+=*:[A-Za-z0-9+/]+=*$' then
        raise exception 'A password reaches the server only as a SCRAM verifier' using errcode = '22023';
    end if;
    if session_user ~* '^pg_' or (select rolsuper or not rolcanlogin from pg_roles where rolname = session_user) then
        raise exception 'The password of "%" cannot be changed here', session_user using errcode = '42501';
    end if;
    execute format('alter role %I password %L', session_user, verifier);
end
$$;

-- Handing the functions to quillfen_logins takes membership of it; an administrator
-- that is no superuser has it only for this moment.
do $$
begin
    if not (select rolsuper from pg_catalog.pg_roles where rolname = current_user) then
        execute pg_catalog.format('grant quillfen_logins to %I', current_user);
    end if;
end
$$;

alter function public.qf_add_login(text, text) owner to quillfen_logins;
alter function public.qf_drop_login(text) owner to quillfen_logins;
alter function public.qf_change_password(text) owner to quillfen_logins;
revoke all on function public.qf_add_login(text, text) from public;
revoke all on function public.qf_drop_login(text) from public;
revoke all on function public.qf_change_password(text) from public;
grant execute on function public.qf_add_login(text, text) to "Admin";
grant execute on function public.qf_drop_login(text) to "Admin";
grant execute on function public.qf_change_password(text) to "Admin";

-- No role at all is a member of quillfen_logins.
do $$
declare
    r record;
begin
    for r in
        select u.rolname
        from pg_catalog.pg_auth_members m
        join pg_catalog.pg_roles u on u.oid = m.member
        where m.roleid = (select oid from pg_catalog.pg_roles where rolname = 'quillfen_logins')
    loop
        execute pg_catalog.format('revoke quillfen_logins from %I', r.rolname);
    end loop;
end
$$;
